/*
 * Shows the report lines of a rating. From a line the user can jump to the report, run or event it
 * refers to, or step to the next line of each kind. The report can also be saved as a text file or
 * cleared. The three kinds share an index art from 0 to 2, which picks the column from Spalten,
 * the window 30 plus art and the matching locate method. Each "next" toolbar button triggers its
 * menu action, so both run the same code.
 */
#include "assessment/ZBReport.h"

#include "assessment/DMZustandsbewertung.h"
#include "assessment/ZBReportZeilen.h"
#include "base/AppError.h"
#include "base/Directories.h"
#include "base/Messages.h"
#include "inspection/BefahrungMenue.h"
#include "inspection/DMDBBefahrung.h"
#include "inspection/ZWFehlerBericht.h"
#include "records/ModulVerwaltung.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QToolButton>

namespace {

// Indexed by art: 0 report, 1 run, 2 event. The order must match the menu arrays and the windows
// 30 to 32.
const char* const Spalten[] = {"IDBERICHT", "IDBEFAHRUNG", "IDEREIGNIS"};

} // namespace

TFZBReport::TFZBReport(QWidget* parent) : TF(parent)
{
    setObjectName(QStringLiteral("FZBReport"));
    BitBtnNeu->setEnabled(false);
    BitBtnBearbeiten->setEnabled(false);
    BitBtnAnsehen->setEnabled(false);
    PopupMenu->addSeparator();
    MnuZeilenlinien = MenuItem(this, PopupMenu, "MnuZeilenlinien", Translate(QStringLiteral("Zeilenlinien")),
                               [this] { DBG->setShowGrid(MnuZeilenlinien->isChecked()); });
    MnuZeilenlinien->setCheckable(true);
    // The check state starts from the grid's current setting, and toggling it shows or hides the
    // grid lines.
    MnuZeilenlinien->setChecked(DBG->showGrid());
    MenuItem(this, PopupMenu, "MnuSpeichernUnter", Translate(QStringLiteral("speichern unter")),
             [this] { MnuSpeichernUnterClick(); });
    PopupMenu->addSeparator();
    const char* const fenster[][2] = {{"MnuBerichtsfenster", "Berichtsfenster"},
                                      {"MnuBefahrungsfenster", "Befahrungsfenster"},
                                      {"MnuEreignisfenster", "Befahrungsereignisfenster"}};
    for (int art = 0; art < 3; ++art)
        MenuItem(this, PopupMenu, fenster[art][0], Translate(QString::fromUtf8(fenster[art][1])),
                 [this, art] { MnuFensterClick(art); });
    PopupMenu->addSeparator();
    const char* const naechste[][4] = {
        {"MnuNaechsterBericht", "nächsten Bericht im Report", "SBtnNaechsterBericht", "B"},
        {"MnuNaechsteBefahrung", "nächster Befahrung im Report", "SBtnNaechsteBefahrung", "F"},
        {"MnuNaechstesEreignis", "nächstem Befahrungsereignis im Report", "SBtnNaechstesEreignis", "E"}};
    // Pointers to the button members, so that the loop can store each created button in its own
    // member.
    QToolButton** knoepfe[] = {&SBtnNaechsterBericht, &SBtnNaechsteBefahrung, &SBtnNaechstesEreignis};
    auto* toolbar = qobject_cast<QHBoxLayout*>(PanTastenleiste->layout());
    for (int art = 0; art < 3; ++art) {
        const QString text = Translate(QString::fromUtf8(naechste[art][1]));
        QAction* a = MenuItem(this, PopupMenu, naechste[art][0], text, [this, art] { MnuNaechsteClick(art); });
        *knoepfe[art] = TileButton(PanTastenleiste, naechste[art][2], QString(),
                                   QStringLiteral("↓") + QLatin1String(naechste[art][3]), QColor(0x15, 0x65, 0xc0),
                                   text, 20);
        // Each button triggers its menu action, so both go through MnuNaechsteClick.
        connect(*knoepfe[art], &QToolButton::clicked, a, &QAction::trigger);
        if (toolbar)
            toolbar->insertWidget(toolbar->count() - 1, *knoepfe[art]);
    }
}

void TFZBReport::InitWindow(int moduleNumber)
{
    InitBrowse(moduleNumber, &DMZustandsbewertung().QryZBReport);
    if (SortCount() == 0)
        AddSortEntry(Translate(QStringLiteral("Zeile")), QStringLiteral("ZBR.ID ASCENDING"));
    SelectSort(0);
    DMZustandsbewertung().DSZBDataChange();
    cmbSortChange();
    // The text comes last and takes the room the window gives.
    DBG->horizontalHeader()->setStretchLastSection(true);
}

void TFZBReport::Loeschen1Click()
{
    // The query is reloaded only when ClearZBReport returns true; QueryChanged runs either way.
    if (ClearZBReport(true, DMZustandsbewertung().ZBId()))
        RefreshQuery(DBG, DMZustandsbewertung().QryZBReport, false);
    QueryChanged();
}

void TFZBReport::MnuSpeichernUnterClick()
{
    TQuery& q = DMZustandsbewertung().QryZBReport;
    if (!q.Active())
        return;
    QStringList texte;
    const int text = q.FieldIndex(QStringLiteral("TEXT"));
    // Collects the TEXT column of every loaded row, in the query's row order.
    for (int row = 0; row < q.RecordCount(); ++row)
        texte << q.Value(row, text).toString();
    const QString file = QFileDialog::getSaveFileName(
        this, Translate(QStringLiteral("Report der Zustandsbewertung speichern unter")),
        Dirs().ProjectDir + ReportDateiname(DMZustandsbewertung().ZBName()),
        QStringLiteral("Textdatei (*.TXT *.txt);;alle Dateien (*)"));
    if (file.isEmpty())
        return;
    try {
        TZWFehlerBericht::Speichern(file, texte);
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
        return;
    }
    ShowInfo(Translate(QStringLiteral("Datei erstellt: ")) + file);
}

void TFZBReport::MnuFensterClick(int art)
{
    const TQuery& q = DMZustandsbewertung().QryZBReport;
    if (!q.Active() || q.IsEmpty())
        return;
    if (!Modules().IsOpen(QStringLiteral("MnuTVBerichte"))) {
        ShowInfo(Translate(QStringLiteral("Öffnen Sie dazu erst das Berichtsmodul.")));
        return;
    }
    const int id = int(q.FieldByName(QString::fromLatin1(Spalten[art])).AsInteger());
    // A line without a reference of this kind (ID 0 or less) does nothing.
    if (id <= 0)
        return;
    TDMBefahrung& tv = DMBefahrung();
    const bool gefunden = art == 0 ? tv.LocateTVBericht(id) : art == 1 ? tv.LocateTVBefahrung(id) : tv.LocateTVEreignis(id);
    // The window is brought forward only when the record was found and window 30 plus art exists
    // as a TF.
    if (gefunden) {
        if (auto* w = qobject_cast<TF*>(Modules().Window(30 + art)))
            w->BringBrowseWindowForward();
    }
}

void TFZBReport::MnuNaechsteClick(int art)
{
    TQuery& q = DMZustandsbewertung().QryZBReport;
    const int row = NaechsteReportZeile(q, QString::fromLatin1(Spalten[art]));
    // A negative row from NaechsteReportZeile leaves the position as it is. Otherwise SyncGrid
    // moves the grid to the row set by SetRecNo.
    if (row >= 0) {
        q.SetRecNo(row);
        SyncGrid();
    }
}
