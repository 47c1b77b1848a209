/*
 * Writes the demo rows of the water network, a cleaning plan and a discharging company into "DB".
 * The source, pump, house line and discharger rows are written by plain SQL with fixed IDs. Nodes,
 * pipelines and support points go through DMWasser's insert operations, which draw each ID as the
 * table's largest + 1. The order therefore matters: when the tables start empty, the nodes get the
 * IDs 1, 2 and 3 and the pipelines 1 and 2. These are the IDs that the pump row, the pipelines'
 * IDKNOTEN1/2 values and the support points' IDW2_LEITUNG values refer to.
 */
#include "modules/ModulDemo.h"

#include "db/SqlFunctions.h"
#include "db/TQuery.h"
#include "modules/DMPlan.h"
#include "modules/DMWasser.h"

#include <QDate>

namespace {

// The statements are read as UTF-8 because their literals contain umlauts.
void Sql(const char* statement) { ExecSql(QStringLiteral("DB"), QString::fromUtf8(statement)); }

} // namespace

void InsertModulDemo()
{
    Sql("INSERT INTO W2_QUELLE (ID, NAME, IDTYP, IDIMPGRUPPE, GKR, GKH, BAUJAHR) "
        "VALUES (1, 'Wasserwerk Nord', 2, 2, 2566100, 5640420, 1978)");
    TDMWasser& w = DMWasser();
    const char* knoten[][3] = {{"K1", "2566110", "5640400"}, {"K2", "2566180", "5640395"}, {"K3", "2566240", "5640330"}};
    for (const auto& k : knoten) {
        // The values follow TW2Knoten's field order: NAME, GKR and GKH from the table row, GKHOEHE
        // "101.5", then ANMERKUNG, ID, IDGKHER and IDHOEHEHER empty, and IDIMPGRUPPE and IDTYP
        // both "2".
        TW2Knoten r{QString::fromUtf8(k[0]), QString::fromUtf8(k[1]), QString::fromUtf8(k[2]), QStringLiteral("101.5"),
                    QString(), QString(), QString(), QString(), QStringLiteral("2"), QStringLiteral("2")};
        // Because keepId is false, the drawn ID is written back into r. The result is not checked;
        // a failing statement raises AppError out of this function.
        w.InsertW2Knoten(false, r);
    }
    Sql("INSERT INTO W2_PUMPE (ID, NAME, IDW2_QUELLE, IDKNOTENEIN, IDKNOTENAUS, IDTYP, IDIMPGRUPPE) "
        "VALUES (1, 'Förderpumpe 1', 1, 1, 2, 2, 2)");
    const char* leitungen[][5] = {{"WL Hauptstraße", "150", "1", "2", "1.4"}, {"WL Lindenweg", "100", "2", "3", "1.2"}};
    for (const auto& l : leitungen) {
        TW2Leitung r;
        r.NAME = QString::fromUtf8(l[0]);
        r.DIMENSION = QString::fromUtf8(l[1]);
        r.IDKNOTEN1 = QString::fromUtf8(l[2]);
        r.IDKNOTEN2 = QString::fromUtf8(l[3]);
        r.VERLEGETIEFE = QString::fromUtf8(l[4]);
        r.VERLEGEDATUM = QStringLiteral("12.06.1996");
        r.IDW2_QUELLE = QStringLiteral("1");
        r.IDTYP = QStringLiteral("2");
        r.IDIMPGRUPPE = QStringLiteral("2");
        w.InsertW2Leitung(false, r);
    }
    // Each row holds the pipeline ID, name, GKR, GKH and NUMMER. Pipeline 1 thus gets the points
    // numbered 1 and 2, and pipeline 2 gets one point numbered 1.
    const char* punkte[][5] = {{"1", "H1", "2566130", "5640399", "1"}, {"1", "S1", "2566160", "5640396", "2"},
                               {"2", "H2", "2566210", "5640360", "1"}};
    for (int i = 0; i < 3; ++i) {
        TW2StzPkt p;
        p.IDW2_LEITUNG = QString::fromUtf8(punkte[i][0]);
        p.NAME = QString::fromUtf8(punkte[i][1]);
        p.GKR = QString::fromUtf8(punkte[i][2]);
        p.GKH = QString::fromUtf8(punkte[i][3]);
        p.NUMMER = QString::fromUtf8(punkte[i][4]);
        p.IDTYP = QStringLiteral("2");
        p.IDIMPGRUPPE = QStringLiteral("2");
        w.InsertW2StzPkt(false, p);
    }
    Sql("INSERT INTO W2_LEITUNGHAUS (ID, NAME, DIMENSION, IDW2_LEITUNG, IDW2_STZPKT, IDTYP, IDIMPGRUPPE) "
        "VALUES (1, 'HA Hauptstraße 12', 32, 1, 1, 2, 2)");
    Sql("INSERT INTO W2_STZPKTHAUS (ID, NUMMER, NAME, GKR, GKH, IDW2_LEITUNGHAUS, IDTYP, IDIMPGRUPPE) "
        "VALUES (1, 1, 'Hauseinführung', 2566131, 5640412, 1, 2, 2)");

    Sql("INSERT INTO SPLGEBIET (ID, NAME, ANMERKUNG, IDIMPGRUPPE) VALUES (1, 'Innenstadt', 'jährlich im Frühjahr', 2)");
    // Every section with an ID above 0 gets the same cycle and last cleaning date. The plan is
    // then filled from them with today's date. The query is given its text here but is not opened.
    Sql("UPDATE HALTUNG SET SPULZYKLUS = 52, LETZTESPULUNG = '01.03.2020' WHERE ID > 0");
    TQuery haltungen;
    haltungen.SetSqlText(QStringLiteral("SELECT ID, SPULZYKLUS, LETZTESPULUNG FROM HALTUNG WHERE ID > 0 ORDER BY BEZEICH"));
    DMPlan().PlanFuellen(PlanArt::Spuelplan, haltungen, QDate::currentDate(), false);

    Sql("INSERT INTO DIINSTOFFLISTE (ID, NAME, IDIMPGRUPPE, CODE, EINHEIT, MAXKONZ1, MAXKONZ2, MAXKONZ3) "
        "VALUES (1, 'Zink', 2, 'Zn', 'mg/l', 0.1, 2, 5)");
    // The second substance sets only MAXKONZ2; the other two limits are left out of the statement.
    Sql("INSERT INTO DIINSTOFFLISTE (ID, NAME, IDIMPGRUPPE, CODE, EINHEIT, MAXKONZ2) "
        "VALUES (2, 'Nickel', 2, 'Ni', 'mg/l', 0.5)");
    Sql("INSERT INTO DIINBETRIEB (ID, NAME, BETRIEBSCODE, IDSCHACHT, IDIMPGRUPPE) "
        "VALUES (1, 'Galvanik Becker', 'B-017', 5, 2)");
    Sql("INSERT INTO DIINSTOFFE (ID, IDBETRIEB, IDSTOFFLISTE, AKTIV, IMABWASSER, DGENAB, MENGE, IDIMPGRUPPE) "
        "VALUES (1, 1, 1, 'J', 'J', '01.01.2018', 12, 2)");
    Sql("INSERT INTO DIINPRUFUNG (ID, IDBETRIEB, NAME, LABOR, DDATUM, IDIMPGRUPPE) "
        "VALUES (1, 1, 'Probe 2024-1', 'Umweltlabor Süd', '14.03.2024', 2)");
    Sql("INSERT INTO DIINPRUFSTOFFE (ID, IDPRUFUNG, IDBETRIEB, IDSTOFFLISTE, KONZENTRATION, IDIMPGRUPPE) "
        "VALUES (1, 1, 1, 1, 2.4, 2)");
    Sql("INSERT INTO DIINPRUFSTOFFE (ID, IDPRUFUNG, IDBETRIEB, IDSTOFFLISTE, KONZENTRATION, IDIMPGRUPPE) "
        "VALUES (2, 1, 1, 2, 0.2, 2)");
}
