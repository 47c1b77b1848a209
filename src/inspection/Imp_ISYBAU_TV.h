#pragma once

#include "import/ImportSeiten.h"

#include <QString>

class TImportLauf;

// The readers of ISYBAU 96 inspection files: inspections of sewer sections
// (file type "H ") and of laterals (file type "LH"), read into the staging
// tables with the manhole and section names and the observation codes as
// text. Every line passes through ReadTextLine (DOS umlauts, Windows-1252
// or UTF-8).
//
// A file: header line 1 (type "H " / "LH"), header line 2, the order line
// ("HI" / "LI", subtype 1), then per run an optional order line, the
// street line (subtype 2), the section line (subtype 3) and any number of
// observation lines (subtype 4). Subtypes are compared trimmed; empty lines
// are passed over.

// The header fields of the file by the names of the dialog's fields
// ("EdtTyp", "EdtVersion", ...). True when line 1 has one of the record
// types of ISYBAU 96 ("K ", "ST", "LK", "V ", "H ", "S ", "Z ", "LH", "SS",
// "EY"); only then may the import start.
bool PreviewISYBAUHeader(const QString& datei, TImportWerte& kopf);
extern const QStringList ISYBAURecordtypen;

// Read the file of the run into staging under a new import group ("ISYBAU
// 96 H TV-ZW Imp." / "ISYBAU 96 LH TV-ZW Imp."): one staged report named as
// the file, a run per section line, an observation per observation line.
// berichtId receives the new report. A structure error of the first three
// lines says "Fehler: Die Struktur entspricht nicht der Definition." with
// the line number and stages nothing. Problems of single lines go to the
// log with their line number: a run line of another subtype ("Falscher
// Recordtyp (2): ", still read as one), a missing or truncated section
// line (the run is passed over), a truncated observation line, a station,
// extent or class that is no number (the line is passed over). True when
// the file was structurally correct throughout.
//
// Section files only: place, operator and street have their quotes
// replaced by "´"; with ISYBAUSTRASSEMITSCHLUSSEL a leading whole number of
// the street is its key (STRSCHL, else -1); with cbISYBAUStreckenAusmass a
// continuous damage starting here ("A") gets the extent 0.1; a tape
// position longer than 7 characters keeps its 7 characters from the 2nd on; "II"
// lines are appended to the remark of the observation before them; an
// observation the database refuses is reported and passed over. Laterals
// store "II" lines as observations of their own, and a refused observation
// stops the import.
bool ImportISYBAUHaltung(TImportLauf& lauf, int& berichtId);
bool ImportISYBAULeitung(TImportLauf& lauf, int& berichtId);

// The import runs of the dialog's formats "ISYBau 96" and "ISYBau 96
// Leitungen" (progress "Importiere ISYBAU 96: ").
bool ISYBAUHaltungEinlesen(const QString& datei, const TImportOptionen& optionen, int& berichtId);
bool ISYBAULeitungEinlesen(const QString& datei, const TImportOptionen& optionen, int& berichtId);
