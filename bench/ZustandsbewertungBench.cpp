// The condition assessment of 10,000 runs with 100,000 observations (100
// reports of 100 runs, 10 observations each: two control texts and eight
// section damages weighted by all three groups, a third of them with an
// extent) against writing the same result values with one prepared UPDATE
// of the observations and one of the runs in one batch, and against that
// batch with as many report lines inserted as the rating writes. The
// ratios of the times are the figures.
//
// Measured (Debug, two cores shared with other builds; CPU time, as the
// wall clock mostly waited for the cores): the rating 67 s with 1.74
// million report lines, the result values alone 2.0 s (about 34 times),
// the result values with the same number of report lines 49 s (about 1.4
// times). The report lines (about 17 per observation) are what a rating
// costs; the rating itself adds little to writing them.

#include "BenchProject.h"
#include "assessment/ZBListe.h"
#include "assessment/Zustandsbewertung.h"
#include "db/BatchTransaction.h"
#include "db/TQuery.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Reports = 100;
constexpr int RunsPerReport = 100;
constexpr int ObservationsPerRun = 10;
constexpr int Runs = Reports * RunsPerReport;
constexpr int Observations = Runs * ObservationsPerRun;

const char* const Codes[ObservationsPerRun] = {"HA", "AR-L", "LV-U", "AP-O", "AR-L", "LV-U", "AP-O", "AR-L", "LV-U", "EH"};

void Exec(TQuery& q, std::vector<QVariant> params)
{
    q.SetParams(std::move(params));
    q.ExecSQL();
}

// Sections, reports, runs and observations, the rated codes and the
// rating definition 1 whose list holds every run.
void Fill()
{
    BatchTransaction batch;
    TQuery sql;
    for (const char* statement :
         {"UPDATE KURZEL SET GRUNDPUNKTE = 15, SICHERHEIT = 'J', UMWELT = 'J', FUNKTION = 'J' WHERE KURZEL = 'AR-L'",
          "UPDATE KURZEL SET GRUNDPUNKTE = 10, SICHERHEIT = 'J', UMWELT = 'J', FUNKTION = 'J' WHERE KURZEL = 'LV-U'",
          "UPDATE KURZEL SET GRUNDPUNKTE = 8, SICHERHEIT = 'J', UMWELT = 'J', FUNKTION = 'J', A21 = 'J', "
          "A21GRUPPE = '%' WHERE KURZEL = 'AP-O'"}) {
        sql.SetSqlText(QString::fromLatin1(statement));
        sql.ExecSQL();
    }
    QHash<QString, int> codes;
    sql.SetSqlText(QStringLiteral("SELECT KURZEL, ID FROM KURZEL"));
    sql.Open();
    for (; !sql.Eof(); sql.Next())
        codes.insert(sql.Fields(0).AsString().trimmed(), int(sql.Fields(1).AsInteger()));
    TQuery haltung;
    haltung.SetSqlText(QStringLiteral("INSERT INTO HALTUNG (ID, BEZEICH, IDLIV, PROFILBREITE, UBERDECKUNG, IDWSCHUTZ, "
                                      "IDGRUNDW, IDKANALART, AUSLASTUNG) VALUES (?, ?, ?, ?, 2.0, ?, ?, ?, ?)"));
    TQuery bericht;
    bericht.SetSqlText(QStringLiteral("INSERT INTO TVBERICHT (ID, NAME, BEFART) VALUES (?, ?, 0)"));
    TQuery run;
    run.SetSqlText(QStringLiteral("INSERT INTO TVBEFAHRUNG (ID, IDBERICHT, IDHALTUNG, BEFRICHTUNG, BEFART, ERFASSNR) "
                                  "VALUES (?, ?, ?, 'I', 0, ?)"));
    TQuery o;
    o.SetSqlText(QStringLiteral("INSERT INTO TVEREIGNIS (ID, IDBEFAHRUNG, IDBERICHT, IDKURZEL, ENTF_SCHO, A21, A3) "
                                "VALUES (?, ?, ?, ?, ?, ?, '')"));
    TQuery liste;
    liste.SetSqlText(QStringLiteral("INSERT INTO ZBLISTE (ID, IDBERICHT, IDBEFAHRUNG, IDZB, IDIMPGRUPPE) "
                                    "VALUES (?, ?, ?, 1, 2)"));
    int runId = 0;
    int observationId = 0;
    for (int r = 1; r <= Reports; ++r) {
        Exec(bericht, {r, QStringLiteral("Bericht %1").arg(r)});
        for (int b = 1; b <= RunsPerReport; ++b) {
            ++runId;
            Exec(haltung, {runId, QStringLiteral("H%1").arg(runId), 1 + runId % 18, 150 + (runId % 12) * 100,
                           1 + runId % 4, 1 + runId % 3, 1 + runId % 6, double(runId % 130)});
            Exec(run, {runId, r, runId, b});
            Exec(liste, {runId, r, runId});
            for (int e = 0; e < ObservationsPerRun; ++e)
                Exec(o, {++observationId, runId, r, codes.value(QString::fromLatin1(Codes[e])), e * 4.5,
                         double((observationId * 7) % 100)});
        }
    }
    ZBAnlegen(QStringLiteral("Benchmark"), 1, QString());
}

