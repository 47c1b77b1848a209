#include "assessment/AssessmentWindows.h"

#include "assessment/DMZustandsbewertung.h"
#include "assessment/ZBEinstellung_Brow.h"
#include "assessment/ZBListe_Brow.h"
#include "assessment/ZBReport.h"
#include "assessment/ZB_BROW.h"
#include "inspection/BefahrungMenue.h"
#include "modules/ModulBrow.h"
#include "records/ModulVerwaltung.h"

namespace {

TFZBListe_Brow* Liste() { return qobject_cast<TFZBListe_Brow*>(Modules().Window(70)); }

} // namespace

void RegisterAssessmentWindowKinds(QMdiArea* area)
{
    RegisterBrowseWindow(69, area, [] { return NewZB_Brow(); });
    RegisterBrowseWindow(70, area, [] { return new TFZBListe_Brow; });
    RegisterBrowseWindow(77, area, [] { return new TFZBReport; });
    for (int module = 71; module <= 76; ++module)
        RegisterBrowseWindow(module, area, [module] { return NewZBEinstellung_Brow(module); });
    TBewertungslisteUebergabe& uebergabe = BewertungslisteUebergabe();
    uebergabe.bewertung = [] { return DMZustandsbewertung().ZBName(); };
    uebergabe.berichtZufuegen = [] {
        if (TFZBListe_Brow* liste = Liste())
            liste->MnuBerichtZufuegenClick();
    };
    uebergabe.befahrungZufuegen = [] {
        if (TFZBListe_Brow* liste = Liste())
            liste->MnuBefahrungZufuegenClick();
    };
}
