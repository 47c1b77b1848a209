#pragma once

#include <QAbstractTableModel>
#include <QStringList>

class TQuery;

// The one table model between a query and a grid. The query holds the rows
// (sorting and filtering are done by its ORDER BY and filter lines); the
// model shows them as texts in the program's number and date forms and
// follows the query when it is reopened (Reload).
class TQueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TQueryModel(TQuery& query, QObject* parent = nullptr);

    TQuery& query() const { return m_query; }

    // Column captions; a field without one shows its name.
    void setCaptions(const QStringList& captions);

    // Tells the views that the query was closed, reopened or moved.
    void Reload();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    TQuery& m_query;
    QStringList m_captions;
};
