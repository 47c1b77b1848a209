#pragma once

#include <QStringList>

#include <cstdio>

// The commands "import" and "importgroup" of the command-line tool; each
// takes the project by name (a NAME with "/" is the path of a database) and
// opens its database and the data dictionary directly.
extern const char* const ImportUsage;
extern const char* const ImportGroupUsage;
int RunImport(const QStringList& args, std::FILE* out, std::FILE* err);
int RunImportGroup(const QStringList& args, bool yes, std::FILE* out, std::FILE* err);
