/*
 * Backs the inspection browse windows with seven queries and keeps them in step: five master
 * queries get data listeners in the constructor, and each listener re-filters its detail query
 * from the master's current ID. The report level instead rebuilds the whole runs query, because
 * its joins depend on the report's object kind. Per-level counters, raised by Refreshing for the
 * length of a step, make a re-entrant change of the same level return early. Locating walks up the
 * chain (observation, run, report) so each detail is filtered before it is searched. The free
 * functions delete whole report or run trees in one transaction each, and list reports with their
 * runs as text lines.
 */
#include "inspection/DMDBBefahrung.h"

#include "base/AppError.h"
#include "base/Messages.h"
#include "db/AtomicTransaction.h"
#include "db/SqlFunctions.h"
#include "inspection/BefahrungTexte.h"

namespace {

const QString DB = QStringLiteral("DB");

// Turns the literal lines into a QStringList one entry per line, so that the layout lines
// ("WHERE", "ORDER BY") stay single entries that OrderLine and the filter code can find.
QStringList Lines(std::initializer_list<const char*> lines)
{
    QStringList result;
    for (const char* l : lines)
        result << QString::fromUtf8(l);
    return result;
}

// Yields 0 for a closed or empty query, an unknown field or a NULL value, so callers can pass the
// result straight into SQL and a missing master filters its detail to nothing.
int CurrentInt(const TQuery& query, const char* field)
{
    const QString name = QString::fromLatin1(field);
    if (!query.Active() || query.IsEmpty() || !query.HasField(name) || query.FieldByName(name).IsNull())
        return 0;
    return int(query.FieldByName(name).AsInteger());
}

QString CurrentText(const TQuery& query, const char* field)
{
    const QString name = QString::fromLatin1(field);
    if (!query.Active() || query.IsEmpty() || !query.HasField(name))
        return QString();
    return query.FieldByName(name).AsString().trimmed();
}

// The line after "ORDER BY", empty when there is none.
QString OrderLine(const TQuery& query)
{
    // Stops one short of the end so that SQL[i + 1] always exists; an "ORDER BY" on the last line
    // gives an empty result.
    for (int i = 0; i + 1 < query.SQL.size(); ++i) {
        if (query.SQL[i].trimmed().compare(QLatin1String("ORDER BY"), Qt::CaseInsensitive) == 0)
            return query.SQL[i + 1];
    }
    return QString();
}

// Raises the counter of a level for the scope; the level is refreshed only
// when it was not being refreshed already.
class Refreshing {
public:
    explicit Refreshing(int& counter) : m_counter(counter) { ++m_counter; }
    ~Refreshing() { --m_counter; }
    Refreshing(const Refreshing&) = delete;
    Refreshing& operator=(const Refreshing&) = delete;

private:
    // Holds a reference, so a Refreshing must not outlive its counter; here the counters are
    // members of the module and each Refreshing is a local of one step.
    int& m_counter;
};

void FilterOn(TQuery& detail, const QString& condition, int id)
{
    // For id 17 and "TVEr.IDBefahrung = " the line passed is "TVEr.IDBefahrung = 17 AND" plus a
    // newline, matching the filter line the queries start with.
    SetWhere(detail, condition + QString::number(id) + QStringLiteral(" AND\n"), true);
}

// Reopens an open query; with keepRow on the row that was current, also
// without a grid.
void Reopen(TQuery& query, bool keepRow, GridView* grid)
{
    if (!query.Active())
        return;
    // The ID is read before the refresh because the refresh may move the cursor; it is used only
    // on the grid-less path below.
    const int id = CurrentInt(query, "ID");
    RefreshQuery(grid, query, keepRow);
    // With a grid the row is left to RefreshQuery; without one the row is found again by ID, and a
    // vanished row just leaves the cursor where the reopen put it.
    if (!grid && keepRow && query.Active())
        query.Locate(QStringLiteral("ID"), id);
}

void RunAtomically(const QStringList& statements)
{
    // Commit is reached only after every statement has run; an exception from ExecSql leaves
    // through the destructor of the transaction without it.
    AtomicTransaction transaction(DB);
    for (const QString& statement : statements)
        ExecSql(DB, statement);
    transaction.Commit();
}

} // namespace

