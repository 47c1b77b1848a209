#pragma once

#include <QStringList>

#include <cstdio>

// The plan drawer rohrwelt3-plan, the drawing program the window "Plan
// erzeugen" starts with "/INI:" + the schema file (or the file alone). It
// reads the schema and its hand-over section PROGRAMM: the database with
// user and password (an empty password, as in the schemas of the global
// folder, logs in with the installation's settings as rohrwelt3-cli does),
// removes the password from the file when Kill-Password is 1, and carries
// out the action: "Zeichnen" draws the plan of the kind "Planart" into the
// PDF and DXF files named after "Exp_Datei" (".../Bestand.prt" gives
// ".../Bestand.pdf" and ".../Bestand.dxf"), "Winkel" computes the text
// angles of the project, "Winkel + Zeichnen" both. Status texts go to err;
// returns 0, or 1 after printing "Fehler: " + the message.
extern const char* const PlanProgrammUsage;
int RunPlanProgramm(const QStringList& args, std::FILE* out, std::FILE* err);
