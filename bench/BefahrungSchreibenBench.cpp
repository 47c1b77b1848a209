// Staging an inspection file of 100,000 observations (1,000 runs of 100
// observations in 10 reports) through the record-writing operations of the
// inspection data module (InsertZWBericht, InsertZWBefahrung,
// InsertZWEreignis) inside one batch transaction, drawing every ID as an
// import does, against the same rows written with one prepared INSERT per
// table in one batch. The ratio of the times is the figure.
//
// Measured (Debug, two busy cores): 30.1 s against 19.6 s, about 1.5 times
// the prepared batch. The next ID of each row is found through the
// descending index over ID of the staging tables.

#include "BenchProjekt.h"

#include "db/BatchTransaction.h"
#include "db/Database.h"
#include "db/TQuery.h"
#include "inspection/BefahrungSchreiben.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

constexpr int Reports = 10;
constexpr int RunsPerReport = 100;
constexpr int ObservationsPerRun = 100;
constexpr int Observations = Reports * RunsPerReport * ObservationsPerRun;

using Project = BenchProjekt;

Project& TheProject()
{
    static Project project;
    return project;
}

const char* const Codes[] = {"HA", "A--R", "AR-L", "LV-U", "AP-O", "EH"};

void BM_InsertOperationsDrawingIds(benchmark::State& state)
{
    Project& project = TheProject();
    for (auto _ : state) {
        state.PauseTiming();
        project.Fresh();
        state.ResumeTiming();
        BatchTransaction batch;
        for (int r = 0; r < Reports; ++r) {
            TBerichtWerte bericht;
            bericht.NAME = QStringLiteral("Bericht %1").arg(r);
            bericht.IDIMPGRUPPE = QStringLiteral("4");
            bericht.DATUM = QStringLiteral("12.06.2023");
            InsertZWBericht(false, bericht);
            for (int b = 0; b < RunsPerReport; ++b) {
                TZWBefahrungWerte run;
                run.IDBERICHT = bericht.ID;
                run.IDIMPGRUPPE = QStringLiteral("4");
                run.SCHACHTBEZ = QStringLiteral("S%1").arg(b);
                run.SCHACHTUNT = QStringLiteral("S%1").arg(b + 1);
                run.BEFRICHTUNG = QStringLiteral("I");
                run.PROFILHOHE = QStringLiteral("300");
                run.DATUM = QStringLiteral("1997");
                InsertZWBefahrung(false, run);
                for (int e = 0; e < ObservationsPerRun; ++e) {
                    TZWEreignisWerte o;
                    o.IDBEFAHRUNG = run.ID;
                    o.IDBERICHT = bericht.ID;
                    o.IDIMPGRUPPE = QStringLiteral("4");
                    o.KURZEL = QString::fromLatin1(Codes[e % 6]);
                    o.EOSVID = o.ENTF_SCHO = QString::number(e * 0.5, 'f', 2);
                    o.A21 = QStringLiteral("1.5");
                    o.ANMERKUNG = QStringLiteral("Anmerkung 3\" O'Brien");
                    InsertZWEreignis(false, o);
                }
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * Observations);
}

void BM_SameRowsInOnePreparedBatch(benchmark::State& state)
{
    Project& project = TheProject();
    for (auto _ : state) {
        state.PauseTiming();
        project.Fresh();
        state.ResumeTiming();
        BatchTransaction batch;
        TQuery bericht;
        bericht.SetSqlText(QStringLiteral("INSERT INTO ZWBERICHT (ID, NAME, IDIMPGRUPPE, DATUM) VALUES (?, ?, ?, ?)"));
        TQuery run;
        run.SetSqlText(QStringLiteral("INSERT INTO ZWBEFAHRUNG (ID, IDBERICHT, IDIMPGRUPPE, SCHACHTBEZ, SCHACHTUNT, "
                                      "BEFRICHTUNG, PROFILBREITE, PROFILHOHE, DATUM) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        TQuery o;
        o.SetSqlText(QStringLiteral("INSERT INTO ZWEREIGNIS (ID, IDBEFAHRUNG, IDBERICHT, IDIMPGRUPPE, KURZEL, EOSVID, "
                                    "ENTF_SCHO, A21, ANMERKUNG) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        int runId = 0;
        int observationId = 0;
        for (int r = 1; r <= Reports; ++r) {
            bericht.SetParams({r, QStringLiteral("Bericht %1").arg(r), 4, QStringLiteral("12.06.2023")});
            bericht.ExecSQL();
            for (int b = 0; b < RunsPerReport; ++b) {
                run.SetParams({++runId, r, 4, QStringLiteral("S%1").arg(b), QStringLiteral("S%1").arg(b + 1),
                               QStringLiteral("I"), 300, 300, QStringLiteral("1.1.1997")});
                run.ExecSQL();
                for (int e = 0; e < ObservationsPerRun; ++e) {
                    o.SetParams({++observationId, runId, r, 4, QString::fromLatin1(Codes[e % 6]), e * 0.5, e * 0.5, 1.5,
                                 QStringLiteral("Anmerkung 3\" O'Brien")});
                    o.ExecSQL();
                }
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * Observations);
}

} // namespace

BENCHMARK(BM_InsertOperationsDrawingIds)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SameRowsInOnePreparedBatch)->Unit(benchmark::kMillisecond)->Iterations(1);