TDMBefahrung::TDMBefahrung()
{
    // Each query is written in the browse layout, and its detail filters start at ID 0, so a
    // detail shows nothing until its master's listener sets the real ID.
    QryTVBericht.SQL = Lines({"SELECT", "TVBER.*,", "AG.NAME AS AUFTRAGGEBER,", "AN.NAME AS AUFTRAGNEHMER,",
                              "IMP.NAME AS IMPORTGRUPPE", "", "FROM", "TVBERICHT TVBER",
                              "LEFT JOIN ADRESSEN AG ON TVBER.IDAUFTRAGGEBER = AG.ID",
                              "LEFT JOIN ADRESSEN AN ON TVBER.IDAUFTRAGNEHMER = AN.ID",
                              "LEFT JOIN IMPGRUPPE IMP ON TVBER.IDIMPGRUPPE = IMP.ID", "", "WHERE", "TVBER.ID >= 0 AND",
                              "TVBER.ID IS NOT NULL", "", "ORDER BY", "TVBER.NAME ASCENDING"});
    QryTVBefahrung.SQL = BefahrungSql(0, 0);
    // KURZELBER picks the code as seen in the run's direction: KURZEL for a run with BEFRICHTUNG
    // 'I' (any case), KURZELGEGEN for anything else.
    QryTVEreignis.SQL = Lines({"SELECT",
                               "CASE WHEN UPPER(TVBef.BEFRICHTUNG) = 'I' THEN K.KURZEL ELSE K.KURZELGEGEN END AS "
                               "KURZELBER,",
                               "TVEr.*,", "K.KURZEL,", "K.LANGTEXT,", "K.A21FORMAT,", "K.A21EINH,", "K.A22EINH", "",
                               "FROM",
                               "TVEREIGNIS TVEr", "LEFT JOIN KURZEL K ON TVEr.IDKURZEL = K.ID",
                               "LEFT JOIN TVBEFAHRUNG TVBef ON TVEr.IDBEFAHRUNG = TVBef.ID", "", "WHERE",
                               "TVEr.IDBefahrung = 0 AND", "TVEr.ID >= 0", "", "ORDER BY", "TVEr.ENTF_SCHO ASCENDING"});
    QryZWBericht.SQL = Lines({"SELECT", "ZWBER.*,", "IMP.NAME AS IMPORTGRUPPE", "", "FROM", "ZWBERICHT ZWBER",
                              "LEFT JOIN IMPGRUPPE IMP ON ZWBER.IDIMPGRUPPE = IMP.ID", "", "WHERE", "ZWBER.ID >= 0 AND",
                              "ZWBER.ID IS NOT NULL", "", "ORDER BY", "ZWBER.NAME ASCENDING"});
    QryZWBefahrung.SQL = Lines({"SELECT", "ZWBef.*,",
                                "CASE WHEN UPPER(ZWBef.BEFRICHTUNG) = 'I' THEN 'in' ELSE 'gegen' END AS "
                                "BEFRICHTUNGCALC",
                                "", "FROM", "ZWBEFAHRUNG ZWBef", "", "WHERE", "ZWBef.IDBericht = 0 AND",
                                "ZWBef.ID >= 0", "", "ORDER BY", "ZWBef.ERFASSNR ASCENDING"});
    QryZWEreignis.SQL = Lines({"SELECT", "ZWEr.*", "", "FROM", "ZWEREIGNIS ZWEr", "", "WHERE",
                               "ZWEr.IDBefahrung = 0 AND", "ZWEr.ID >= 0", "", "ORDER BY", "ZWEr.EOSVID ASCENDING"});
    QryZWTVFehler.SQL = Lines({"SELECT", "ZWF.*", "", "FROM", "ZWTVFEHLER ZWF", "", "WHERE", "ZWF.ID >= 0 AND",
                               "ZWF.ID IS NOT NULL", "", "ORDER BY", "ZWF.NR"});

    // The listener fires its update only while the master is open, so data events of a closed
    // master do not re-filter its detail; capturing master by reference is fine because every
    // master is a member of this module.
    auto follow = [this](TQuery& master, void (TDMBefahrung::*update)()) {
        master.AddDataListener([this, &master, update](TQuery::DataEvent) {
            if (master.Active())
                (this->*update)();
        });
    };
    follow(QryTVBericht, &TDMBefahrung::DSTVBerichtDataChange);
    follow(QryTVBefahrung, &TDMBefahrung::DSTVBefahrungDataChange);
    follow(QryTVEreignis, &TDMBefahrung::DSTVEreignisDataChange);
    follow(QryZWBericht, &TDMBefahrung::DSZWBerichtDataChange);
    follow(QryZWBefahrung, &TDMBefahrung::DSZWBefahrungDataChange);
}

