#include "records/QueryModel.h"

#include "app/Formatting.h"
#include "db/TQuery.h"

TQueryModel::TQueryModel(TQuery& query, QObject* parent) : QAbstractTableModel(parent), m_query(query) {}

void TQueryModel::setCaptions(const QStringList& captions)
{
    m_captions = captions;
    if (columnCount() > 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void TQueryModel::Reload()
{
    beginResetModel();
    endResetModel();
}

int TQueryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_query.Active() ? 0 : m_query.RecordCount();
}

int TQueryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_query.Active() ? 0 : m_query.FieldCount();
}

QVariant TQueryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return QVariant();
    const QVariant& value = m_query.Value(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
        return VariantToText(value);
    case Qt::EditRole:
        return value;
    case Qt::TextAlignmentRole: {
        const FieldType type = m_query.FieldDefinition(index.column()).type;
        const bool number = type == FieldType::SmallInt || type == FieldType::Integer ||
                            type == FieldType::LargeInt || type == FieldType::Float;
        return QVariant::fromValue(Qt::Alignment((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }
    default:
        return QVariant();
    }
}

QVariant TQueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= columnCount())
        return QVariant();
    if (section < m_captions.size() && !m_captions[section].isEmpty())
        return m_captions[section];
    return m_query.FieldDefinition(section).name;
}
