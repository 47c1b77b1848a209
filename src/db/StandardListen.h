#pragma once

#include <QString>

#include <vector>

// The default contents of a project database: the entry types, the system
// import groups, the rows 0 "unbekannt" that every reference may point to,
// and the default rows of the lookup lists. The list rows are kept as
// text in the installation (Standardlisten.txt beside the dictionary
// source); everything runs on "DB".

// One default row of a list.
struct TStandardListRow {
    QString id;
    QString name;
    QString nameLang;
    QString key; // empty: the next key at the moment of the insert
    double factor = 1;
};

// The default rows of one list table.
struct TStandardList {
    QString table;
    // Written as a whole and only while the table has no row 0 (the lists
    // of the further modules, before the rows 0 of all lists); the other
    // lists are written row by row after the rows 0.
    bool onlyWithoutRowZero = false;
    double factor = 1; // of the rows that give none
    std::vector<TStandardListRow> rows;
};

// Reads the default rows. Raises AppError "Fehler in <file> Zeile <n>: ...".
std::vector<TStandardList> ReadStandardLists(const QString& file);
// The file in the dictionary folder.
QString StandardListsFile();

// Writes row 0 "unbekannt" (key -1, factor 1, system entry, group 1) of a
// list when the table has none; true when it wrote it.
bool EnsureRowZero(const QString& table);

// The list initialisation, run after every structure upgrade and from the
// menu item "Datenbanklisten initialisieren". Writes only what is missing:
// running it again changes nothing, and rows a user edited stay as they
// are. A failing list row is passed over silently; any other failing
// statement ends the initialisation with "Fehler: " + its text.
void InitLists();
