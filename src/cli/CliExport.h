#pragma once

#include <QStringList>

#include <cstdio>

// The command "export" of the command-line tool: the ADF export of a
// table, the inventory export in its formats and the table exports (list,
// spreadsheet). Each takes the project by name (a NAME with "/" is the
// path of a database).
extern const char* const ExportUsage;
int RunExport(const QStringList& args, std::FILE* out, std::FILE* err);
