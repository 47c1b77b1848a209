/*
 * Hooks the inventory's network callbacks up to the tracing and sketch windows. The sketch is
 * window kind 27 of the module management, and it counts as open exactly while that window exists.
 */
#include "network/NetworkWindows.h"

#include "inventory/NetzAufrufe.h"
#include "network/HSkizze.h"
#include "network/NetzverfolgungFenster.h"
#include "records/ModulVerwaltung.h"

#include <QPointer>

void RegisterNetworkWindows(QWidget* owner)
{
    RegisterHSkizze(owner);
    TNetzAufrufe& aufrufe = NetzAufrufe();
    // The QPointer makes the stored tracing callback see a null owner once the main window is
    // destroyed, instead of a dangling pointer.
    QPointer<QWidget> besitzer(owner);
    aufrufe.netzverfolgung = [besitzer](bool gegen) { NetzverfolgungClick(gegen, besitzer); };
    aufrufe.haltungsskizze = [] { Modules().OpenWindow(27); };
    aufrufe.haltungsskizzeOffen = [] { return Modules().Window(27) != nullptr; };
}

void NetzverfolgungClick(bool gegenFliessrichtung, QWidget* owner)
{
    NetzverfolgungOeffnen(gegenFliessrichtung ? TRichtung::GegenFliessrichtung : TRichtung::InFliessrichtung, owner);
}
