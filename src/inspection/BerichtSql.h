#pragma once

#include <QString>
#include <QVariant>

#include <vector>

class TField;
class TQuery;

// The statements and small rules that the check and the transfer of staged
// reports share; every value reaches the engine as a parameter.
namespace BerichtSql {

void Oeffne(TQuery& q, const QString& sql, std::vector<QVariant> params = {});
void Ausfuehren(const QString& sql, std::vector<QVariant> params);
// The first column of the first row as a number; 0 without a row.
qint64 Zahl(const QString& sql, std::vector<QVariant> params);
// Date and time as the check report and the import group show them.
QString Jetzt();
// The name column of sections and manholes for the choice (BEZEICH ...
// BEZEICH4), the surveyed length column (LANGEDECKEL, LANGESCHACHT,
// LANGEHALTUNG).
QString NameSpalte(int auswahl);
// The condition that a name column equals a name exactly, written so that
// the name indexes of the project (on UPPER of the column) serve it: the
// lookups of thousands of runs would otherwise read the whole table each.
// It takes the name twice as parameter.
QString NameGleich(const QString& spalte);
QString LaengenSpalte(int auswahl);
// A place or position in traffic is compared by its first 25 characters,
// trimmed.
QString Listenname(const QString& text);
// The staged street key; empty for -1 or none ("no key").
QString Schluessel(const TField& feld);
// A junction code: exactly four characters beginning with "S" or "A".
bool IstStutzen(const QString& kurzel);
// The junction's position from the code's fourth character; against flow
// right and left change places.
int StutzenPosition(const QString& kurzel, bool gegen);

} // namespace BerichtSql
