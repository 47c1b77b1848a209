#pragma once

#include <QString>

#include <vector>

// The import groups as a whole: the rows of a group in every table of the
// data dictionary, deleting a group with its rows, simulating that, and
// deleting all import-made groups that hold no rows. Groups with an ID
// below 4 ("unbekannt", "Standard", "Eingabe", "automatisch") are system
// groups and are never deleted.

// The rows of one group in one table.
struct TImpGruppeAnteil {
    QString tabelle;
    QString art; // "Auswahllisten:", "Datenauswahllisten:" or "Daten:"
    int anzahl = 0;
};

bool IstSystemImportGruppe(int gruppe);

// The tables of the dictionary that carry IDIMPGRUPPE, except IMPGRUPPE
// itself: the list tables (type "NL") first, then the other lists ("LST"),
// then every other table, each part in the order of the names.
struct TImpGruppeTabelle {
    QString tabelle;
    QString art;
};
std::vector<TImpGruppeTabelle> ImportGruppenTabellen();

// The tables holding rows of the group, with their counts, in the order
// above; a table the database cannot count is passed over.
std::vector<TImpGruppeAnteil> ImportGruppeZaehlen(int gruppe);
int ImportGruppeSumme(const std::vector<TImpGruppeAnteil>& anteile);

// The window's delete: refuses a system group ("Systemeinträge können nicht
// gelöscht werden."), asks as the window asks and deletes the rows of the
// group in every table, then the group. True when the group was deleted.
bool ImportGruppeLoeschen(int gruppe);

// Deletes the group's rows and the group without asking; a system group
// raises AppError. Returns the number of rows deleted besides the group.
int ImportGruppeEntfernen(int gruppe);

// Writes what deleting the group would delete into the log window; deletes
// nothing.
void ImportGruppeSimulieren(int gruppe);

// After "Wollen Sie wirklich alle leeren Importgruppen nun löschen ?" (or
// without asking when ask is off) deletes every group of IDTYP 2 that has
// no rows in any table; returns how many were deleted.
int LeereImportGruppenLoeschen(bool ask = true);
