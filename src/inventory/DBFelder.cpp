#include "inventory/DBFelder.h"

#include "base/AppError.h"
#include "db/TQuery.h"
#include "inventory/Datensatz.h"

#include <QDoubleValidator>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>

// ------------------------------------------------------------------ TDBEdit

TDBEdit::TDBEdit(TDatensatz& record, const QString& column, int decimals, QWidget* parent)
    : QLineEdit(parent), m_record(record), m_column(column), m_decimals(decimals)
{
    setObjectName(QStringLiteral("Edt") + column);
    if (decimals >= 0) {
        auto* validator = new QDoubleValidator(this);
        validator->setLocale(QLocale::c());
        validator->setNotation(QDoubleValidator::StandardNotation);
        validator->setDecimals(decimals);
        setValidator(validator);
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

void TDBEdit::Load()
{
    if (!m_record.Active()) {
        clear();
        return;
    }
    setText(m_record.Text(m_column, m_decimals));
    // A text longer than its column would only fail on saving.
    if (const int size = m_record.Size(m_column); size > 0)
        setMaxLength(size);
    const FieldType type = m_record.Type(m_column);
    if (type != FieldType::String && type != FieldType::DateTime && type != FieldType::Date)
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TDBEdit::Store()
{
    if (m_record.Active())
        m_record.SetText(m_column, text(), m_decimals);
}

// ------------------------------------------------------------------ TDBMemo

TDBMemo::TDBMemo(TDatensatz& record, const QString& column, QWidget* parent)
    : QPlainTextEdit(parent), m_record(record), m_column(column)
{
    setObjectName(QStringLiteral("Edt") + column);
    setTabChangesFocus(true);
}

void TDBMemo::Load() { setPlainText(m_record.Active() ? m_record.Text(m_column) : QString()); }

void TDBMemo::Store()
{
    if (m_record.Active())
        m_record.SetText(m_column, toPlainText());
}

// -------------------------------------------------------- TDBLookupComboBox

TDBLookupComboBox::TDBLookupComboBox(TDatensatz& record, const QString& column, const QString& sql, QWidget* parent)
    : QComboBox(parent), m_record(record), m_column(column)
{
    setObjectName(QStringLiteral("cmb") + column);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(14);
    Fill(sql);
}

QString TDBLookupComboBox::ListSql(const QString& table)
{
    return QStringLiteral("SELECT ID, NAME, NAMELANG FROM ") + table + QStringLiteral(" ORDER BY NAME");
}

QString TDBLookupComboBox::ListSqlLang(const QString& table)
{
    return QStringLiteral("SELECT ID, NAMELANG, NAME FROM ") + table + QStringLiteral(" ORDER BY NAMELANG");
}

void TDBLookupComboBox::Koppeln(TDBLookupComboBox* a, TDBLookupComboBox* b)
{
    connect(a, &QComboBox::activated, b, [a, b] { b->SelectId(a->CurrentId()); });
    connect(b, &QComboBox::activated, a, [a, b] { a->SelectId(b->CurrentId()); });
}

void TDBLookupComboBox::Fill(const QString& sql)
{
    TQuery q;
    q.SetSqlText(sql);
    q.Open();
    const int shown = std::max(q.FieldCount() - 1, 1);
    auto* model = new QStandardItemModel(0, shown, this);
    for (q.First(); !q.Eof(); q.Next()) {
        QList<QStandardItem*> row;
        for (int c = 1; c <= shown; ++c) {
            const QString text = c < q.FieldCount() ? q.Fields(c).AsString().trimmed() : QString();
            row << new QStandardItem(c == 1 && text.isEmpty() ? q.Fields(0).AsString() : text);
        }
        row.first()->setData(int(q.Fields(0).AsInteger()), Qt::UserRole);
        model->appendRow(row);
    }
    setModel(model);
    if (shown > 1) {
        // The open list shows every column of the row side by side.
        auto* list = new QTableView(this);
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        list->horizontalHeader()->hide();
        list->verticalHeader()->hide();
        list->setShowGrid(false);
        list->setWordWrap(false);
        list->horizontalHeader()->setStretchLastSection(true);
        setView(list);
        list->resizeColumnsToContents();
        list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 6);
        int width = 0;
        for (int c = 0; c < shown; ++c)
            width += list->columnWidth(c);
        list->setMinimumWidth(std::min(width + 40, 520));
    }
}

int TDBLookupComboBox::CurrentId() const
{
    return currentIndex() < 0 ? -1 : itemData(currentIndex(), Qt::UserRole).toInt();
}

void TDBLookupComboBox::SelectId(int id)
{
    int index = findData(id, Qt::UserRole);
    if (index < 0) {
        // An ID the table does not hold is kept as it stands.
        auto* model = qobject_cast<QStandardItemModel*>(this->model());
        auto* item = new QStandardItem(QString::number(id));
        item->setData(id, Qt::UserRole);
        model->appendRow(item);
        index = count() - 1;
    }
    setCurrentIndex(index);
}

void TDBLookupComboBox::Load()
{
    if (!m_record.Active()) {
        setCurrentIndex(-1);
        return;
    }
    const QVariant value = m_record.Value(m_column);
    SelectId(value.isValid() && !value.isNull() ? value.toInt() : 0);
}

void TDBLookupComboBox::Store()
{
    if (!m_record.Active() || currentIndex() < 0)
        return;
    const QVariant value = m_record.Value(m_column);
    const int stored = value.isValid() && !value.isNull() ? value.toInt() : 0;
    if (CurrentId() != stored)
        m_record.SetValue(m_column, CurrentId());
}

// ---------------------------------------------------------------- TDBFelder

void TDBFelder::LoadAll()
{
    for (TDBFeld* f : m_fields)
        f->Load();
}

void TDBFelder::StoreAll()
{
    for (TDBFeld* f : m_fields) {
        try {
            f->Store();
        } catch (const AppError&) {
            f->Widget()->setFocus();
            throw;
        }
    }
}

void TDBFelder::SetReadOnly(bool readOnly)
{
    for (TDBFeld* f : m_fields)
        f->SetReadOnly(readOnly);
}

void AddFormRow(QFormLayout* form, const QString& label, QWidget* field, const QString& unit)
{
    if (unit.isEmpty()) {
        form->addRow(label, field);
        return;
    }
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field, 1);
    layout->addWidget(new QLabel(unit, row));
    form->addRow(label, row);
}
