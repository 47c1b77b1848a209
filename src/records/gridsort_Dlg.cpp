/*
 * Builds the column editor for a browse grid: one table row per grid column, with alignment radio
 * buttons and a colour picker acting on the selected row. Init copies the grid's current layout
 * into the table and keeps it in m_original. WriteBack copies the edited cells into a fresh copy
 * of the grid's layout and applies it, setting m_written. reject uses that flag to apply
 * m_original again, so cancelling undoes every intermediate "aktualisieren". The destructor stores
 * the window position under the TFGridsort_STD section, which Init reads back.
 */
#include "records/gridsort_Dlg.h"

#include "base/SettingsFiles.h"
#include "base/WidgetSettings.h"
#include "records/StdGridWin.h"

#include <QColorDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// One section name shared by the restore in Init and the save in the destructor keeps the two in
// step.
QString Section() { return QStringLiteral("TFGridsort_STD"); }

QPushButton* Button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

TFGridsort::TFGridsort(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FGridsort"));
    setWindowTitle(QStringLiteral("Spalten definieren / sortieren"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    // Eight columns in the order of the Col enum; the cell code indexes them by that enum, so both
    // must change together.
    sg = new QTableWidget(0, 8, this);
    sg->setObjectName(QStringLiteral("sg"));
    sg->setHorizontalHeaderLabels({QString(), QStringLiteral("TitleCaption"), QStringLiteral("DisplayWidth"),
                                   QStringLiteral("Displayname"), QStringLiteral("Fieldname"), QStringLiteral("Sichtbar"),
                                   QStringLiteral("Farbe"), QStringLiteral("Position")});
    sg->verticalHeader()->hide();
    sg->setSelectionBehavior(QAbstractItemView::SelectRows);
    sg->setSelectionMode(QAbstractItemView::SingleSelection);
    sg->horizontalHeader()->setStretchLastSection(true);
    top->addWidget(sg, 1);

    auto* side = new QVBoxLayout;
    auto* align = new QGroupBox(QStringLiteral("Ausrichtung"), this);
    auto* alignLayout = new QVBoxLayout(align);
    rbLinks = new QRadioButton(QStringLiteral("links"), align);
    rbLinks->setObjectName(QStringLiteral("rbLinks"));
    rbZentriert = new QRadioButton(QStringLiteral("zentriert"), align);
    rbZentriert->setObjectName(QStringLiteral("rbZentriert"));
    rbRechts = new QRadioButton(QStringLiteral("rechts"), align);
    rbRechts->setObjectName(QStringLiteral("rbRechts"));
    alignLayout->addWidget(rbLinks);
    alignLayout->addWidget(rbZentriert);
    alignLayout->addWidget(rbRechts);
    side->addWidget(align);
    BitBtnFarbe = Button(this, "BitBtnFarbe", QStringLiteral("Farbe ..."));
    side->addWidget(BitBtnFarbe);
    BitBtnNachVorne = Button(this, "BitBtnNachVorne", QStringLiteral("nach vorne"));
    BitBtnNachVorne->setToolTip(QStringLiteral("aktuelle Spalte weiter nach vorne"));
    BitBtnNachHinten = Button(this, "BitBtnNachHinten", QStringLiteral("nach hinten"));
    BitBtnNachHinten->setToolTip(QStringLiteral("aktuelle Spalte weiter nach hinten"));
    side->addWidget(BitBtnNachVorne);
    side->addWidget(BitBtnNachHinten);
    side->addStretch(1);
    top->addLayout(side);
    layout->addLayout(top, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    QPushButton* update = Button(this, "BitBtnAktualisieren", QStringLiteral("a&ktualisieren"));
    QPushButton* ok = Button(this, "BitBtnUebernehmen", QStringLiteral("&Übernehmen"));
    QPushButton* cancel = Button(this, "BitBtnAbbruch", QStringLiteral("&Abbruch"));
    bottom->addWidget(update);
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    layout->addLayout(bottom);

    connect(sg, &QTableWidget::currentCellChanged, this, [this] { RowSelected(); });
    // The stored alignment codes are 0 for left, 1 for right and 2 for centred, matching the
    // checks in RowSelected.
    connect(rbLinks, &QRadioButton::clicked, this, [this] { SetAlignment(0); });
    connect(rbRechts, &QRadioButton::clicked, this, [this] { SetAlignment(1); });
    connect(rbZentriert, &QRadioButton::clicked, this, [this] { SetAlignment(2); });
    connect(BitBtnFarbe, &QPushButton::clicked, this, [this] { ChooseColour(); });
    connect(update, &QPushButton::clicked, this, [this] { WriteBack(); });
    // Übernehmen writes back before accepting, so accept never runs with an unapplied table.
    connect(ok, &QPushButton::clicked, this, [this] {
        WriteBack();
        accept();
    });
    // Abbruch goes through the overridden reject, which also handles Escape and the window close.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(720, 360);
}

// Position is saved on destruction rather than on accept or reject, so it is kept whichever way
// the dialog ends.
TFGridsort::~TFGridsort() { SaveWindowPosition(IniFiles().Fenster, *this, Section()); }

void TFGridsort::Init(TF& window)
{
    m_window = &window;
    // Reset so a cancel after a fresh Init restores nothing until WriteBack has run again.
    m_written = false;
    const TGridLayout layout = window.CurrentGridLayout();
    m_original = layout;
    sg->setRowCount(int(layout.columns.size()));
    for (int r = 0; r < int(layout.columns.size()); ++r) {
        const TGridColumn& c = layout.columns[std::size_t(r)];
        // The title fills both the title and the display cells, and the alignment goes into the
        // Position column.
        const QStringList cells{QString::number(r), c.title, QString::number(c.width), c.title, c.fieldName,
                                QStringLiteral("ja"), QString::number(c.color), QString::number(c.alignment)};
        for (int k = 0; k < cells.size(); ++k) {
            auto* item = new QTableWidgetItem(cells[k]);
            // Number, field, colour and position cells are read-only; colour and alignment change
            // only through the picker and radio buttons.
            if (k == ColNr || k == ColField || k == ColColour || k == ColPosition)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            sg->setItem(r, k, item);
        }
        // The colour cell shows its colour as background, with the stored number as its text.
        sg->item(r, ColColour)->setBackground(ColorFromNumber(c.color));
    }
    sg->resizeColumnsToContents();
    RestoreWindowPosition(IniFiles().Fenster, *this, Section());
    // Selecting the first row enables the buttons and sets the radios; with no rows RowSelected
    // still runs and disables them.
    if (sg->rowCount() > 0)
        sg->setCurrentCell(0, ColTitle);
    RowSelected();
}

void TFGridsort::RowSelected()
{
    const int row = sg->currentRow();
    const bool valid = row >= 0 && row < sg->rowCount();
    // Forward needs a row above, backward a row below: with three rows and row 2 selected, only
    // forward is enabled.
    BitBtnNachVorne->setEnabled(valid && row > 0);
    BitBtnNachHinten->setEnabled(valid && row + 1 < sg->rowCount());
    BitBtnFarbe->setEnabled(valid);
    if (!valid)
        return;
    // The alignment code is read from the Position column, where Init and SetAlignment store it.
    const int alignment = sg->item(row, ColPosition)->text().toInt();
    rbLinks->setChecked(alignment == 0);
    rbRechts->setChecked(alignment == 1);
    rbZentriert->setChecked(alignment == 2);
}

void TFGridsort::SetAlignment(int alignment)
{
    const int row = sg->currentRow();
    if (row >= 0)
        sg->item(row, ColPosition)->setText(QString::number(alignment));
}

void TFGridsort::ChooseColour()
{
    const int row = sg->currentRow();
    // Nothing happens when no row is selected; a cancelled colour dialog returns an invalid colour
    // and also leaves the cell unchanged.
    if (row < 0)
        return;
    const QColor colour = QColorDialog::getColor(ColorFromNumber(sg->item(row, ColColour)->text().toInt()), this);
    if (!colour.isValid())
        return;
    sg->item(row, ColColour)->setText(QString::number(NumberFromColor(colour)));
    sg->item(row, ColColour)->setBackground(colour);
}

void TFGridsort::WriteBack()
{
    if (!m_window)
        return;
    // The grid's current layout is the base, so fields the table does not hold keep their values
    // in the grid.
    TGridLayout layout = m_window->CurrentGridLayout();
    // Stops at the shorter of table and layout, so a grid that lost columns meanwhile is never
    // indexed past its end.
    for (int r = 0; r < sg->rowCount() && r < int(layout.columns.size()); ++r) {
        TGridColumn& c = layout.columns[std::size_t(r)];
        c.title = sg->item(r, ColTitle)->text();
        bool ok = false;
        const int width = sg->item(r, ColWidth)->text().toInt(&ok);
        // A non-numeric or negative width is ignored: "abc" or "-5" leaves the column's width as
        // it was.
        if (ok && width >= 0)
            c.width = width;
        c.fieldName = sg->item(r, ColField)->text();
        c.color = sg->item(r, ColColour)->text().toInt();
        c.alignment = sg->item(r, ColPosition)->text().toInt();
    }
    m_window->ApplyGridLayout(layout);
    m_written = true;
}

void TFGridsort::reject()
{
    // The original layout is applied only if something was written; otherwise the grid already
    // holds it.
    if (m_window && m_written)
        m_window->ApplyGridLayout(m_original);
    m_written = false;
    QDialog::reject();
}
