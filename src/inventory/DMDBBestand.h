#pragma once

#include "db/TQuery.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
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
    // The details' listeners point into the module.
    TDMBestand(const TDMBestand&) = delete;
    TDMBestand& operator=(const TDMBestand&) = delete;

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

    // Following the current records. Whenever the current record of the
    // sections query changes, the filter lines of its inlets, outlets,
    // junctions and (while LeitungFolgt) laterals are set to its ID and
    // those queries reopened; the manholes query likewise drives covers,
    // corners, weirs, gate valves, inlets and outlets of the manhole, and
    // the laterals query the connection points of the lateral. A change
    // that arrives while the details are updated is not processed inside
    // the update: it is remembered and the update repeated afterwards.
    // The Geaendert hooks let the windows follow (captions, headings).
    void DSHaltungDataChange();
    void DSSchachtDataChange();
    void DSLeitungDataChange();
    bool LeitungFolgt = false;
    std::function<void()> HaltungGeaendert;
    std::function<void()> SchachtGeaendert;
    std::function<void()> LeitungGeaendert;

    // The ID of the current section, manhole, lateral (0 without one).
    int HaltungId() const;
    int SchachtId() const;
    int LeitungId() const;

    // Locating a record in the current filter: stays on it and returns
    // true, or returns to the previous record and tells the user that the
    // record is not in the filter named by the window's filter title.
    std::function<QString()> HaltungFilterTitel;
    std::function<QString()> SchachtFilterTitel;
    bool LocateHaltung(int id);
    bool LocateSchacht(int id);
    // The manhole of the inlet (outlet) and then the inlet (outlet) itself.
    bool LocateZuAblauf(int id, bool inlet);

    // Reopens the query (when it is open), with keepPosition on the record
    // that was current, else on the first; the detail queries follow once.
    void RefreshHaltung(bool keepPosition);
    void RefreshSchacht(bool keepPosition);
    // The same, ending on the record with the ID (a new or the next
    // record); with an ID below 0 on the first record.
    static void RefreshTo(TQuery& query, int id);

    // The kind name of an object key by its first two characters ("08..."
    // -> "Haltung"); empty for an unknown kind.
    static QString GetObjectKindName(const QString& objectKey);

private:
    struct Follower {
        bool updating = false;
        bool pending = false;
    };
    // Runs update until no change is pending, never inside itself.
    static void Follow(Follower& follower, const std::function<void()>& update);
    bool Locate(TQuery& query, int id, const QString& status, const QString& missText,
                const std::function<QString()>& filterTitle);

    Follower m_haltung, m_schacht, m_leitung;
};

// The one inventory data module of the program.
TDMBestand& DMBestand();

// The sections ending (zulaufend) or starting at the manhole, as ID and
// designation, ordered by designation.
std::vector<std::pair<int, QString>> HaltungenAmSchacht(int schachtId, bool zulaufend);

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
