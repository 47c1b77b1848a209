#pragma once

#include <QList>
#include <QString>

// The rating definitions (ZB) and their rating lists (ZBLISTE). Every
// statement runs on "DB" and raises AppError on a database error.

// A new rating definition made by hand (import group 2), created now by
// the user; art is the method (1 "Gruppen", 2 "ATV", 3 "ISYBAU"). Returns
// its ID.
int ZBAnlegen(const QString& name, int art, const QString& erstelltVon);
// The definition given by its ID or its name (without regard to case);
// -1 when there is none.
int ZBSuchen(const QString& definition);

// One entry for the run of the report (import group 2). The same run may
// stand in the list more than once.
void ZBListeZufuegen(int idZB, int idBericht, int idBefahrung);
// One entry for every run of the report, in capture order; returns how
// many.
int ZBListeBerichtZufuegen(int idZB, int idBericht);
// "DELETE FROM ZBListe where ID = " + the entry.
void ZBListeEintragLoeschen(int idEintrag);
// Every entry of the definition.
void ZBListeLeeren(int idZB);
