#pragma once

#include "import/ImportLauf.h"

#include <QString>

#include <memory>

// The TKV survey file (format 2 of the import dialog): a version line
// "[TKV_VERSION 1.5]" and fixed columns whose cover fields depend on the
// version; options of the page "TabTKV".
std::unique_ptr<TImportRoutine> NeuerTKVImport();

// The version of the file's first line, cut to one decimal and held as
// ten-thousandths (1.5 is 15000); -10000 when the line is no version line
// or the file cannot be read.
int TKVVersion(const QString& datei);
bool TKVVersionUnterstuetzt(int version);
// The version as number text ("1.5"), or "unbekannt".
QString TKVVersionText(int version);
