/*
 * Registers each browse window of the further modules with the MDI area under its module number.
 * Each registration holds a factory that makes a new window whenever it is called.
 */
#include "modules/ModuleWindows.h"

#include "modules/DIINListen_Brow.h"
#include "modules/DIIN_Brow.h"
#include "modules/DMDIIN.h"
#include "modules/Plan_Brow.h"
#include "modules/W2_Brow.h"

void RegisterModuleWindows(QMdiArea* area)
{
    RegisterBrowseWindow(102, area, [] { return new TFW2Leitung_Brow; });
    RegisterBrowseWindow(105, area, [] { return new TFW2Haus_Brow; });
    RegisterBrowseWindow(33, area, [] { return new TFSpulPlan_Brow; });
    RegisterBrowseWindow(35, area, [] { return new TFInspektPlan_Brow; });
    RegisterBrowseWindow(34, area, [] { return new TFWartungsPlan_Brow; });
    RegisterBrowseWindow(36, area, [] { return NewSpulGebiet_Brow(); });
    RegisterBrowseWindow(37, area, [] { return NewSpulHaltungen_Brow(); });
    RegisterBrowseWindow(38, area, [] { return NewSpulUSchein_Brow(); });
    // The companies come first: the tests and reminders follow them.
    RegisterBrowseWindow(78, area, [] { return NewDIINBetrieb_Brow(); });
    RegisterBrowseWindow(84, area, [] { return NewDIINPrufung_Brow(); });
    RegisterBrowseWindow(85, area, [] { return NewDIINMahnung_Brow(); });
    // The numbers 79 to 83 share one factory. liste is captured by value, so each registration
    // makes the list window of its own number.
    for (int liste = 79; liste <= 83; ++liste)
        RegisterBrowseWindow(liste, area, [liste] { return NewDIINListe_Brow(liste); });
}