QStringList TDMBefahrung::BefahrungSql(int befArt, int berichtId)
{
    // Laterals run between their connection points; sections between
    // their manholes.
    const bool leitung = befArt == 1;
    // Any befArt other than 1 takes the section tables; e.g. befArt 1 with report 42 joins
    // ANSCHLUSSPKT twice and LEITUNG and filters "TVBef.IDBericht = 42 AND".
    const QString point = leitung ? QStringLiteral("ANSCHLUSSPKT") : QStringLiteral("SCHACHT");
    const QString name = leitung ? QStringLiteral("NAME") : QStringLiteral("BEZEICH");
    const QString pipe = leitung ? QStringLiteral("LEITUNG") : QStringLiteral("HALTUNG");
    // The grid shows the names where the references stand.
    return QStringList{QStringLiteral("SELECT"),
                       QStringLiteral("TVBef.*,"),
                       QStringLiteral("H.") + name + QStringLiteral(" AS HALTUNG,"),
                       QStringLiteral("SO.") + name + QStringLiteral(" AS ABSCHACHT,"),
                       QStringLiteral("SU.") + name + QStringLiteral(" AS ZUSCHACHT,"),
                       QStringLiteral("CASE WHEN UPPER(TVBef.BEFRICHTUNG) = 'I' THEN 'in' ELSE 'gegen' END AS "
                                      "BEFRICHTUNGCALC,"),
                       QStringLiteral("CASE WHEN UPPER(TVBef.GEREINIGT) = 'J' THEN 'Ja' ELSE 'Nein' END AS "
                                      "GEREINIGTCALC"),
                       QString(),
                       QStringLiteral("FROM"),
                       QStringLiteral("TVBEFAHRUNG TVBef"),
                       QStringLiteral("LEFT JOIN ") + point + QStringLiteral(" SO ON TVBef.IDSCHO = SO.ID"),
                       QStringLiteral("LEFT JOIN ") + point + QStringLiteral(" SU ON TVBef.IDSCHU = SU.ID"),
                       QStringLiteral("LEFT JOIN ") + pipe + QStringLiteral(" H ON TVBef.IDHALTUNG = H.ID"),
                       QString(),
                       QStringLiteral("WHERE"),
                       QStringLiteral("TVBef.IDBericht = ") + QString::number(berichtId) + QStringLiteral(" AND"),
                       QStringLiteral("TVBef.ID >= 0"),
                       QString(),
                       QStringLiteral("ORDER BY"),
                       QStringLiteral("HALTUNG ASCENDING")};
}

// The seven browse queries in chain order, TV first, then the staged ones and the check report.
std::vector<TQuery*> TDMBefahrung::Queries()
{
    return {&QryTVBericht, &QryTVBefahrung, &QryTVEreignis, &QryZWBericht,
            &QryZWBefahrung, &QryZWEreignis, &QryZWTVFehler};
}

int TDMBefahrung::TVBerichtId() const { return CurrentInt(QryTVBericht, "ID"); }
int TDMBefahrung::TVBefahrungId() const { return CurrentInt(QryTVBefahrung, "ID"); }
int TDMBefahrung::TVEreignisId() const { return CurrentInt(QryTVEreignis, "ID"); }
int TDMBefahrung::ZWBerichtId() const { return CurrentInt(QryZWBericht, "ID"); }
int TDMBefahrung::ZWBefahrungId() const { return CurrentInt(QryZWBefahrung, "ID"); }
int TDMBefahrung::TVBerichtBefArt() const { return CurrentInt(QryTVBericht, "BEFART"); }

// The runs query is rebuilt rather than just re-filtered because the joined tables differ by the
// report's BEFART.
void TDMBefahrung::DSTVBerichtDataChange()
{
    if (BerichtRefreshing > 0)
        return;
    const Refreshing refreshing(BerichtRefreshing);
    ShowStatus(Translate(QStringLiteral("Aktualisiere Befahrungen zum Bericht ...")), 3);
    // The order line is read before the rebuild because BefahrungSql always ends in "HALTUNG
    // ASCENDING", and the window may have set another order; it is put back as the last line,
    // where BefahrungSql puts its order line.
    const QString order = OrderLine(QryTVBefahrung);
    QryTVBefahrung.Close();
    QryTVBefahrung.SQL = BefahrungSql(TVBerichtBefArt(), TVBerichtId());
    // The window's sort order stays.
    if (!order.isEmpty())
        QryTVBefahrung.SQL.last() = order;
    QryTVBefahrung.Open();
    ShowStatus(QString(), 0);
}

