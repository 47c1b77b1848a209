#pragma once

class QMdiArea;
class TFHaupt;

// Registers the windows of the inventory with the module management (the
// module "Bestand": sections and manholes); they open in the MDI area.
void RegisterInventoryWindowKinds(QMdiArea* area);

// The window kinds, and the main window's inventory items connected.
void RegisterInventoryWindows(TFHaupt& haupt);

// "Integrität prüfen/herstellen" → "Zu/Abläufe" of the main window; needs
// the inventory module open.
void RepairInletsOutletsClick();
