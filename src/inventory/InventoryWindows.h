#pragma once

class QMdiArea;
class QString;
class QWidget;

// Registers the windows of the inventory with the module management (the
// module "Bestand": sections and manholes); they open in the MDI area.
void RegisterInventoryWindowKinds(QMdiArea* area);

// "Integrität prüfen/herstellen" → "Zu/Abläufe" of the main window; needs
// the inventory module open.
void RepairInletsOutletsClick();

// The command line "SCHACHT" + name: opens the inventory module when it is
// not open and makes the manhole with the designation current in the
// manholes window (a missing one is reported).
void SchachtParameterOeffnen(const QString& bezeich);
// The same for a section: "HALTUNG" + name.
void HaltungParameterOeffnen(const QString& bezeich);

// The manhole that "Schacht einfügen" of the sections window inserts: the
// manhole edit window in mode NEU; the new manhole's ID, 0 when the user
// cancelled.
int NeuerSchachtEingeben(QWidget* parent);
