#pragma once

#include "cad/PlanAusgabe.h"

#include <QStringList>

#include <cstdio>

// The command "plan-draw" of the command-line tool: draws a plan of a
// project into a PDF or DXF file with a schema, as the plan drawer does.
extern const char* const PlanDrawUsage;
int RunPlanDraw(const QStringList& args, std::FILE* out, std::FILE* err);

// Takes the sheet options "--blatt A0..A4", "--massstab N" and "--hoch" /
// "--quer" out of the arguments into the title data; false with the error
// text when a value is not one of these.
bool TakeSheetOptions(QStringList& args, TPlanKopf& kopf, QString& error);

// Prints what a drawing wrote: the files, the sheet and the objects.
void PrintPlanResult(std::FILE* out, const QStringList& dateien, const TPlanErgebnis& ergebnis);
