/*
 * Shows a `TQuery`'s result set as a Qt table model. The columns are taken from the query's field
 * definitions and refreshed on every Reopened event. `BindView` keeps the view's current row and
 * the query's record number in step, both ways. Display text, alignment and colour come from the
 * per-field formats and per-column settings, and a dragged row travels as its row number. The
 * model holds the query by reference and removes its listeners in the destructor, so the query
 * must outlive it.
 */
#include "records/QueryModel.h"


#include <QItemSelectionModel>
#include <QMimeData>
#include <QPointer>
#include <QTableView>

TQueryModel::TQueryModel(TQuery& query, QObject* parent) : QAbstractTableModel(parent), m_query(query)
{
    // A closed query gives no columns until it is reopened.
    for (int i = 0; m_query.Active() && i < m_query.FieldCount(); ++i)
        m_fields.push_back(m_query.FieldDefinition(i));
    m_listener = m_query.AddDataListener([this](TQuery::DataEvent event) {
        if (event == TQuery::DataEvent::Reopened)
            Reload();
    });
}

TQueryModel::~TQueryModel()
{
    m_query.RemoveDataListener(m_listener);
    for (int handle : m_viewListeners)
        m_query.RemoveDataListener(handle);
}

void TQueryModel::BindView(QTableView* view)
{
    view->setModel(this);
    // Guards against a data event that arrives after the view is gone but before its destroyed
    // handler has run.
    QPointer<QTableView> guarded(view);
    auto showCurrent = [this, guarded] {
        if (!guarded || !m_query.Active() || m_query.IsEmpty())
            return;
        // A view without a current index has column -1, so the column is clamped to 0.
        const int column = std::max(guarded->currentIndex().column(), 0);
        const QModelIndex wanted = index(m_query.RecNo(), column);
        if (guarded->currentIndex() == wanted)
            return;
        // Marks the move as the model's own, so the `currentChanged` handler does not write the
        // row back into the query.
        m_syncing = true;
        guarded->setCurrentIndex(wanted);
        guarded->scrollTo(wanted);
        m_syncing = false;
    };
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (!m_syncing && current.isValid() && m_query.Active() && current.row() != m_query.RecNo())
                    m_query.SetRecNo(current.row());
            });
    // Every data event of the query moves the view to the record number. The handle is removed
    // when the view goes, or in the destructor.
    const int handle = m_query.AddDataListener([showCurrent](TQuery::DataEvent) { showCurrent(); });
    m_viewListeners.push_back(handle);
    connect(view, &QObject::destroyed, this, [this, handle] {
        m_query.RemoveDataListener(handle);
        std::erase(m_viewListeners, handle);
    });
    showCurrent();
}

void TQueryModel::setCaptions(const QStringList& captions)
{
    // Captions are by column position; a missing or empty caption falls back to the field name in
    // `headerData`.
    m_captions = captions;
    if (columnCount() > 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void TQueryModel::Reload()
{
    beginResetModel();
    // A closed query keeps the columns it had; an open one brings its own.
    if (m_query.Active()) {
        m_fields.clear();
        for (int i = 0; i < m_query.FieldCount(); ++i)
            m_fields.push_back(m_query.FieldDefinition(i));
    }
    endResetModel();
}

QString TQueryModel::FieldName(int column) const
{
    return column >= 0 && column < columnCount() ? m_fields[std::size_t(column)].name : QString();
}

FieldType TQueryModel::FieldTypeOf(int column) const
{
    return column >= 0 && column < columnCount() ? m_fields[std::size_t(column)].type : FieldType::Unknown;
}

int TQueryModel::FieldIndex(const QString& name) const
{
    for (int i = 0; i < columnCount(); ++i) {
        // The given name is trimmed, the field names are not; the comparison ignores case.
        if (m_fields[std::size_t(i)].name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void TQueryModel::setColumnFormat(const QString& field, const TSpaltenFormat& format)
{
    // Stored under the trimmed, upper-case name, so a format can be set before its column exists
    // and applies once `Reload` brings the field.
    m_formats.insert(field.trimmed().toUpper(), format);
    const int column = FieldIndex(field);
    if (column >= 0 && rowCount() > 0)
        Q_EMIT dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::DisplayRole, Qt::TextAlignmentRole});
}

TSpaltenFormat TQueryModel::ColumnFormat(int column) const
{
    const auto it = m_formats.constFind(FieldName(column).toUpper());
    // Without a format of its own, a column gets the default format for its field type.
    return it != m_formats.constEnd() ? *it : SpaltenFormat(FieldTypeOf(column));
}

int TQueryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_query.Active() ? 0 : m_query.RecordCount();
}

int TQueryModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_fields.size()); }

QVariant TQueryModel::data(const QModelIndex& index, int role) const
{
    // The query may already hold other fields than the columns shown until
    // the model is told.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount() ||
        index.column() >= m_query.FieldCount())
        return QVariant();
    const QVariant& value = m_query.Value(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
        return AnzeigeText(value, ColumnFormat(index.column()));
    case Qt::EditRole:
        return value;
    case Qt::BackgroundRole:
        if (m_colours.contains(index.column()))
            return m_colours.value(index.column());
        return QVariant();
    case Qt::TextAlignmentRole: {
        if (m_alignments.contains(index.column())) {
            // Code 1 is right, 2 is centred, anything else is left; all are vertically centred.
            const int a = m_alignments.value(index.column());
            const Qt::Alignment h = a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
            return QVariant::fromValue(Qt::Alignment(h | Qt::AlignVCenter));
        }
        // Without an alignment of its own, the column's format decides between right and left.
        const bool right = ColumnFormat(index.column()).Rechtsbuendig();
        return QVariant::fromValue(Qt::Alignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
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
    return FieldName(section);
}

void TQueryModel::setColumnColor(int column, const QColor& colour)
{
    // Kept even for a column that does not exist yet; it is shown once that column appears.
    m_colours[column] = colour;
    if (rowCount() > 0 && column < columnCount())
        Q_EMIT dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::BackgroundRole});
}

void TQueryModel::setColumnAlignment(int column, int alignment)
{
    m_alignments[column] = alignment;
    if (rowCount() > 0 && column < columnCount())
        Q_EMIT dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::TextAlignmentRole});
}

void TQueryModel::clearColumnLook()
{
    m_colours.clear();
    m_alignments.clear();
    if (rowCount() > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QString TQueryModel::RowMimeType() { return QStringLiteral("application/x-rohrwelt3-datensatz"); }

Qt::ItemFlags TQueryModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid())
        f |= Qt::ItemIsDragEnabled;
    return f;
}

QStringList TQueryModel::mimeTypes() const { return {RowMimeType()}; }

QMimeData* TQueryModel::mimeData(const QModelIndexList& indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    // Carries only the row of the first index, as decimal text, so row 12 becomes "12"; the
    // `QMimeData` is handed to the caller.
    data->setData(RowMimeType(), QByteArray::number(indexes.first().row()));
    return data;
}