void TDMBefahrung::DSTVBefahrungDataChange()
{
    if (BefahrungRefreshing > 0)
        return;
    const Refreshing refreshing(BefahrungRefreshing);
    ShowStatus(Translate(QStringLiteral("Aktualisiere Ereignisse zu Befahrungen ...")), 3);
    // A missing run gives ID 0, which matches no observations.
    FilterOn(QryTVEreignis, QStringLiteral("TVEr.IDBefahrung = "), TVBefahrungId());
    ShowStatus(QString(), 0);
}

void TDMBefahrung::DSTVEreignisDataChange()
{
    // Observations have no detail level; the only reaction is the optional callback, unset when no
    // viewer is open.
    if (TVEreignisGeaendert)
        TVEreignisGeaendert();
}

void TDMBefahrung::DSZWBerichtDataChange()
{
    if (ZWBerichtRefreshing > 0)
        return;
    const Refreshing refreshing(ZWBerichtRefreshing);
    ShowStatus(Translate(QStringLiteral("Aktualisiere Befahrungen zum Bericht ...")), 3);
    FilterOn(QryZWBefahrung, QStringLiteral("ZWBef.IDBericht = "), ZWBerichtId());
    ShowStatus(QString(), 0);
}

void TDMBefahrung::DSZWBefahrungDataChange()
{
    if (ZWBefahrungRefreshing > 0)
        return;
    const Refreshing refreshing(ZWBefahrungRefreshing);
    ShowStatus(Translate(QStringLiteral("Aktualisiere Befahrungsereignisse zur Befahrung ...")), 3);
    FilterOn(QryZWEreignis, QStringLiteral("ZWEr.IDBefahrung = "), ZWBefahrungId());
    // For report "R1", SCHACHTBEZ "S1" and SCHACHTUNT "S2" this gives "ZW Befahrung aus: R1 Ab: S1
    // Zu: S2" and "ZW Ereignis aus:  Ab: S1 Zu: S2"; the captions are set before the callback so
    // the windows read the new text.
    const QString route = QStringLiteral(" Ab: ") + CurrentText(QryZWBefahrung, "SCHACHTBEZ") +
                          QStringLiteral(" Zu: ") + CurrentText(QryZWBefahrung, "SCHACHTUNT");
    ZWBefahrungCaption = QStringLiteral("ZW Befahrung aus: ") + CurrentText(QryZWBericht, "NAME") + route;
    ZWEreignisCaption = QStringLiteral("ZW Ereignis aus: ") + route;
    if (ZWCaptionsGeaendert)
        ZWCaptionsGeaendert();
    ShowStatus(QString(), 0);
}

bool TDMBefahrung::Locate(TQuery& query, int id, const QString& status, const QString& missText)
{
    ShowStatus(Translate(status), 3);
    bool found = false;
    {
        // The guard lives only in this block, so it ends before the status is cleared and the miss
        // is reported; a closed query counts as not found without a search.
        const TControlsDisabled detached(query);
        found = query.Active() && query.Locate(QStringLiteral("ID"), id);
    }
    ShowStatus(QString(), 0);
    if (!found)
        ShowInfo(Translate(missText));
    return found;
}

bool TDMBefahrung::LocateZWBericht(int id)
{
    return Locate(QryZWBericht, id, QStringLiteral("Suche Bericht ..."),
                  QStringLiteral("Der Bericht ist nicht in diesem Filter enthalten."));
}

bool TDMBefahrung::LocateTVBericht(int id)
{
    return Locate(QryTVBericht, id, QStringLiteral("Suche Bericht ..."),
                  QStringLiteral("Dieser Bericht ist nicht in diesem Filter enthalten."));
}

bool TDMBefahrung::LocateTVBefahrung(int id)
{
    int bericht = 0;
    // The run's report is looked up first because the runs query holds only the runs of the
    // current report; bericht starts at 0 so the report locate has a defined ID to try.
    GetInt(DB, QStringLiteral("SELECT IDBERICHT FROM TVBEFAHRUNG WHERE ID=") + QString::number(id),
           QStringLiteral("IDBERICHT"), bericht);
    if (!LocateTVBericht(bericht))
        return false;
    return Locate(QryTVBefahrung, id, QStringLiteral("Suche Befahrung ..."),
                  QStringLiteral("Die Befahrung ist nicht in diesem Filter enthalten."));
}

