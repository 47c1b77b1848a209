#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

class TDatensatz;

// Laterals, their connection points and the junctions of a section: what
// the laterals window, the lateral, connection point and junction edit
// windows do to the database, without a window.
//
// A lateral (LEITUNG) names its connection point in IDANSCHLUSSPKT and a
// second one at the section end in IDAPHALTUNG; 0 means none, since row 0
// of ANSCHLUSSPKT is the system entry "unbekannt", never a lateral's point.

// The start values of new records, as the edit windows append them: no
// references, import group 2 ("Eingabe"); a lateral and a junction lie on
// the given section.
QMap<QString, QVariant> NeueLeitung(int haltungId);
QMap<QString, QVariant> NeuerAnschlussPkt();
QMap<QString, QVariant> NeuerStutzen(int haltungId);

// Saving. Each shows its status text ("Speichere Änderungen", or for a new
// record "Speichere neue Leitung", "Speichere neuen AP", "Speichere neuen
// Stutzen"), posts the record (a new one with the largest ID + 1) and
// returns its ID; a database error raises AppError.
//
// The laterals query, where open, is reread and stands on the lateral.
int SpeichereLeitung(TDatensatz& record);
// A new connection point becomes the point of the lateral leitungId
// ("UPDATE Leitung SET IDAnschlussPkt = ..."; not without a lateral). The
// laterals query is reread on that lateral, so that its connection points
// follow, and the saved point becomes current among them.
int SpeichereAnschlussPkt(TDatensatz& record, int leitungId);
// The junction takes the position pos (0 to 15).
int SpeichereStutzen(TDatensatz& record, int pos);

// Deletes; false with the text to show when refused (IDs 0 and below are
// system entries). A lateral goes alone: its connection points stay. A
// connection point is first taken out of every lateral that names it
// (IDANSCHLUSSPKT or IDAPHALTUNG becomes 0), so that no lateral is left
// pointing at a row that is gone.
bool DeleteLeitung(int id, QString* refusal = nullptr);
bool DeleteAnschlussPkt(int id, QString* refusal = nullptr);

// The entries of the junction edit window's position list, index = POS
// ("12 Uhr oben", "1 Uhr", ..., "3 Uhr  rechts", ...), translated.
QStringList StutzenLagen();

// The length of the section by sections (LANGEHALTUNG; NULL or a missing
// section count as 0).
double HaltungsLaenge(int haltungId);
// The message for a junction distance beyond the section's length:
// "Die Haltung ist nur %6.3f m lang"; empty when the distance fits.
QString StutzenEntfernungMeldung(double laenge, double entfernung);
