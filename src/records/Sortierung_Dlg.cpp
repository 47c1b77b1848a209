/*
 * Builds and runs the sort-order dialog. The constructor lays out the two pages and wires the
 * buttons, and Init copies the window's list into m_work and shows it. Neu and Ändern switch to
 * the second page and load the fields; Hinzufügen adds to m_terms and LstErgebnis together;
 * Übernehmen commits the order being built and only then writes m_work back through m_sorts. Init
 * must run before any button handler, since m_sorts stays null until then and Übernehmen writes
 * through it.
 */
#include "records/Sortierung_Dlg.h"

#include "base/Messages.h"
#include "base/SettingsFiles.h"
#include "base/WidgetSettings.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Creates a push button with the given object name; the parent passed in owns it.
QPushButton* Button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// Key under which the window position is restored in Init and saved in the destructor, so the
// place round-trips between uses.
QString Section() { return QStringLiteral("TFSortierung_Dlg_STD"); }

} // namespace

// Builds the widgets only; the lists get their contents from Init and the handlers. The handlers
// switch pages by index, so Allgemein must stay tab 0 and Änderung tab 1.
TFSortierung_Dlg::TFSortierung_Dlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FSortierung_Dlg"));
    setWindowTitle(QStringLiteral("Sortierung definieren"));
    auto* layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(PageControl, 1);

    // Allgemein
    auto* general = new QWidget;
    general->setObjectName(QStringLiteral("TabAllgemein"));
    auto* g = new QHBoxLayout(general);
    auto* box = new QGroupBox(QStringLiteral("aktuelle Sortierungen"), general);
    auto* boxLayout = new QVBoxLayout(box);
    LstSortierungen = new QListWidget(box);
    LstSortierungen->setObjectName(QStringLiteral("LstSortierungen"));
    boxLayout->addWidget(LstSortierungen);
    g->addWidget(box, 1);
    auto* buttons = new QVBoxLayout;
    QPushButton* neu = Button(general, "BitBtnNeu", QStringLiteral("&Neu"));
    QPushButton* aendern = Button(general, "BitBtnAendern", QStringLiteral("&Ändern"));
    QPushButton* loeschen = Button(general, "BitBtnLoeschen", QStringLiteral("&Löschen"));
    buttons->addWidget(neu);
    buttons->addWidget(aendern);
    buttons->addWidget(loeschen);
    buttons->addStretch(1);
    g->addLayout(buttons);
    PageControl->addTab(general, QStringLiteral("Allgemein"));

    // Änderung
    auto* change = new QWidget;
    change->setObjectName(QStringLiteral("TabAenderung"));
    auto* c = new QGridLayout(change);
    auto* fieldBox = new QGroupBox(QStringLiteral("Felder"), change);
    auto* fieldLayout = new QVBoxLayout(fieldBox);
    LstFelder = new QListWidget(fieldBox);
    LstFelder->setObjectName(QStringLiteral("LstFelder"));
    fieldLayout->addWidget(LstFelder);
    c->addWidget(fieldBox, 0, 0, 3, 1);
    auto* middle = new QVBoxLayout;
    QPushButton* add = Button(change, "BitBtnHinzufuegen", QStringLiteral("&hinzufügen"));
    QPushButton* clear = Button(change, "BitBtnTermLoeschen", QStringLiteral("&löschen"));
    auto* direction = new QGroupBox(QStringLiteral("Richtung"), change);
    auto* dirLayout = new QVBoxLayout(direction);
    rbAufsteigend = new QRadioButton(QStringLiteral("aufsteigend"), direction);
    rbAufsteigend->setObjectName(QStringLiteral("rbAufsteigend"));
    rbAbsteigend = new QRadioButton(QStringLiteral("absteigend"), direction);
    rbAbsteigend->setObjectName(QStringLiteral("rbAbsteigend"));
    // Ascending is preselected once; no handler resets the radio buttons, so the chosen direction
    // stays for the next term and the next order.
    rbAufsteigend->setChecked(true);
    dirLayout->addWidget(rbAufsteigend);
    dirLayout->addWidget(rbAbsteigend);
    middle->addWidget(add);
    middle->addWidget(clear);
    middle->addWidget(direction);
    middle->addStretch(1);
    c->addLayout(middle, 0, 1, 3, 1);
    auto* resultBox = new QGroupBox(QStringLiteral("Sortierung nach"), change);
    auto* resultLayout = new QVBoxLayout(resultBox);
    LstErgebnis = new QListWidget(resultBox);
    LstErgebnis->setObjectName(QStringLiteral("LstErgebnis"));
    resultLayout->addWidget(LstErgebnis);
    c->addWidget(resultBox, 0, 2, 2, 1);
    auto* nameLayout = new QHBoxLayout;
    nameLayout->addWidget(new QLabel(QStringLiteral("Bezeichnung"), change));
    EdtBezeichnung = new QLineEdit(change);
    EdtBezeichnung->setObjectName(QStringLiteral("EdtBezeichnung"));
    nameLayout->addWidget(EdtBezeichnung);
    c->addLayout(nameLayout, 2, 2);
    c->setColumnStretch(0, 1);
    c->setColumnStretch(2, 1);
    PageControl->addTab(change, QStringLiteral("Änderung"));

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    QPushButton* ok = Button(this, "BitBtnUebernehmen", QStringLiteral("&Übernehmen"));
    QPushButton* cancel = Button(this, "BitBtnAbbruch", QStringLiteral("&Abbruch"));
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    layout->addLayout(bottom);

    connect(neu, &QPushButton::clicked, this, &TFSortierung_Dlg::BitBtnNeuClick);
    connect(aendern, &QPushButton::clicked, this, &TFSortierung_Dlg::BitBtnAendernClick);
    connect(loeschen, &QPushButton::clicked, this, &TFSortierung_Dlg::BitBtnLoeschenClick);
    connect(add, &QPushButton::clicked, this, &TFSortierung_Dlg::BitBtnHinzufuegenClick);
    // A double-click on a field adds it exactly as the hinzufügen button does, with the direction
    // selected at that moment.
    connect(LstFelder, &QListWidget::itemDoubleClicked, this, &TFSortierung_Dlg::BitBtnHinzufuegenClick);
    connect(clear, &QPushButton::clicked, this, &TFSortierung_Dlg::BitBtnTermLoeschenClick);
    connect(ok, &QPushButton::clicked, this, &TFSortierung_Dlg::BitBtnUebernehmenClick);
    // Abbruch only rejects: m_work is dropped with the dialog and the window's list keeps its
    // state.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(720, 380);
}

