#pragma once

#include "import/ImportLauf.h"

#include <memory>

// The ASCII table dump (format "ASCII"): a header with the column separator,
// then per table of a fixed list its field section T + "_FELDER" (keys FELD0,
// FELD1, ...: a component name whose leading query name is dropped) and its
// data block from "[" + T + "_DATEN]" to "[" + T + "_DATEN_ENDE]". Every
// line of a block is one row, inserted with the values of the file (ID and
// IDIMPGRUPPE included); the dump creates no import group.
std::unique_ptr<TImportRoutine> NeuerAsciiDumpImport();

// The tables of the dump in their order, with the number of characters of
// the component names' query prefix.
struct TDumpTabelle {
    const char* tabelle;
    int praefix;
};
const std::vector<TDumpTabelle>& DumpTabellen();

// The header values of a dump file ("[HEADER]" VERSION and ANMERKUNG) for
// the dialog; "?" when the file does not exist, "unbekannt" for a missing
// version.
struct TDumpKopf {
    QString version;
    QString anmerkung;
};
TDumpKopf DumpKopfLesen(const QString& datei);
