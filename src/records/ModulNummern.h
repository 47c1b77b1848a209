#pragma once

#include <QString>

// Every window kind has a one-byte module number. These lookups turn it into
// the window name (the key of all its settings in the settings files), its
// database table and its caption. Captions pass through Translate.

// "interner Fehler 39 in GetUniqueWindowname" for a number without entry.
QString GetUniqueWindowname(int moduleNumber);
// Empty for a window without table (27, 67); "interner Fehler 41 in
// GetTableName" for a number without entry.
QString GetTableName(int moduleNumber);
// The caption followed by a blank and "neuen Datensatz erstellen" (mode
// "NEU"), "Datensatz bearbeiten" ("EDT") or "Datensatz betrachten"
// ("VIEW"); any other mode leaves the caption alone. "interner Fehler 42 in
// GetWindowCaption" for a number without entry.
QString GetWindowCaption(int moduleNumber, const QString& mode);
// The caption alone; for 102 the format "Wasserleitung %s von Quelle %s".
QString GetShortCaption(int moduleNumber);

// The numbers 1 to 106 without 20 and 21.
bool HasModuleNumber(int moduleNumber);
