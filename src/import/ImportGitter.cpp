#include "import/ImportGitter.h"

TImportGitter::TImportGitter(QStringList spalten, int editierbar, QObject* parent)
    : QAbstractTableModel(parent), m_spalten(std::move(spalten)), m_editierbar(editierbar)
{
}

void TImportGitter::Leeren() { Setzen({}); }

void TImportGitter::Setzen(std::vector<QStringList> zeilen)
{
    beginResetModel();
    m_zeilen = std::move(zeilen);
    for (QStringList& z : m_zeilen) {
        while (z.size() < m_spalten.size())
            z.append(QString());
        z = z.mid(0, m_spalten.size());
    }
    endResetModel();
}

int TImportGitter::NeueZeile()
{
    const int zeile = Zeilen();
    beginInsertRows(QModelIndex(), zeile, zeile);
    QStringList leer;
    for (qsizetype i = 0; i < m_spalten.size(); ++i)
        leer.append(QString());
    m_zeilen.push_back(leer);
    endInsertRows();
    return zeile;
}

QString TImportGitter::Zelle(int zeile, int spalte) const
{
    if (zeile < 0 || zeile >= Zeilen() || spalte < 0 || spalte >= m_spalten.size())
        return QString();
    return m_zeilen[std::size_t(zeile)][spalte];
}

void TImportGitter::SetZelle(int zeile, int spalte, const QString& wert)
{
    if (zeile < 0 || zeile >= Zeilen() || spalte < 0 || spalte >= m_spalten.size())
        return;
    QString& zelle = m_zeilen[std::size_t(zeile)][spalte];
    if (zelle == wert)
        return;
    zelle = wert;
    const QModelIndex i = index(zeile, spalte);
    Q_EMIT dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
}

int TImportGitter::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Zeilen(); }

int TImportGitter::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_spalten.size());
}

QVariant TImportGitter::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return Zelle(index.row(), index.column());
}

bool TImportGitter::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.column() >= m_editierbar)
        return false;
    SetZelle(index.row(), index.column(), value.toString());
    return true;
}

Qt::ItemFlags TImportGitter::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() < m_editierbar)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant TImportGitter::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_spalten.size() ? QVariant(m_spalten[section]) : QVariant();
    return section + 1;
}
