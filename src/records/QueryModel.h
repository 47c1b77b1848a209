#pragma once

#include "db/TQuery.h"
#include "records/SpaltenFormat.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QMap>
#include <QStringList>

#include <vector>

class QTableView;

// The one table model between a query and a grid. The query holds the rows
// (sorting and filtering are done by its ORDER BY and filter lines); the
// model shows them as texts in the form of each column's kind (numbers
// with the German decimal comma, rounded for the display only; the edit
// role gives the stored value) and follows the query when it is reopened
// or closed. Once the query has been open, its columns stay while it is
// closed and reopened with the same fields, so that a grid keeps the order,
// widths and hidden columns the user or the window gave it.
class TQueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TQueryModel(TQuery& query, QObject* parent = nullptr);
    ~TQueryModel() override;

    // Shows the model in the view and keeps the view's current row and the
    // query's current row together in both directions.
    void BindView(QTableView* view);

    TQuery& query() const { return m_query; }

    // Column captions; a field without one shows its name.
    void setCaptions(const QStringList& captions);

    // The fields behind the columns, as the query last brought them.
    QString FieldName(int column) const;
    FieldType FieldTypeOf(int column) const;
    // Case-insensitive; -1 when there is no such column.
    int FieldIndex(const QString& name) const;

    // The display form of a field's column (by field name); a field without
    // one is shown in the form of its type.
    void setColumnFormat(const QString& field, const TSpaltenFormat& format);
    TSpaltenFormat ColumnFormat(int column) const;

    // Tells the views that the query was closed, reopened or moved.
    void Reload();

    // The look of a column (by field index) as a grid layout sets it: its
    // background and its alignment (0 left, 1 right, 2 centre); columns
    // without a setting are aligned as their format says and have no
    // background.
    void setColumnColor(int column, const QColor& colour);
    void setColumnAlignment(int column, int alignment);
    void clearColumnLook();

    // Rows can be dragged (onto a browse window's delete button); the
    // dragged data carry the row number.
    static QString RowMimeType();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

private:
    TQuery& m_query;
    std::vector<TQuery::FieldDef> m_fields;
    QHash<QString, TSpaltenFormat> m_formats; // by upper-case field name
    QStringList m_captions;
    QMap<int, QColor> m_colours;
    QMap<int, int> m_alignments;
    int m_listener = 0;
    std::vector<int> m_viewListeners;
    bool m_syncing = false;
};