BenchProject& TheProject()
{
    static BenchProject project(Fill);
    return project;
}

int g_reportZeilen = 0;

void BM_Zustandsbewertung(benchmark::State& state)
{
    BenchProject& project = TheProject();
    for (auto _ : state) {
        state.PauseTiming();
        project.Fresh();
        state.ResumeTiming();
        g_reportZeilen = TZustandsbewertung(1).Bewerten().zeilen;
    }
    state.SetItemsProcessed(state.iterations() * Observations);
    state.counters["Reportzeilen"] = g_reportZeilen;
}

// The same result columns in one prepared batch; with state.range(0) also
// the rating's number of report lines.
void BM_GleicheWerteVorbereitet(benchmark::State& state)
{
    BenchProject& project = TheProject();
    const int zeilen = state.range(0) ? g_reportZeilen : 0;
    for (auto _ : state) {
        state.PauseTiming();
        project.Fresh();
        state.ResumeTiming();
        BatchTransaction batch(QStringLiteral("DB"), 50000); // as often as the rating commits
        TQuery ereignis;
        ereignis.SetSqlText(QStringLiteral("UPDATE TVEREIGNIS SET ZBPUNKTE = ?, ZBKLASSE = ?, ZBSICHERHEIT = ?, "
                                           "ZBUMWELT = ?, ZBFUNKTION = ?, ZBA2PUNKTE = ? WHERE ID = ?"));
        for (int id = 1; id <= Observations; ++id)
            Exec(ereignis, {125.0, 2, 1.5, 2.0, 1.25, 1.0, id});
        TQuery befahrung;
        befahrung.SetSqlText(QStringLiteral("UPDATE TVBEFAHRUNG SET ZBPUNKTE = ?, ZBKLASSE = ?, ZBPRIORI = ?, "
                                            "ZBSICHERHEIT = ?, ZBUMWELT = ?, ZBFUNKTION = ?, ZBA2PUNKTE = 0 WHERE ID = ?"));
        for (int id = 1; id <= Runs; ++id)
            Exec(befahrung, {1000.0, 1, 2, 1.5, 2.0, 1.25, id});
        TQuery report;
        report.SetSqlText(QStringLiteral("INSERT INTO ZBREPORT (ID, NR, TYP, TEXT, IDZB, IDBERICHT, IDBEFAHRUNG, "
                                         "IDEREIGNIS) VALUES (?, ?, 'T', ?, 1, 1, 1, 1)"));
        for (int id = 1; id <= zeilen; ++id)
            Exec(report, {id, id, QStringLiteral("  PROFILBREITE    Vergleich: 250<= 250.00 <300 => RBF: 1.00")});
    }
    state.SetItemsProcessed(state.iterations() * Observations);
}

} // namespace

BENCHMARK(BM_Zustandsbewertung)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GleicheWerteVorbereitet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
