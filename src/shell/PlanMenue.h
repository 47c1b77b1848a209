#pragma once

#include <QList>
#include <QString>

// The plans of the main menu "&Pläne": each item opens its plan file of the
// project's plan folder in the graphics program.
struct TPlanMenuEintrag {
    const char* name;    // object name of the menu item
    const char* caption; // caption of the menu item
    const char* datei;   // plan file in the project's plan folder
};
const QList<TPlanMenuEintrag>& PlanMenuEintraege();

// Opens a plan file of the project's plan folder: with the graphics
// program of the options (title end "(" + file name + ")", its two
// switches) when the plan file is there. When the graphics program is not
// installed here, or the plan file is missing, the plan drawn by this
// installation's drawing program beside it (same name, ".pdf", else ".dxf")
// opens with the desktop's program for it, as a PDF or DXF plan chosen
// directly always does. With neither: "Der Plan
// \r\n%s\r\nexistiert noch nicht. Bitte erzeugen Sie diesen Plan zuerst.".
void PlanOeffnen(const QString& plan);
