#include "inventory/InventoryWindows.h"

#include "base/AppError.h"
#include "base/Messages.h"
#include "records/ModulVerwaltung.h"
#include "inventory/Berechnungen_Dlg.h"
#include "inventory/BestandIntegritaet.h"
#include "inventory/DMDBBestand.h"
#include "inventory/HALT_BROW.h"
#include "inventory/Leitung_Brow.h"
#include "inventory/Schacht_Brow.h"
#include "inventory/Schacht_Edt.h"

void RegisterInventoryWindowKinds(QMdiArea* area)
{
    RegisterBrowseWindow(1, area, [] {
        auto* haltungen = new TFHalt_Brow;
        haltungen->NeuerSchacht = [haltungen] { return NeuerSchachtEingeben(haltungen); };
        return haltungen;
    });
    RegisterBrowseWindow(2, area, [] { return new TFSchacht_Brow; });
    RegisterBrowseWindow(96, area, [] { return new TFLeitung_Brow; });
}

void RepairInletsOutletsClick()
{
    if (!Modules().IsOpen(QStringLiteral("MnuBestand"))) {
        ShowInfo(Translate(QStringLiteral("Bitte erst das Bestandsmodul öffnen.")));
        return;
    }
    try {
        const int created = RepairInletsOutlets(DMBestand().QryHaltung);
        ShowInfo(Translate(QStringLiteral("Neu angelegte Zu/Abläufe: ")) + QString::number(created));
    } catch (const AppError& e) {
        ShowStatus(QString(), 0);
        ShowInfo(e.message());
    }
}

int NeuerSchachtEingeben(QWidget* parent)
{
    TFSchacht_Edt edt(parent);
    return edt.EditModal(2, QStringLiteral("NEU"), FSchacht_Brow(), QString()) ? edt.NewId() : 0;
}

void SchachtParameterOeffnen(const QString& bezeich)
{
    const QString bestand = QStringLiteral("MnuBestand");
    if (!Modules().IsOpen(bestand))
        Modules().Open(bestand);
    if (Modules().IsOpen(bestand))
        SchachtAufrufen(bezeich, 0, 0, true);
}

void HaltungParameterOeffnen(const QString& bezeich)
{
    const QString bestand = QStringLiteral("MnuBestand");
    if (!Modules().IsOpen(bestand))
        Modules().Open(bestand);
    if (Modules().IsOpen(bestand))
        HaltungAufrufen(bezeich, 0, 0, true);
}
