#pragma once

#include <QString>

class TFHaupt;

// The graphics coupling in the main window: the menu items "GIS", "Zoom",
// "MegaCAD Übernahme", the plans of "&Pläne" with "CAD ohne Plan", "Plan
// erzeugen" and "GIS weitere Pläne" (with the program starter for them),
// the start of MegaCAD with a plan, the command polling that stops while
// the window is minimised, the main window brought forward by the
// coupling, and the TRiAS test buttons of the options window.
void RegisterGisKopplung(TFHaupt& haupt);

// "GIS": MegaCAD is started or activated with the standard plan of the
// options; SICAD/SD, SICAD/SD 98 and TRiAS are coupled.
void GisMenueClick();
// The program was started by the GIS ("/STARTBYSICAD") and a project is
// open: couples with SICAD/SD, or with another graphics program in the
// options explains that and opens the options page "GIS".
void GisStartVerbinden(TFHaupt& haupt);
// Starts or activates MegaCAD with the plan of the project's plan folder.
void MegaCadStarten(const QString& plan);
