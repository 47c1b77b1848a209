#pragma once

class TQuery;

// "Integrität prüfen/herstellen" → "Zu/Abläufe": every section of the
// sections query that has no inlet (outlet) gets a new one at its lower
// (upper) manhole, placed on that manhole's first cover and shaped like the
// section, and is linked to it. Sections without a lower (upper) manhole
// are left alone. Runs inside one batch with progress and rereads the
// query on its record; returns the number of inlets and outlets created.
// A database error ends the repair and is raised.
int RepairInletsOutlets(TQuery& haltungen);
