#pragma once

#include <QString>

class TDatensatz;

// The designation of a manhole (SCHACHT.BEZEICH), a section
// (HALTUNG.BEZEICH) or a lateral (LEITUNG.NAME) before its record is
// written. Imports and the import check find a manhole, section or lateral
// by its designation, so it must not be empty and should be unique.
enum class BestandArt { Schacht, Haltung, Leitung };

// The column that holds the designation.
QString BezeichnungsSpalte(BestandArt art);

enum class BezeichnungsPruefung {
    Ok,
    Leer,      // refused: the message is LeereBezeichnung
    Abgelehnt, // the user did not want a second record of that designation
};

// Checks the designation of the record (of the table of art) as it is
// about to be written. An empty one is refused. A new record, or one whose
// designation was changed, whose designation another row of the table
// already has asks "Es gibt bereits ... Trotzdem speichern ?" first.
BezeichnungsPruefung BezeichnungPruefen(BestandArt art, const TDatensatz& record);

// "Bitte geben Sie eine Bezeichnung für den Schacht ein." (die Haltung,
// die Leitung).
QString LeereBezeichnung(BestandArt art);
