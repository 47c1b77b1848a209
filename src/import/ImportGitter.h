#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

// The string grids of the import dialog (Krahl, REHM, DAT) without their
// widget: the captions are the header, every row one section of the file.
// Cells hold text. The columns of the file can be corrected by the user;
// the ID columns behind them are filled by the checks and the import.
class TImportGitter : public QAbstractTableModel {
    Q_OBJECT
public:
    // The first editierbar columns can be edited.
    TImportGitter(QStringList spalten, int editierbar, QObject* parent = nullptr);

    const QStringList& Spalten() const { return m_spalten; }
    int Zeilen() const { return int(m_zeilen.size()); }
    // Back to the captions alone.
    void Leeren();
    // Replaces every row; each is padded or cut to the columns.
    void Setzen(std::vector<QStringList> zeilen);
    // Appends an empty row and returns its index.
    int NeueZeile();
    QString Zelle(int zeile, int spalte) const;
    void SetZelle(int zeile, int spalte, const QString& wert);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_spalten;
    int m_editierbar;
    std::vector<QStringList> m_zeilen;
};
