#pragma once

#include "db/TQuery.h"

#include <QString>

#include <functional>
#include <vector>

class GridView;

// The inspection data module: the browse queries of reports, runs and
// observations and of their staged copies, with the check report. The
// queries are chained: report -> runs -> observations and staged report
// -> staged runs -> staged observations. When the current row of a master
// changes, the filter line of its detail is set to the master's ID (a
// missing ID counts as 0) and the detail reopened; while a level is being
// refreshed, further changes of that level are ignored (its re-entrancy
// counter is above 0). Every query keeps the browse layout: "WHERE" alone
// on a line and the filter line ending in "AND" after it, "ORDER BY" alone
// and the order line after it.
class TDMBefahrung {
public:
    TDMBefahrung();
    TDMBefahrung(const TDMBefahrung&) = delete;
    TDMBefahrung& operator=(const TDMBefahrung&) = delete;

    TQuery QryTVBericht;    // with AUFTRAGGEBER, AUFTRAGNEHMER, IMPORTGRUPPE
    TQuery QryTVBefahrung;  // with ABSCHACHT, ZUSCHACHT, HALTUNG and the texts of direction and cleaning
    TQuery QryTVEreignis;   // with the code (KURZELBER as shown for the run) and its long text
    TQuery QryZWBericht;
    TQuery QryZWBefahrung;
    TQuery QryZWEreignis;
    TQuery QryZWTVFehler;   // in NR order

    std::vector<TQuery*> Queries();

    // The chain; called by the masters' listeners.
    void DSTVBerichtDataChange();
    void DSTVBefahrungDataChange();
    void DSTVEreignisDataChange();
    void DSZWBerichtDataChange();
    void DSZWBefahrungDataChange();
    int BerichtRefreshing = 0;
    int BefahrungRefreshing = 0;
    int ZWBerichtRefreshing = 0;
    int ZWBefahrungRefreshing = 0;

    // Told after the step: the photo viewer follows the observation; the
    // staged run and observation windows take their captions.
    std::function<void()> TVEreignisGeaendert;
    std::function<void()> ZWCaptionsGeaendert;
    // "ZW Befahrung aus: " + report + " Ab: " + start + " Zu: " + end and
    // "ZW Ereignis aus: " + " Ab: " + start + " Zu: " + end of the current
    // staged run.
    QString ZWBefahrungCaption;
    QString ZWEreignisCaption;

    // The runs query for the report's object kind (0 sections and manholes,
    // 1 laterals and connection points), restricted to the report.
    static QStringList BefahrungSql(int befArt, int berichtId);

    // The ID of the current row; 0 without one.
    int TVBerichtId() const;
    int TVBefahrungId() const;
    int TVEreignisId() const;
    int ZWBerichtId() const;
    int ZWBefahrungId() const;
    // The object kind of the current report (0 without one).
    int TVBerichtBefArt() const;

    // Moves the browse query to the row with the ID, a run or observation
    // after its report (run) first. A row outside the current filter leaves
    // the query where it was, says so and returns false.
    bool LocateZWBericht(int id);
    bool LocateTVBericht(int id);
    bool LocateTVBefahrung(int id);
    bool LocateTVEreignis(int id);

    // Reopens the browse query when it is open, keeping the grid's column
    // and, with keepRow, the current row.
    void RefreshBerichtBrowse(bool keepRow, GridView* grid = nullptr);
    void RefreshBefahrBrowse(bool keepRow, GridView* grid = nullptr);
    void RefreshEreigBrowse(bool keepRow, GridView* grid = nullptr);
    void RefreshZWBerichtBrowse(bool keepRow, GridView* grid = nullptr);

    // The current staged report with its staged runs, observations and
    // check report lines, after the question. All four deletes succeed
    // together or none takes effect; the outcome is told either way. False
    // when nothing was deleted.
    bool DeleteZWBericht();

private:
    bool Locate(TQuery& query, int id, const QString& status, const QString& missText);
};

// The one inspection data module of the program.
TDMBefahrung& DMBefahrung();

// The cascading deletes: each runs its statements in one transaction, so
// that a failing statement leaves every row in place; it raises AppError
// with the engine's message then.
// A report with its observations and runs.
void DeleteTVBerichtRows(int berichtId);
// A run with its observations.
void DeleteTVBefahrungRows(int befahrungId);
// A staged report with its check report lines, staged observations and runs.
void DeleteZWBerichtRows(int berichtId);
// A staged run with its staged observations.
void DeleteZWBefahrungRows(int befahrungId);

// The reports (final or staged) with their runs and the number of
// observations of each run, as lines for the command-line tool: a report
// "ID<TAB>name<TAB>date<TAB>runs", each of its runs after it
// "<TAB>ID<TAB>section<TAB>from<TAB>to<TAB>in|gegen<TAB>observations", in
// the order of report name and capture number.
QStringList BerichtUebersicht(bool staged);
