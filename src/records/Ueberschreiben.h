#pragma once

#include "records/Selektion.h"

#include <QString>
#include <QVariant>

#include <vector>

class TQuery;

// The work of "Felder überschreiben" without its widgets: the fields that
// can be overwritten, the check of the typed value, and the writing of one
// value into one field of every record of a browse window's query.

// Every field of the table except ID and except references without a
// display field. Raises AppError "Interner Fehler: Referenztabelle nicht
// gefunden: " + table for a table missing in the dictionary.
std::vector<TSelektFeld> UeberschreibFelder(const QString& table);

// The typed value as it goes into the field: floating point ("F", "N";
// "2,75" and "2.75" alike), integers ("I", "S"), dates ("@", "D") and
// texts ("C", "L") unchecked. Raises AppError with "Kein gültiger
// Gleitkommawert: ", "Kein gültiger Ganzzahlwert: ", "Kein gültiger
// Datumswert: " + text, or "Unbekannter Feldtyp: " + letter.
QVariant UeberschreibWert(const TSelektFeld& feld, const QString& text);

// Writes the value into the field of every record of the query (a browse
// query holding the column ID) after the two questions; caption names the
// objects, valueText is the value as the user sees it. The writes run in
// one transaction: when one fails, none stays, and the user is told the
// engine's message and how many records were to be changed. The query
// stays on its current record. True when the values were written.
bool FelderUeberschreiben(TQuery& query, const QString& table, const QString& caption, const TSelektFeld& feld,
                          const QVariant& value, const QString& valueText);
