#pragma once

#include <QList>
#include <QStringList>

#include <utility>

// The information listing of "&System" → "allgemeine Informationen": the
// current state, the folders, the settings files, the row counts of the
// dictionary tables and the stored procedures, ending in "Ende".
QStringList InformationListing();

// The folders and settings files with their labels, from
// "Programmverzeichnis:" to "INI CAD Einstellungen:".
QList<std::pair<QString, QString>> InformationPaths();

// The four pages of "Projektinformation", each a list of lines whose
// labels are translated and padded or cut to 30 characters. The pages
// "Tabellen" and "Datenbankerweiterung" hold "kein Projekt geöffnet"
// while no project is open.
// "Status": dictionary and database structure versions, project and user
// name, the number of language objects and of untranslated ones.
QStringList InformationStatus();
// "Pfade": the folders and settings files.
QStringList InformationPathLines();
// "Tabellen": the tables of the dictionary in its order with their number
// of rows, -1 for a table that cannot be counted.
QStringList InformationTables();
// "Datenbankerweiterung": the stored procedures of the project database.
QStringList InformationProcedures();
