/*
 * A modal dialog that edits the stored filters of a browse window through four pages in one
 * stacked widget: start, Felder, Operator and Werte. All filter and condition state lives in m_sel
 * (TSelektion), and the widgets only mirror it. Nearly every handler writes into m_sel.Current()
 * and then calls Beschreibung to redraw the description pane. Before the Werte page is left
 * through zurück, und/oder or speichern, and before a typed value is added, WertVerlassen checks
 * the typed value. ShowFilterDialog runs the sequence constructor, Init, exec and SaveSettings,
 * and records the chosen filter only when the dialog is accepted.
 */
#include "records/Select2_Dlg.h"

#include "base/AppError.h"
#include "base/Messages.h"
#include "base/SettingsFiles.h"
#include "base/WidgetSettings.h"
#include "records/FormatText.h"
#include "records/ModulNummern.h"
#include "records/MoglicheWerte_Dlg.h"
#include "records/StdGridWin.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Translates a UTF-8 source literal, so captions with umlauts reach Translate intact.
QString T(const char* text) { return Translate(QString::fromUtf8(text)); }

// Reference value items show the value's text and carry its id under this role; the id is copied
// into wertId or gewaehltIds.
constexpr int IdRole = Qt::UserRole;

} // namespace

// The pages are added in the order start, Felder, Operator, Werte, and the page stack takes three
// parts of the width against two for the description pane.
TFSelect2_Dlg::TFSelect2_Dlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FSelect2_Dlg"));
    setWindowTitle(T("Selektion bearbeiten"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    PageControl = new QStackedWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    BuildStartPage();
    BuildFelderPage();
    BuildOperatorPage();
    BuildWertePage();
    top->addWidget(PageControl, 3);
    auto* beschreibung = new QGroupBox(T("Beschreibung"), this);
    auto* bl = new QVBoxLayout(beschreibung);
    MemBeschreibung = new QPlainTextEdit(beschreibung);
    MemBeschreibung->setObjectName(QStringLiteral("MemBeschreibung"));
    MemBeschreibung->setReadOnly(true);
    MemBeschreibung->setMinimumWidth(260);
    bl->addWidget(MemBeschreibung);
    top->addWidget(beschreibung, 2);
    layout->addLayout(top, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BitBtnUebernehmen = Button(this, "BitBtnUebernehmen", T("&Übernehmen"));
    // Stays disabled until a filter has been saved in this session; only SpeichernClick enables
    // it.
    BitBtnUebernehmen->setEnabled(false);
    BitBtnAbbrechen = Button(this, "BitBtnAbbrechen", T("&Abbrechen"));
    buttons->addWidget(BitBtnUebernehmen);
    buttons->addWidget(BitBtnAbbrechen);
    layout->addLayout(buttons);
    connect(BitBtnUebernehmen, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    resize(720, 400);
}

// autoDefault is switched off so that no button becomes the default that Return would press while
// typing in a list or the value box.
QPushButton* TFSelect2_Dlg::Button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

void TFSelect2_Dlg::BuildStartPage()
{
    TabStart = new QWidget(PageControl);
    TabStart->setObjectName(QStringLiteral("TabStart"));
    auto* layout = new QHBoxLayout(TabStart);
    auto* group = new QGroupBox(T("gespeicherte Filter"), TabStart);
    auto* gl = new QVBoxLayout(group);
    LstFilter = new QListWidget(group);
    LstFilter->setObjectName(QStringLiteral("LstFilter"));
    gl->addWidget(LstFilter);
    layout->addWidget(group, 1);
    auto* buttons = new QVBoxLayout;
    BitBtnNeu = Button(TabStart, "BitBtnNeu", T("Neu"));
    BitBtnNeu->setToolTip(T("Neue Selektion definieren"));
    BitBtnAendern = Button(TabStart, "BitBtnAendern", T("ändern"));
    BitBtnAendern->setToolTip(T("Selektionsbezeichnung ändern"));
    BitBtnLoeschen = Button(TabStart, "BitBtnLoeschen", T("Löschen"));
    BitBtnLoeschen->setToolTip(T("aktuelle Selektion löschen"));
    BitBtnBearbeiten = Button(TabStart, "BitBtnBearbeiten", T("Selektionsdefinition bearbeiten"));
    for (QPushButton* b : {BitBtnNeu, BitBtnAendern, BitBtnLoeschen, BitBtnBearbeiten})
        buttons->addWidget(b);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    PageControl->addWidget(TabStart);
    connect(BitBtnNeu, &QPushButton::clicked, this, &TFSelect2_Dlg::BitBtnNeuClick);
    connect(BitBtnAendern, &QPushButton::clicked, this, &TFSelect2_Dlg::BitBtnAendernClick);
    connect(BitBtnLoeschen, &QPushButton::clicked, this, &TFSelect2_Dlg::BitBtnLoeschenClick);
    connect(BitBtnBearbeiten, &QPushButton::clicked, this, &TFSelect2_Dlg::BitBtnBearbeitenClick);
    // Clicking a filter stores its row as the current filter and resets the dialog to the start
    // page.
    connect(LstFilter, &QListWidget::itemClicked, this, [this] { FilterClick(LstFilter->currentRow()); });
    // A double-click works like the Bearbeiten button, including its refusal of the standard
    // filter.
    connect(LstFilter, &QListWidget::itemDoubleClicked, this, &TFSelect2_Dlg::BitBtnBearbeitenClick);
}

void TFSelect2_Dlg::BuildFelderPage()
{
    TabFelder = new QWidget(PageControl);
    TabFelder->setObjectName(QStringLiteral("TabFelder"));
    auto* layout = new QVBoxLayout(TabFelder);
    layout->addWidget(new QLabel(T("Felder"), TabFelder));
    LstFelder = new QListWidget(TabFelder);
    LstFelder->setObjectName(QStringLiteral("LstFelder"));
    layout->addWidget(LstFelder, 1);
    auto* buttons = new QHBoxLayout;
    QPushButton* abbruch = Button(TabFelder, "BitBtnFelderAbbruch", T("abbruch"));
    QPushButton* weiter = Button(TabFelder, "BitBtnFelderWeiter", T("&weiter"));
    buttons->addStretch(1);
    buttons->addWidget(abbruch);
    buttons->addWidget(weiter);
    layout->addLayout(buttons);
    PageControl->addWidget(TabFelder);
    // Reacts to every row change, so a reference field's values are loaded as soon as the field is
    // selected, before the Werte page is shown.
    connect(LstFelder, &QListWidget::currentRowChanged, this, &TFSelect2_Dlg::FeldClick);
    connect(LstFelder, &QListWidget::itemDoubleClicked, this, &TFSelect2_Dlg::FelderWeiterClick);
    connect(weiter, &QPushButton::clicked, this, &TFSelect2_Dlg::FelderWeiterClick);
    connect(abbruch, &QPushButton::clicked, this, &TFSelect2_Dlg::AbbruchClick);
}

void TFSelect2_Dlg::BuildOperatorPage()
{
    TabOperator = new QWidget(PageControl);
    TabOperator->setObjectName(QStringLiteral("TabOperator"));
    auto* layout = new QVBoxLayout(TabOperator);
    auto* group = new QGroupBox(T("Operator"), TabOperator);
    auto* grid = new QGridLayout(group);
    auto* exclusive = new QButtonGroup(this);
    // The button ids 1..8 are the operator codes, and Operatoren()[id - 1] gives the caption; the
    // grid has four rows and two columns, so i = 5 lands in row 1, column 1.
    for (int i = 0; i < 8; ++i) {
        rbOperator[std::size_t(i)] = new QRadioButton(Translate(Operatoren()[std::size_t(i)].caption), group);
        rbOperator[std::size_t(i)]->setObjectName(QStringLiteral("rbOperator%1").arg(i + 1));
        exclusive->addButton(rbOperator[std::size_t(i)], i + 1);
        grid->addWidget(rbOperator[std::size_t(i)], i % 4, i / 4);
    }
    layout->addWidget(group);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    QPushButton* zurueck = Button(TabOperator, "BitBtnOperatorZurueck", T("&zurück"));
    QPushButton* weiter = Button(TabOperator, "BitBtnOperatorWeiter", T("&weiter"));
    buttons->addStretch(1);
    buttons->addWidget(zurueck);
    buttons->addWidget(weiter);
    layout->addLayout(buttons);
    PageControl->addWidget(TabOperator);
    // idClicked delivers only user clicks; setChecked from FelderWeiterClick does not write the
    // operator into the condition.
    connect(exclusive, &QButtonGroup::idClicked, this, &TFSelect2_Dlg::OperatorClick);
    connect(zurueck, &QPushButton::clicked, this, [this] { PageControl->setCurrentWidget(TabFelder); });
    connect(weiter, &QPushButton::clicked, this, &TFSelect2_Dlg::OperatorWeiterClick);
}

void TFSelect2_Dlg::BuildWertePage()
{
    TabWerte = new QWidget(PageControl);
    TabWerte->setObjectName(QStringLiteral("TabWerte"));
    auto* layout = new QVBoxLayout(TabWerte);
    auto* row = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    LstWerte = new QListWidget(TabWerte);
    LstWerte->setObjectName(QStringLiteral("LstWerte"));
    EdtWert = new QLineEdit(TabWerte);
    EdtWert->setObjectName(QStringLiteral("EdtWert"));
    BitBtnMoeglicheWerte = Button(TabWerte, "BitBtnMoeglicheWerte", T("mögliche Werte auflisten"));
    left->addWidget(LstWerte, 1);
    left->addWidget(EdtWert);
    left->addWidget(BitBtnMoeglicheWerte);
    left->addStretch(0);
    row->addLayout(left, 1);

    // The panel for collecting several values; ShowWerte shows it only for operator 7.
    PanAusgewaehlt = new QWidget(TabWerte);
    PanAusgewaehlt->setObjectName(QStringLiteral("PanAusgewaehlt"));
    auto* pan = new QHBoxLayout(PanAusgewaehlt);
    pan->setContentsMargins(0, 0, 0, 0);
    auto* arrows = new QVBoxLayout;
    BitBtnHinzu = Button(PanAusgewaehlt, "BitBtnHinzu", QStringLiteral("=>"));
    BitBtnEntfernen = Button(PanAusgewaehlt, "BitBtnEntfernen", QStringLiteral("<="));
    arrows->addStretch(1);
    arrows->addWidget(BitBtnHinzu);
    arrows->addWidget(BitBtnEntfernen);
    arrows->addStretch(1);
    pan->addLayout(arrows);
    auto* chosen = new QVBoxLayout;
    chosen->addWidget(new QLabel(T("ausgewählte Werte:"), PanAusgewaehlt));
    LstAusgewaehlt = new QListWidget(PanAusgewaehlt);
    LstAusgewaehlt->setObjectName(QStringLiteral("LstAusgewaehlt"));
    chosen->addWidget(LstAusgewaehlt, 1);
    pan->addLayout(chosen, 1);
    row->addWidget(PanAusgewaehlt, 1);
    layout->addLayout(row, 1);

    auto* buttons = new QHBoxLayout;
    QPushButton* zurueck = Button(TabWerte, "BitBtnWerteZurueck", T("&zurück"));
    BitBtnUnd = Button(TabWerte, "BitBtnUnd", T("und"));
    BitBtnOder = Button(TabWerte, "BitBtnOder", T("oder"));
    BitBtnSpeichern = Button(TabWerte, "BitBtnSpeichern", T("&speichern"));
    buttons->addStretch(1);
    for (QPushButton* b : {zurueck, BitBtnUnd, BitBtnOder, BitBtnSpeichern})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    PageControl->addWidget(TabWerte);

    // If the typed value is refused, the page stays so the user can correct it.
    connect(zurueck, &QPushButton::clicked, this, [this] {
        if (EdtWert->isVisible() && !WertVerlassen())
            return;
        PageControl->setCurrentWidget(TabOperator);
    });
    connect(BitBtnUnd, &QPushButton::clicked, this, [this] { VerbindungClick(QStringLiteral("AND")); });
    connect(BitBtnOder, &QPushButton::clicked, this, [this] { VerbindungClick(QStringLiteral("OR")); });
    connect(BitBtnSpeichern, &QPushButton::clicked, this, &TFSelect2_Dlg::SpeichernClick);
    connect(BitBtnHinzu, &QPushButton::clicked, this, &TFSelect2_Dlg::HinzufuegenClick);
    connect(BitBtnEntfernen, &QPushButton::clicked, this, &TFSelect2_Dlg::EntfernenClick);
    connect(LstWerte, &QListWidget::currentRowChanged, this, &TFSelect2_Dlg::WertClick);
    connect(LstWerte, &QListWidget::itemDoubleClicked, this, &TFSelect2_Dlg::WertDoppelClick);
    // textEdited fires only on user input, not on setText, so filling the box in ShowWerte does
    // not write back into the condition.
    connect(EdtWert, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_sel.Current().wert = text;
        Beschreibung();
    });
    // Also fires when focus leaves the box; WertVerlassen ignores the call once the page has moved
    // on.
    connect(EdtWert, &QLineEdit::editingFinished, this, [this] { WertVerlassen(); });
    // The values dialog writes into EdtWert with no textEdited signal, so the text is copied into
    // the condition here by hand.
    connect(BitBtnMoeglicheWerte, &QPushButton::clicked, this, [this] {
        if (const TSelektFeld* feld = m_sel.CurrentFeld()) {
            MoglicheWerteAuflisten(this, m_sel.Table(), feld->name, EdtWert);
            m_sel.Current().wert = EdtWert->text();
            Beschreibung();
        }
    });
}

// The mode is not used. If TSelektion::Init throws, its message is shown and the dialog goes on
// with the fields and filters read so far.
void TFSelect2_Dlg::Init(int moduleNumber, const QString& mode)
{
    Q_UNUSED(mode);
    ShowStatus(QStringLiteral("Bereite Selektionsfenster vor ..."), 3);
    m_module = moduleNumber;
    m_windowName = GetUniqueWindowname(moduleNumber);
    RestoreWindowPosition(IniFiles().Fenster, *this, m_windowName + QStringLiteral("_SELECTWIN"));
    try {
        m_sel.Init(GetTableName(moduleNumber), m_windowName);
    } catch (const AppError& e) {
        ShowInfo(e.message());
    }
    {
        // Blocked so that filling the list does not run FeldClick and load reference values before
        // the filters are set up.
        const QSignalBlocker block(LstFelder);
        LstFelder->clear();
        for (const TSelektFeld& f : m_sel.Felder())
            LstFelder->addItem(f.anzeige);
        LstFelder->setCurrentRow(m_sel.Felder().empty() ? -1 : 0);
    }
    FillFilters();
    ShowStart();
    ShowStatus(QString(), 0);
}

void TFSelect2_Dlg::SaveSettings()
{
    // Uses the same settings key as the restore in Init, so the position round-trips.
    SaveWindowPosition(IniFiles().Fenster, *this, m_windowName + QStringLiteral("_SELECTWIN"));
    m_sel.SaveFilters();
}

void TFSelect2_Dlg::FillFilters()
{
    const QSignalBlocker block(LstFilter);
    LstFilter->clear();
    LstFilter->addItems(m_sel.Filters().titles);
    // Selects the filter whose index TSelektion holds.
    LstFilter->setCurrentRow(m_sel.Filters().index);
}

// Rebuilds the whole pane from TSelektion's description lines, one per line of text.
void TFSelect2_Dlg::Beschreibung() { MemBeschreibung->setPlainText(m_sel.Beschreibung().join(QLatin1Char('\n'))); }

// Neustart resets the editing in TSelektion. und/oder are enabled again because VerbindungClick
// disables them at the last allowed condition.
void TFSelect2_Dlg::ShowStart()
{
    m_sel.Neustart();
    BitBtnUnd->setEnabled(true);
    BitBtnOder->setEnabled(true);
    PageControl->setCurrentWidget(TabStart);
    Beschreibung();
}

// Asks again until TitelAbgelehnt returns an empty refusal or the user cancels. The rejected text
// is offered again so it can be corrected, and on cancel the caller keeps title unchanged in
// meaning and gets false.
bool TFSelect2_Dlg::AskTitle(const QString& caption, QString& title)
{
    for (;;) {
        bool ok = false;
        title = QInputDialog::getText(this, Translate(caption), T("Beschreibung:"), QLineEdit::Normal, title, &ok);
        if (!ok)
            return false;
        const QString refusal = m_sel.TitelAbgelehnt(title);
        if (refusal.isEmpty())
            return true;
        ShowInfo(refusal);
    }
}

void TFSelect2_Dlg::BitBtnNeuClick()
{
    QString title;
    if (!AskTitle(QStringLiteral("Neuer Filter"), title))
        return;
    // The refreshed list is shown before editing starts on the selected filter.
    m_sel.NeuerFilter(title);
    FillFilters();
    BitBtnBearbeitenClick();
    LstFelder->setFocus();
}

void TFSelect2_Dlg::BitBtnAendernClick()
{
    // The standard filter cannot be renamed; the same check guards delete and edit.
    if (m_sel.StandardSelected()) {
        ShowInfo(QStringLiteral("Der Standardfilter kann nicht bearbeitet werden."));
        return;
    }
    QString title = m_sel.Filters().title();
    if (!AskTitle(QStringLiteral("Beschreibung ändern"), title))
        return;
    m_sel.Umbenennen(title);
    FillFilters();
    Beschreibung();
}

void TFSelect2_Dlg::BitBtnLoeschenClick()
{
    if (m_sel.StandardSelected()) {
        ShowInfo(QStringLiteral("Dieser Standardfilter kann nicht gelöscht werden."));
        return;
    }
    if (!AskYesNo(FormatText(QStringLiteral("Hiermit wird die Filterdefinition [%s] gelöscht.\\nSind Sie sicher?"),
                             {m_sel.Filters().title()})))
        return;
    m_sel.Loeschen();
    FillFilters();
    ShowStart();
}

// Editing starts from a fresh state: Einlesen(0) is called and any message it returns is shown
// after the Felder page is up.
void TFSelect2_Dlg::BitBtnBearbeitenClick()
{
    if (m_sel.StandardSelected()) {
        ShowInfo(QStringLiteral("Dies ist ein Systemeintrag und kann daher nicht bearbeitet werden."));
        return;
    }
    m_sel.Neustart();
    const QString message = m_sel.Einlesen(0);
    ShowFelder();
    if (!message.isEmpty())
        ShowInfo(message);
}

void TFSelect2_Dlg::FilterClick(int row)
{
    m_sel.Filters().index = row;
    ShowStart();
}

// Selects the current condition's field with signals blocked, then calls FeldClick once by hand.
// If the field is not found (-1), the list keeps its previous row.
void TFSelect2_Dlg::ShowFelder()
{
    const int f = m_sel.FeldIndex(m_sel.Current().feld);
    {
        const QSignalBlocker block(LstFelder);
        if (f >= 0)
            LstFelder->setCurrentRow(f);
    }
    PageControl->setCurrentWidget(TabFelder);
    FeldClick(LstFelder->currentRow());
}

void TFSelect2_Dlg::FeldClick(int row)
{
    Beschreibung();
    // A row outside the field list only refreshes the description.
    if (row < 0 || row >= int(m_sel.Felder().size()))
        return;
    const TSelektFeld& feld = m_sel.Felder()[std::size_t(row)];
    if (feld.IsReference())
        LoadReferenz(feld);
}

// The list is reloaded only when the field changes, so coming back to the same field keeps its
// values and selection.
void TFSelect2_Dlg::LoadReferenz(const TSelektFeld& feld)
{
    if (m_werteFeld == feld.name)
        return;
    m_werte.clear();
    m_werteFeld = feld.name;
    const QSignalBlocker block(LstWerte);
    LstWerte->clear();
    try {
        m_werte = ReferenzWerte(feld);
    } catch (const AppError& e) {
        ShowInfo(e.message());
        return;
    }
    for (const TReferenzWert& w : m_werte) {
        auto* item = new QListWidgetItem(w.text, LstWerte);
        item->setData(IdRole, w.id);
    }
    // Done while signals are blocked, so selecting the first value does not change the condition.
    LstWerte->setCurrentRow(m_werte.empty() ? -1 : 0);
}

// SetFeld binds the selected field to the current condition. The stored operator is clamped into
// 1..8 to pick a radio button; for example, op 0 of a new condition checks button 1.
void TFSelect2_Dlg::FelderWeiterClick()
{
    const int row = LstFelder->currentRow();
    if (row < 0)
        return;
    m_sel.SetFeld(row);
    const TBedingung& b = m_sel.Current();
    rbOperator[std::size_t(std::clamp(b.op, 1, 8) - 1)]->setChecked(true);
    PageControl->setCurrentWidget(TabOperator);
    Beschreibung();
}

// code is 1..8, from the button group or from OperatorWeiterClick's clamp, so code - 1 indexes the
// eight operators.
void TFSelect2_Dlg::OperatorClick(int code)
{
    m_sel.Current().op = code;
    m_sel.Current().opText = Operatoren()[std::size_t(code - 1)].caption;
    Beschreibung();
}

// Writes the clamped operator even if no button was clicked, so a condition with op 0 leaves this
// page with op 1.
void TFSelect2_Dlg::OperatorWeiterClick()
{
    OperatorClick(std::clamp(m_sel.Current().op, 1, 8));
    ShowWerte();
}

// A reference field shows the value list; any other field shows the line edit and the
// possible-values button. The chosen-values list is rebuilt from the condition.
void TFSelect2_Dlg::ShowWerte()
{
    const TSelektFeld* feld = m_sel.CurrentFeld();
    if (!feld)
        return;
    TBedingung& b = m_sel.Current();
    const bool reference = feld->IsReference();
    LstWerte->setVisible(reference);
    EdtWert->setVisible(!reference);
    BitBtnMoeglicheWerte->setVisible(!reference);
    PanAusgewaehlt->setVisible(b.op == 7);
    LstAusgewaehlt->clear();
    LstAusgewaehlt->addItems(b.gewaehlt);
    PageControl->setCurrentWidget(TabWerte);
    if (reference) {
        LoadReferenz(*feld);
        int row = LstWerte->currentRow();
        // Picks the row whose id equals the stored wertId; with no match, the row LoadReferenz
        // selected is kept, and WertClick then writes it into the condition.
        for (int i = 0; i < LstWerte->count(); ++i) {
            if (!b.wertId.isEmpty() && LstWerte->item(i)->data(IdRole).toString() == b.wertId)
                row = i;
        }
        LstWerte->setCurrentRow(row);
        WertClick(row);
        LstWerte->setFocus();
    } else {
        EdtWert->setText(b.wert);
        EdtWert->setFocus();
    }
    Beschreibung();
}

void TFSelect2_Dlg::WertClick(int row)
{
    // Visibility is tested relative to TabWerte, so the check does not depend on which page the
    // stack shows; a hidden list means a non-reference field.
    if (row < 0 || !LstWerte->isVisibleTo(TabWerte))
        return;
    m_sel.Current().wert = LstWerte->item(row)->text();
    m_sel.Current().wertId = LstWerte->item(row)->data(IdRole).toString();
    Beschreibung();
}

// With the chosen-values panel (operator 7), a double-click adds the value; otherwise it saves the
// filter.
void TFSelect2_Dlg::WertDoppelClick()
{
    if (PanAusgewaehlt->isVisibleTo(TabWerte))
        HinzufuegenClick();
    else
        SpeichernClick();
}

// Returns true when there is nothing to check. Otherwise the text is normalised by
// WertBeimVerlassen and stored; on an AppError the focus goes back to the box and false tells the
// caller to stay.
bool TFSelect2_Dlg::WertVerlassen()
{
    // The box loses its focus also when the dialog has moved on to the
    // next condition; its text belongs to the one before.
    const TSelektFeld* feld = m_sel.CurrentFeld();
    if (!feld || !EdtWert->isVisibleTo(TabWerte) || PageControl->currentWidget() != TabWerte)
        return true;
    try {
        const QString text = WertBeimVerlassen(*feld, EdtWert->text());
        if (text != EdtWert->text())
            EdtWert->setText(text);
        m_sel.Current().wert = text;
        Beschreibung();
        return true;
    } catch (const AppError& e) {
        ShowInfo(e.message());
        EdtWert->setFocus();
        return false;
    }
}

void TFSelect2_Dlg::HinzufuegenClick()
{
    const TSelektFeld* feld = m_sel.CurrentFeld();
    if (!feld)
        return;
    TBedingung& b = m_sel.Current();
    // gewaehlt and gewaehltIds are kept index-parallel, so EntfernenClick can remove the same row
    // from both.
    if (feld->IsReference()) {
        QListWidgetItem* item = LstWerte->currentItem();
        if (!item)
            return;
        b.gewaehlt << item->text();
        b.gewaehltIds << item->data(IdRole).toString();
    } else {
        if (!WertVerlassen())
            return;
        try {
            // A typed value is checked as a literal for operator 7, and its text then serves as
            // both display text and id.
            WertLiteral(*feld, 7, EdtWert->text());
        } catch (const AppError& e) {
            ShowInfo(e.message());
            return;
        }
        b.gewaehlt << EdtWert->text();
        b.gewaehltIds << EdtWert->text();
    }
    LstAusgewaehlt->addItem(b.gewaehlt.last());
    Beschreibung();
}

void TFSelect2_Dlg::EntfernenClick()
{
    const int row = LstAusgewaehlt->currentRow();
    if (row < 0)
        return;
    TBedingung& b = m_sel.Current();
    b.gewaehlt.removeAt(row);
    b.gewaehltIds.removeAt(row);
    delete LstAusgewaehlt->takeItem(row);
    // Selects the row above the removed one (removing row 2 selects row 1). Once the list is
    // empty, row 0 does not exist and nothing is selected.
    LstAusgewaehlt->setCurrentRow(std::max(row - 1, 0));
    Beschreibung();
}

// The typed value is checked first. Weiter then joins the next condition with AND or OR, and any
// error leaves the Werte page as it is.
void TFSelect2_Dlg::VerbindungClick(const QString& verbindung)
{
    if (!WertVerlassen())
        return;
    QString message;
    try {
        message = m_sel.Weiter(verbindung);
    } catch (const AppError& e) {
        ShowInfo(e.message());
        return;
    }
    // When the new condition has index MaxBedingungen - 1, und/oder are disabled so no further
    // condition can be started.
    const bool more = m_sel.CurrentIndex() < TSelektion::MaxBedingungen - 1;
    BitBtnUnd->setEnabled(more);
    BitBtnOder->setEnabled(more);
    ShowFelder();
    if (!message.isEmpty())
        ShowInfo(message);
}

// On success Übernehmen is enabled and the dialog returns to the start page; on an error it stays
// on the Werte page.
void TFSelect2_Dlg::SpeichernClick()
{
    if (!WertVerlassen())
        return;
    try {
        m_sel.Speichern();
    } catch (const AppError& e) {
        ShowInfo(e.message());
        return;
    }
    BitBtnUebernehmen->setEnabled(true);
    ShowStart();
}

// Drops the condition in progress by going through ShowStart, which calls Neustart.
void TFSelect2_Dlg::AbbruchClick() { ShowStart(); }

// The position and filter list are saved however the dialog closes. LastIndex is written under the
// window's name in the Selektieren settings only when the dialog is accepted.
bool ShowFilterDialog(TF& window)
{
    TFSelect2_Dlg dlg(&window);
    dlg.Init(window.ModuleNumber(), QStringLiteral("EDT"));
    const bool ok = dlg.exec() == QDialog::Accepted;
    dlg.SaveSettings();
    if (ok)
        WriteSetting(QStringLiteral("LastIndex"), window.WindowName(), IniFiles().Selektieren,
                     QString::number(dlg.CurrentFilter()));
    return ok;
}