// The position is saved on every destruction, accepted or cancelled.
TFSortierung_Dlg::~TFSortierung_Dlg() { SaveWindowPosition(IniFiles().Fenster, *this, Section()); }

void TFSortierung_Dlg::Init(TNamedList& sorts, const QString& table)
{
    ShowStatus(QStringLiteral("Bereite Sortierungsfenster vor ..."), 3);
    m_sorts = &sorts;
    // All edits and deletions go to this copy; the window's list changes only in
    // BitBtnUebernehmenClick.
    m_work = sorts;
    // Without Neu or Ändern, Übernehmen gives back only the deletions.
    m_editing = false;
    m_table = table;
    FillList();
    RestoreWindowPosition(IniFiles().Fenster, *this, Section());
    PageControl->setCurrentIndex(0);
    ShowStatus(QString(), 0);
}

void TFSortierung_Dlg::FillList()
{
    LstSortierungen->clear();
    LstSortierungen->addItems(m_work.titles);
    // An index of -1, as after deleting the last entry, leaves no row selected.
    LstSortierungen->setCurrentRow(m_work.index);
}

void TFSortierung_Dlg::FillFields()
{
    LstFelder->clear();
    // For a table missing from the dictionary the field list stays empty, so Hinzufügen can only
    // show its hint.
    if (!SortFieldList(m_table, m_fields))
        return;
    // Row i of LstFelder belongs to m_fields[i]; BitBtnHinzufuegenClick picks the field by that
    // row.
    for (const TSortField& f : m_fields)
        LstFelder->addItem(f.title);
}

