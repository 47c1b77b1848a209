#include "inspection/InspectionWindows.h"

#include "inspection/Bericht_Brow.h"
#include "inspection/DMDBBefahrung.h"
#include "inspection/Ereig_Brow.h"
#include "inspection/Kurzelliste_brow.h"
#include "inspection/ZWTVFehler.h"
#include "inspection/befahr_Brow.h"
#include "inspection/zwbericht.h"

void RegisterInspectionWindowKinds(QMdiArea* area)
{
    RegisterBrowseWindow(30, area, [] { return new TFBericht_Brow; });
    RegisterBrowseWindow(31, area, [] { return new TFBefahr_Brow; });
    RegisterBrowseWindow(32, area, [] { return new TFEreig_Brow; });
    RegisterBrowseWindow(22, area, [] { return new TFZWBericht_Brow; });
    RegisterBrowseWindow(23, area, [] { return new TFZWBefahrung_Brow; });
    RegisterBrowseWindow(24, area, [] { return new TFZWEreignis_Brow; });
    RegisterBrowseWindow(25, area, [] { return new TFZWTVFehler_Brow; });
    RegisterBrowseWindow(68, area, [] { return new TFKurzelliste_brow; });
    DMBefahrung().ZWCaptionsGeaendert = [] { ZWCaptionsZeigen(); };
}