bool TDMBefahrung::LocateTVEreignis(int id)
{
    int befahrung = 0;
    GetInt(DB, QStringLiteral("SELECT IDBEFAHRUNG FROM TVEREIGNIS WHERE ID=") + QString::number(id),
           QStringLiteral("IDBEFAHRUNG"), befahrung);
    // Three levels deep: the observation's run is located, which in turn locates its report,
    // before the observation is searched among the run's observations.
    if (!LocateTVBefahrung(befahrung))
        return false;
    return Locate(QryTVEreignis, id, QStringLiteral("Suche Ereignis ..."),
                  QStringLiteral("Das Befahrungsereignis ist nicht in diesem Filter enthalten."));
}

void TDMBefahrung::RefreshBerichtBrowse(bool keepRow, GridView* grid) { Reopen(QryTVBericht, keepRow, grid); }

void TDMBefahrung::RefreshBefahrBrowse(bool keepRow, GridView* grid) { Reopen(QryTVBefahrung, keepRow, grid); }

void TDMBefahrung::RefreshEreigBrowse(bool keepRow, GridView* grid) { Reopen(QryTVEreignis, keepRow, grid); }

void TDMBefahrung::RefreshZWBerichtBrowse(bool keepRow, GridView* grid) { Reopen(QryZWBericht, keepRow, grid); }

bool TDMBefahrung::DeleteZWBericht()
{
    // Nothing to delete on a closed or empty staged report query; no question is asked then.
    if (!QryZWBericht.Active() || QryZWBericht.IsEmpty())
        return false;
    const int id = ZWBerichtId();
    // The report's trimmed name replaces each "%s" in the translated question.
    const QString question =
        Translate(QStringLiteral("Nun wird aus der Zwischenablage der Bericht \\n%s\\n, die zugehörigen Befahrungen, "
                                 "Befahrungsereignisse und Fehlerreports gelöscht.\\nSind Sie sicher ?"))
            .replace(QStringLiteral("%s"), CurrentText(QryZWBericht, "NAME"));
    if (!AskYesNo(question))
        return false;
    try {
        // One call deletes check report lines, staged observations, runs and the report together;
        // on an error the message of the engine is shown after the hint and false is returned.
        DeleteZWBerichtRows(id);
    } catch (const AppError& e) {
        ShowInfo(Translate(QStringLiteral("Fehler beim Löschen des Berichts aus der Zwischenablage.\\nEventuell "
                                          "existiert für diesen Bericht noch der Prüfreport. Löschen Sie diesen dann "
                                          "zuerst.")) +
                 QStringLiteral("\n\n") + e.message());
        return false;
    }
    ShowInfo(Translate(QStringLiteral("Bericht erfolgreich aus der Zwischenablage gelöscht.")));
    // The deleted row cannot be kept, so the report browse reopens without keepRow; the check
    // report query is reopened keeping its row, since its lines of this report are gone too.
    RefreshZWBerichtBrowse(false);
    Reopen(QryZWTVFehler, true, nullptr);
    return true;
}

TDMBefahrung& DMBefahrung()
{
    // Created on first call and shared by every caller for the rest of the program.
    static TDMBefahrung module;
    return module;
}

void DeleteTVBerichtRows(int berichtId)
{
    const QString id = QString::number(berichtId);
    // Children go before their parents: observations, then runs, then the report.
    RunAtomically({QStringLiteral("DELETE FROM TVEreignis where IDBERICHT = ") + id,
                   QStringLiteral("DELETE FROM TVBefahrung where IDBERICHT = ") + id,
                   QStringLiteral("DELETE FROM TVBericht where ID = ") + id});
}

void DeleteTVBefahrungRows(int befahrungId)
{
    const QString id = QString::number(befahrungId);
    RunAtomically({QStringLiteral("DELETE FROM TVEreignis where IDBEFAHRUNG = ") + id,
                   QStringLiteral("DELETE FROM TVBefahrung where ID = ") + id});
}

void DeleteZWBerichtRows(int berichtId)
{
    const QString id = QString::number(berichtId);
    // Check report lines are matched on IDZWBERICHT, the other staged tables on IDBERICHT, deleted
    // before the report row itself.
    RunAtomically({QStringLiteral("DELETE FROM ZWTVFehler where IDZWBERICHT = ") + id,
                   QStringLiteral("DELETE FROM ZWEreignis where IDBERICHT = ") + id,
                   QStringLiteral("DELETE FROM ZWBefahrung where IDBERICHT = ") + id,
                   QStringLiteral("DELETE FROM ZWBericht where ID = ") + id});
}

