/*
 * Browse window for the import groups, opened as module 29 over the import-group query of the list
 * data module. It offers three actions: deleting the current group, simulating that deletion, and
 * deleting all empty groups. Each action reads the current group's ID from the query and calls the
 * import-group routines. After a deletion, or after an AppError from a deleting routine, it calls
 * RefreshAllBrowseWindows and resyncs the grid. RegisterRecordWindows adds this window and the
 * list windows to the module management and sets the shared filter and overwrite dialogs.
 */
#include "records/ImpGruppe_Brow.h"

#include "base/AppError.h"
#include "base/Messages.h"
#include "db/DMDBListe.h"
#include "db/ImportGruppen.h"
#include "records/StdGridWin.h"
#include "records/FelderUberschreiben.h"
#include "records/Select2_Dlg.h"
#include "records/liste_brow.h"

#include <QMenu>

TFImpGruppe_Brow::TFImpGruppe_Brow(QWidget* parent) : TF(parent)
{
    setObjectName(QStringLiteral("FImpGruppe_Brow"));
    PopupMenu->addSeparator();
    QAction* simulieren = PopupMenu->addAction(Translate(QStringLiteral("Löschen simulieren")));
    simulieren->setObjectName(QStringLiteral("MnuLoeschensimulieren"));
    connect(simulieren, &QAction::triggered, this, [this] { MnuLoeschensimulierenClick(); });
    QAction* leere = PopupMenu->addAction(Translate(QStringLiteral("alle leeren löschen")));
    leere->setObjectName(QStringLiteral("MnuAlleLeerenLoeschen"));
    connect(leere, &QAction::triggered, this, [this] { MnuAlleLeerenLoeschenClick(); });
}

void TFImpGruppe_Brow::InitWindow(int moduleNumber)
{
    InitBrowse(moduleNumber, &DMListe().QryImpGruppe);
    EnableQuickSearch(true);
    // Sort entries are added only when the window has none yet. SelectSort(0) then makes "Name"
    // ascending the first choice.
    if (SortCount() == 0) {
        const QString p = Praefix();
        AddSortEntry(Translate(QStringLiteral("Name")), p + QStringLiteral(".NAME ASCENDING"));
        AddSortEntry(Translate(QStringLiteral("Name invers")), p + QStringLiteral(".NAME DESCENDING"));
        AddSortEntry(Translate(QStringLiteral("Nummer")), p + QStringLiteral(".ID ASCENDING"));
        AddSortEntry(Translate(QStringLiteral("Nummer invers")), p + QStringLiteral(".ID DESCENDING"));
        SelectSort(0);
    }
    cmbSortChange();
}

int TFImpGruppe_Brow::AktuelleGruppe() const
{
    TQuery* q = Query();
    // -1 stands for "no current group": there is no query, it is closed, or it is empty. Every
    // caller returns at once on it.
    if (!q || !q->Active() || q->IsEmpty())
        return -1;
    return int(q->FieldByName(QStringLiteral("ID")).AsInteger());
}

void TFImpGruppe_Brow::NachLoeschen()
{
    RefreshAllBrowseWindows();
    SyncGrid();
}

void TFImpGruppe_Brow::Loeschen1Click()
{
    const int gruppe = AktuelleGruppe();
    if (gruppe < 0)
        return;
    // ImportGruppeLoeschen returns false when nothing was deleted. In that case the windows are
    // not refreshed.
    try {
        if (ImportGruppeLoeschen(gruppe))
            NachLoeschen();
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
        // The refresh also runs after an error, so the windows reread whatever the failed deletion
        // left in the database.
        NachLoeschen();
    }
}

void TFImpGruppe_Brow::MnuLoeschensimulierenClick()
{
    const int gruppe = AktuelleGruppe();
    if (gruppe < 0)
        return;
    try {
        // The simulation only reports; no refresh follows, not even after an error.
        ImportGruppeSimulieren(gruppe);
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
    }
}

void TFImpGruppe_Brow::MnuAlleLeerenLoeschenClick()
{
    try {
        // The returned count decides: the windows are refreshed only when at least one empty group
        // was deleted.
        if (LeereImportGruppenLoeschen() > 0)
            NachLoeschen();
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
        NachLoeschen();
    }
}

void RegisterRecordWindows(QMdiArea* area)
{
    // The factory creates a new window each time module 29 is opened. The filter and overwrite
    // dialogs are stored in TF's shared ExternalDialogs, so every TF window reaches them.
    RegisterBrowseWindow(29, area, [] { return new TFImpGruppe_Brow; });
    RegisterListWindows(area);
    TF::ExternalDialogs().filter = ShowFilterDialog;
    TF::ExternalDialogs().overwrite = ShowOverwriteDialog;
}
