#include "inventory/InventoryWindows.h"

#include "app/MdiClient.h"
#include "app/haupt.h"
#include "inventory/HALT_BROW.h"
#include "inventory/Schacht_Brow.h"

void RegisterInventoryWindowKinds(QMdiArea* area)
{
    RegisterBrowseWindow(1, area, [] { return new TFHalt_Brow; });
    RegisterBrowseWindow(2, area, [] { return new TFSchacht_Brow; });
}

void RegisterInventoryWindows(TFHaupt& haupt)
{
    RegisterInventoryWindowKinds(haupt.mdiArea());
}