void DeleteZWBefahrungRows(int befahrungId)
{
    const QString id = QString::number(befahrungId);
    RunAtomically({QStringLiteral("DELETE FROM ZWEreignis where IDBEFAHRUNG = ") + id,
                   QStringLiteral("DELETE FROM ZWBefahrung where ID = ") + id});
}

QStringList BerichtUebersicht(bool staged)
{
    const QString berichte = staged ? QStringLiteral("ZWBERICHT") : QStringLiteral("TVBERICHT");
    const QString befahrungen = staged ? QStringLiteral("ZWBEFAHRUNG") : QStringLiteral("TVBEFAHRUNG");
    const QString ereignisse = staged ? QStringLiteral("ZWEREIGNIS") : QStringLiteral("TVEREIGNIS");
    // Staged runs carry the names as read; final runs name their rows.
    const QString namen = staged ? QStringLiteral("B.HBEZAUSDATEI, B.SCHACHTBEZ, B.SCHACHTUNT")
                                 : QStringLiteral("COALESCE(H.BEZEICH, L.NAME), COALESCE(SO.BEZEICH, APO.NAME), "
                                                  "COALESCE(SU.BEZEICH, APU.NAME)");
    // Each join is conditioned on the run's BEFART, so per row either the section and manhole
    // joins or the lateral and connection point joins can match, and COALESCE in namen takes
    // whichever name was found.
    const QString joins =
        staged ? QString()
               : QStringLiteral(" LEFT JOIN HALTUNG H ON B.BEFART <> 1 AND H.ID = B.IDHALTUNG"
                                " LEFT JOIN LEITUNG L ON B.BEFART = 1 AND L.ID = B.IDHALTUNG"
                                " LEFT JOIN SCHACHT SO ON B.BEFART <> 1 AND SO.ID = B.IDSCHO"
                                " LEFT JOIN SCHACHT SU ON B.BEFART <> 1 AND SU.ID = B.IDSCHU"
                                " LEFT JOIN ANSCHLUSSPKT APO ON B.BEFART = 1 AND APO.ID = B.IDSCHO"
                                " LEFT JOIN ANSCHLUSSPKT APU ON B.BEFART = 1 AND APU.ID = B.IDSCHU");
    TQuery reports(DB);
    // The run count is a correlated subquery, so a report without runs still appears with 0.
    reports.SetSqlText(QStringLiteral("SELECT R.ID, R.NAME, R.DATUM, (SELECT COUNT(*) FROM ") + befahrungen +
                       QStringLiteral(" B WHERE B.IDBERICHT = R.ID) FROM ") + berichte +
                       QStringLiteral(" R ORDER BY R.NAME, R.ID"));
    reports.Open();
    TQuery runs(DB);
    // The runs query is parameterised by report ID and opened once per report; columns are ID,
    // three names, BEFRICHTUNG and the observation count.
    runs.SetSqlText(QStringLiteral("SELECT B.ID, ") + namen + QStringLiteral(", B.BEFRICHTUNG, (SELECT COUNT(*) FROM ") +
                    ereignisse + QStringLiteral(" E WHERE E.IDBEFAHRUNG = B.ID) FROM ") + befahrungen +
                    QStringLiteral(" B") + joins + QStringLiteral(" WHERE B.IDBERICHT = ? ORDER BY B.ERFASSNR, B.ID"));
    QStringList lines;
    const auto text = [](const TQuery& q, int i) { return q.Fields(i).AsString().trimmed(); };
    for (; !reports.Eof(); reports.Next()) {
        // The date is cut to its first 10 characters.
        lines << QStringList{text(reports, 0), text(reports, 1), text(reports, 2).left(10), text(reports, 3)}.join(
            QLatin1Char('\t'));
        runs.SetParams({reports.Fields(0).AsInteger()});
        runs.Open();
        for (; !runs.Eof(); runs.Next())
            lines << QLatin1Char('\t') + QStringList{text(runs, 0), text(runs, 1), text(runs, 2), text(runs, 3),
                                                     BefRichtungCalc(text(runs, 4)), text(runs, 5)}
                                             .join(QLatin1Char('\t'));
        // Closed before the next report so the next SetParams and Open start from a fresh run
        // list.
        runs.Close();
    }
    return lines;
}
