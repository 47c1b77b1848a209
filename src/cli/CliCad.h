#pragma once

#include <QStringList>

#include <cstdio>

// The command "cad" of the command-line tool: the coupling with the CAD and
// GIS programs without the windowed program (show, carry out a MegaCAD
// command, send a start command to the running program).
extern const char* const CadUsage;
int RunCad(const QStringList& args, std::FILE* out, std::FILE* err);
