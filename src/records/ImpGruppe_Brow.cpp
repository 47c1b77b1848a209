#include "records/ImpGruppe_Brow.h"

#include "base/Messages.h"
#include "db/DMDBListe.h"
#include "records/FelderUberschreiben.h"
#include "records/Select2_Dlg.h"
#include "records/liste_brow.h"

TFImpGruppe_Brow::TFImpGruppe_Brow(QWidget* parent) : TF(parent)
{
    setObjectName(QStringLiteral("FImpGruppe_Brow"));
}

void TFImpGruppe_Brow::InitWindow(int moduleNumber)
{
    InitBrowse(moduleNumber, &DMListe().QryImpGruppe);
    EnableQuickSearch(true);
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

void RegisterRecordWindows(QMdiArea* area)
{
    RegisterBrowseWindow(29, area, [] { return new TFImpGruppe_Brow; });
    RegisterListWindows(area);
    TF::ExternalDialogs().filter = ShowFilterDialog;
    TF::ExternalDialogs().overwrite = ShowOverwriteDialog;
}
