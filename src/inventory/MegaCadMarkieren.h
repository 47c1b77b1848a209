#pragma once

#include <QString>

// The command files by which MegaCAD marks a section: CDMC.INI in the
// MegaCAD coupling folder (the old one deleted first) names the action
// ZMARK and the section's two ends scaled by the zoom factor; CDMC.TXT with
// [INIT] AKTION=ok tells MegaCAD that the command is complete.
struct TMegaCadStrecke {
    double ablaufR = 0.0, ablaufH = 0.0; // start: the section's outlet
    double zulaufR = 0.0, zulaufH = 0.0; // end: its inlet
};

// Raises AppError when a file cannot be written.
void MegaCadHaltungMarkieren(const QString& ordner, int zoomfaktor, const TMegaCadStrecke& strecke);
