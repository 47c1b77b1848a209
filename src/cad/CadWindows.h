#pragma once

class QWidget;
class TFPlanErzeugen;

// Registers what the coupling offers the other windows: the graphics items
// of the browse windows (the show-in-CAD window, the SICAD object keys),
// the records the MegaCAD commands, the start command and the SICAD/SD 98
// callback reach, the refresh after a take-over, and the plan windows that
// close with all modules.
void RegisterCadWindows(QWidget* hauptfenster);

// The multiple-selection window of SICAD/SD 98; one for the run, shown
// again when it is open.
void SD98AuswahlZeigen(QWidget* hauptfenster);
// The kilometre-square window.
void ZoomFensterZeigen(QWidget* hauptfenster);

// The window "Plan erzeugen" for the graphics system of the options; one
// for the run, brought forward when it is open. A graphics system that
// generates no plans shows "Bitte stellen Sie in Optionen|GIS erst das
// Grafiksystem ein.", opens the options page "GIS" and gives nullptr.
TFPlanErzeugen* PlanErzeugenZeigen(QWidget* hauptfenster);
// Closes the kilometre-square window and the window "Plan erzeugen" (its
// modified schema offered for saving) when all modules close.
void SchliessePlanFenster();
// The window of further plans (modal).
void WeiterePlaeneZeigen(QWidget* hauptfenster);
