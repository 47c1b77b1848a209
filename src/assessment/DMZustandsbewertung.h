#pragma once

#include "db/TQuery.h"

#include <vector>

// The queries of the rating windows: the rating definitions with their
// list and report, the weighting groups with their value rows and ranges,
// the extent ranges and the class ranges. The list and the report follow
// the current definition ("ZBL.IDZB = ", "ZBR.IDZB = "), the value rows
// the current group ("ZB2.IDGruppe1 = "), the ranges the current value row
// ("ZB3.IDGruppe2 = "); every query keeps the browse layout.
class TDMZustandsbewertung {
public:
    TDMZustandsbewertung();
    TDMZustandsbewertung(const TDMZustandsbewertung&) = delete;
    TDMZustandsbewertung& operator=(const TDMZustandsbewertung&) = delete;

    TQuery QryZB;           // with ARTCALC, the method as text
    TQuery QryZBListe;      // with the section, direction, street and the run's results
    TQuery QryZBReport;
    TQuery QryZBGruppe1;
    TQuery QryZBGruppe2;
    TQuery QryZBGruppe3;
    TQuery QryZBA2Gruppe;
    TQuery QryZBSchadenPunkte; // with ZBARTCALC
    TQuery QryZBZustandPunkte; // with ZBARTCALC

    std::vector<TQuery*> Queries();

    // The ID of the current row; 0 without one.
    int ZBId() const;
    int Gruppe1Id() const;
    int Gruppe2Id() const;
    // The name of the current rating definition.
    QString ZBName() const;

    void DSZBDataChange();
    void DSZBGruppe1DataChange();
    void DSZBGruppe2DataChange();
};

TDMZustandsbewertung& DMZustandsbewertung();
