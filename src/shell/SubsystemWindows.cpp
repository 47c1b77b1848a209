#include "shell/SubsystemWindows.h"

#include "base/Optionen.h"
#include "inspection/Ereig_Brow.h"
#include "inspection/InspectionWindows.h"
#include "inventory/Berechnungen_Dlg.h"
#include "inventory/InventoryWindows.h"
#include "records/ImpGruppe_Brow.h"
#include "shell/ExterneProgramme.h"
#include "shell/MdiClient.h"
#include "shell/haupt.h"

void RegisterSubsystemWindows(TFHaupt& haupt)
{
    RegisterRecordWindows(haupt.mdiArea());
    RegisterInventoryWindowKinds(haupt.mdiArea());
    RegisterInspectionWindowKinds(haupt.mdiArea());
    TFEreig_Brow::RekorderStarten() = [] { StartModulProgramm(Options().Rekorder, QStringLiteral("Videosteuerung")); };
    haupt.SetHandler(QStringLiteral("MnuHaltungslaengeBerechnen"), [] { AktuelleHaltungslaengeBerechnen(); });
    haupt.SetHandler(QStringLiteral("MnuBerechnungHaltungen"), [&haupt] { ShowBerechnungen(1, &haupt); });
    haupt.SetHandler(QStringLiteral("MnuBerechnungSchaechte"), [&haupt] { ShowBerechnungen(2, &haupt); });
    haupt.SetHandler(QStringLiteral("MnuIntegritaetZuAblaeufe"), RepairInletsOutletsClick);
    haupt.OnSchachtParameter = SchachtParameterOeffnen;
}