void TFSortierung_Dlg::BitBtnNeuClick()
{
    // m_new makes CommitSortEntry append instead of replacing the selected entry.
    m_new = true;
    m_editing = true;
    EdtBezeichnung->setText(QStringLiteral("neuer Eintrag"));
    m_terms.clear();
    LstErgebnis->clear();
    PageControl->setCurrentIndex(1);
    FillFields();
}

void TFSortierung_Dlg::BitBtnAendernClick()
{
    const int row = LstSortierungen->currentRow();
    if (row < 0 || row >= m_work.count())
        return;
    m_new = false;
    m_editing = true;
    // The edited row becomes the selected entry, so CommitSortEntry replaces this one and Löschen
    // can recognise it.
    m_work.index = row;
    EdtBezeichnung->setText(m_work.titles[row]);
    // The stored order text is split into its terms; fields added next are appended after them.
    m_terms = SplitOrderText(m_work.texts[row]);
    LstErgebnis->clear();
    LstErgebnis->addItems(m_terms);
    PageControl->setCurrentIndex(1);
    FillFields();
}

void TFSortierung_Dlg::BitBtnLoeschenClick()
{
    const int row = LstSortierungen->currentRow();
    if (row < 0 || row >= m_work.count())
        return;
    if (!AskYesNo(QStringLiteral("Sicherheitsfrage"),
                  Translate(QStringLiteral("Sind Sie sicher, diesen Sortierungsbegriff zu löschen ?"))))
        return;
    // The order being changed is gone with its entry.
    if (m_editing && !m_new && row == m_work.index) {
        // Editing ends before the terms are cleared, so a later Übernehmen does not commit into an
        // entry that no longer exists.
        m_editing = false;
        BitBtnTermLoeschenClick();
    }
    m_work.titles.removeAt(row);
    m_work.texts.removeAt(row);
    // Keeps the index on the same entry or the nearest one. With 3 entries and index 2, deleting
    // row 2 leaves count 2, and 2 >= 2 gives 1. With index 1, deleting row 0 gives 0. With index
    // 0, deleting row 2 leaves it at 0.
    if (m_work.index >= m_work.count())
        m_work.index = m_work.count() - 1;
    else if (m_work.index > row)
        --m_work.index;
    FillList();
}

void TFSortierung_Dlg::BitBtnHinzufuegenClick()
{
    const int row = LstFelder->currentRow();
    // The bound on m_fields also covers an empty field list after a failed SortFieldList.
    if (row < 0 || row >= int(m_fields.size())) {
        ShowInfo(Translate(QStringLiteral("Bitte erst das Feld markieren, nach dem sortiert werden soll.")));
        return;
    }
    // The direction is read per term, so one order can mix ascending and descending fields.
    const bool descending = rbAbsteigend->isChecked();
    LstErgebnis->addItem(SortTermTitle(m_fields[std::size_t(row)], descending));
    m_terms << SortTerm(m_fields[std::size_t(row)], descending);
}

// Clears only the terms; the title and the current page stay as they are.
void TFSortierung_Dlg::BitBtnTermLoeschenClick()
{
    LstErgebnis->clear();
    m_terms.clear();
}

void TFSortierung_Dlg::BitBtnUebernehmenClick()
{
    // If the commit fails for lack of terms, the dialog stays open and the window's list is not
    // written.
    if (m_editing && !CommitSortEntry(m_work, m_new, EdtBezeichnung->text(), m_terms))
        return;
    *m_sorts = m_work;
    accept();
}
