#pragma once

#include "import/ImportSeiten.h"

#include <cstdio>

struct TTVImportFormat;

// "import NAME FORMAT DATEI..." for the inspection formats (the format keys of
// the dialog "Import TV Berichte"): runs the format's import into the
// staging tables of the connected project with the options of section
// IMPORT_TV (their defaults, changed by werte), and prints the new staged
// report's ID. 1 when the reader reports a failure or the format has no
// reader.
// Formats that take many files in one run ("Stadt Hürth") get them all;
// the others take one.
int RunTVImport(const TTVImportFormat& format, const QStringList& dateien, const TImportWerte& werte, std::FILE* out,
                std::FILE* err);
