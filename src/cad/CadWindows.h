#pragma once

class QWidget;

// Registers what the coupling offers the other windows: the graphics items
// of the browse windows (the show-in-CAD window, the SICAD object keys),
// the records the MegaCAD commands, the start command and the SICAD/SD 98
// callback reach, and the refresh after a take-over.
void RegisterCadWindows(QWidget* hauptfenster);

// The multiple-selection window of SICAD/SD 98; one for the run, shown
// again when it is open.
void SD98AuswahlZeigen(QWidget* hauptfenster);
// The kilometre-square window.
void ZoomFensterZeigen(QWidget* hauptfenster);
