#pragma once

#include <QString>

#include <functional>
#include <vector>

class TQuery;

// The entries of the CAD and GIS coupling that the browse windows call (the
// sections, manholes, streets and inspection windows and the tracing). The
// coupling stands above these windows, so it sets them when its windows are
// registered; until then the graphics items stay disabled.
struct TGrafikAufrufe {
    // The show-in-CAD window for the action with the query's records:
    // its current record (actions 1, 4, 8) or all of them (2, 5).
    std::function<void(int aktion, TQuery& query)> zeigeAbfrage;
    // The show-in-CAD window for sections given by ID (the tracing, action 6;
    // the streets, action 3), named by the text.
    std::function<void(int aktion, const std::vector<int>& haltungen, const QString& objekt)> zeigeIds;
    // The SICAD coupling is open; the object key is shown there.
    std::function<bool()> gisAktiv;
    std::function<void(const QString& objektSchluessel)> gisZeigen;
};

inline TGrafikAufrufe& GrafikAufrufe()
{
    static TGrafikAufrufe aufrufe;
    return aufrufe;
}

// The graphics programs of the options (index of "Grafikkopplung zu: ").
enum TGrafikProgramm { GrafikKeine = 0, GrafikMegaCAD = 1, GrafikAutoCAD = 2, GrafikSicadSD = 3, GrafikSicadSD98 = 4,
                       GrafikTrias = 5 };
