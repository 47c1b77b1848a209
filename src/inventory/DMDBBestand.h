#pragma once

#include "db/TQuery.h"

#include <QString>

#include <vector>

// The inventory data module: the browse queries of sections and manholes
// and the detail queries of inlets, outlets, covers, outline points,
// weirs, gate valves, junctions, laterals and connection points. Every
// query is kept in the browse layout: "SELECT", the column lines, an empty
// line, "FROM", the tables with their aliases, an empty line, "WHERE", the
// filter line (ending in "AND"), the join lines, and where there is an
// order an empty line, "ORDER BY" and the order line. The windows replace
// the filter and the order line; detail queries start on parent 0.
class TDMBestand {
public:
    TDMBestand();

    TQuery QryHaltung;
    TQuery QrySchacht;
    TQuery QryZulauf;        // inlets of a section: "Z.IDHALTUNG = " + ID
    TQuery QryAblauf;        // outlets of a section: "A.IDHALTUNG = " + ID
    TQuery QrySchachtZulauf; // inlets of a manhole: "SZ.IDSCHACHT = " + ID
    TQuery QrySchachtAblauf; // outlets of a manhole: "SA.IDSchacht = " + ID
    TQuery QryDeckel;
    TQuery QryEcken;
    TQuery QryWehr;
    TQuery QrySchieber;
    TQuery QryStutzen; // with the position text CALCPOS
    TQuery QryLeitung;
    TQuery QryAnschlussPkt;

    // Every browse and detail query of the module.
    std::vector<TQuery*> Queries();

    // The kind name of an object key by its first two characters ("08..."
    // -> "Haltung"); empty for an unknown kind.
    static QString GetObjectKindName(const QString& objectKey);
};

// The one inventory data module of the program.
TDMBestand& DMBestand();

// The display text of a junction position (POS 0 to 15 around the pipe,
// looking with the flow); "unbekannt" for any other value. Translated.
QString StutzenPositionText(int pos);

// "Projekt löschen" (development mode): after the question "Projektdaten
// wirklich löschen?" deletes covers, outline points, weirs, inlets and
// outlets and all manholes and sections but their rows 0, logging each
// step, and rereads the sections and manholes queries where they are
// open. Lists, import groups, laterals, junctions and inspection data stay.
// False when the question was answered no; a failing statement raises the
// error of ExecSql and ends the deletion there.
bool DeleteProjectData();
