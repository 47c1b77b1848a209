#pragma once

#include "inventory/HaltungVerknuepfung.h"

#include <QDate>
#include <QStringList>

#include <vector>

class TDatensatz;

// Saving the section that the section edit window edits, with its links.

// The outlet and inlet the section had when the window opened (0 for a
// new one) and the ones chosen now.
struct THaltungEnden {
    int ablaufAlt = 0;
    int ablauf = 0;
    int zulaufAlt = 0;
    int zulauf = 0;
};

// Writes the section record with IDABL and IDZUL as chosen, moves both
// links (the chosen outlet and inlet take the section, the old ones are
// freed) and writes the outlet and inlet records that were edited. Both
// new partners are checked before anything is written. A new section gets
// the next free ID. Returns the section's ID.
int HaltungSpeichern(TDatensatz& haltung, const THaltungEnden& enden, std::vector<TDatensatz>& zuAblaeufe);

// The warranty period in whole days from the construction date to the
// chosen end; false when the end lies before the construction date.
bool GewaehrleistungTage(const QDate& baujahr, const QDate& ende, int& tage);
