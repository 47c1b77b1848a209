#pragma once

#include "db/TQuery.h"

#include <QString>

// The observation code catalogue (KURZEL): its browse query and the three
// maintenance commands of its window.

// The catalogue query (alias KUR): every row with ID >= 0 and the import
// group's name as IMPORTGRUPPE, in the browse layout.
TQuery& QryKurzel();

// The code shown for runs against the flow: a fourth character "L"
// becomes "R" and "R" becomes "L"; then, for a code beginning with "LV" or
// "LH", a fourth character "O" becomes "U" and "U" becomes "O". A code
// shorter than four characters stays as it is.
QString KurzelGegen(const QString& kurzel);
// The kind of a code by its length: 4 "H", 3 "S", 2 "ST"; any other
// length keeps the kind given (the one of the row before).
QString GruppentypFuer(const QString& kurzel, const QString& bisher);

// "KurzelGegenErzeugen": writes KURZELGEGEN of every row from its code.
// "Gruppentyp füllen": writes GRUPPENTYP of every row from its code and
// sets its import group to 1.
// Both return the number of rows written; a failing UPDATE raises
// AppError, the rows written before stay.
int KurzelGegenErzeugen();
int GruppentypFuellen();
// "OEM->ANSI" for one row: shows the long text "vorher", converts its DOS
// characters, shows it "nachher" and writes it. False when the row does
// not exist.
bool OemNachAnsi(int id);

// The catalogue as lines "code<TAB>counter code<TAB>kind<TAB>long text",
// ordered by code (the command-line tool prints them).
QStringList KurzelZeilen();
