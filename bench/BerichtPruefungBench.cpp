// The check and transfer of a staged report of 10,000 section runs with
// 100,000 observations over a matching inventory ("Prüfen und übernehmen"
// of one report: every run found, its codes resolved, the street created
// once and linked to each section, the final report, runs and
// observations written and the sections updated) against the same final
// rows inserted with one prepared INSERT per table in one batch. The ratio
// of the times is the figure.
//
// Measured (Debug, two shared cores): check and transfer 31 s against
// 3.7 s for the prepared batch, 8.3 times in wall time; in CPU time 26.6 s
// against 3.0 s. It was 318 s: the lookups of manholes and sections by
// name compared the name column alone, which the name indexes (on UPPER of
// the column) do not serve, so every run read both tables whole; and a
// street with "ß" was never found again and created anew for every run.
// Reading the runs and observations once per report and looking each code
// up once had brought it down from 443 s before. The goal of three times is
// not reached yet.

#include "BenchProject.h"
#include "db/BatchTransaction.h"
#include "db/TQuery.h"
#include "inspection/BerichtPruefung.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Runs = 10000;
constexpr int ObservationsPerRun = 10;
constexpr int Observations = Runs * ObservationsPerRun;

// The codes of one run in station order: start and end of the run and of
// the pipe and free-text observations between them.
const char* Code(int e)
{
    return e == 0 ? "HA" : e == 1 ? "PA" : e == ObservationsPerRun - 1 ? "EH" : "II";
}

void Exec(TQuery& q, std::vector<QVariant> params)
{
    q.SetParams(std::move(params));
    q.ExecSQL();
}

// Manholes S0 ... S10000, sections H0 ... H9999 of 45.5 m from Sr to Sr+1,
// the pipe-start code the catalogue lacks, and the staged report.
void Fill()
{
    BatchTransaction batch;
    TQuery schacht, haltung, bericht, run, o;
    schacht.SetSqlText(QStringLiteral("INSERT INTO SCHACHT (ID, BEZEICH) VALUES (?, ?)"));
    haltung.SetSqlText(QStringLiteral("INSERT INTO HALTUNG (ID, BEZEICH, IDSCHO, IDSCHU, LANGEHALTUNG, IDSTRASSE) "
                                      "VALUES (?, ?, ?, ?, 45.5, 0)"));
    for (int s = 0; s <= Runs; ++s)
        Exec(schacht, {s + 1, QStringLiteral("S%1").arg(s)});
    for (int h = 0; h < Runs; ++h)
        Exec(haltung, {h + 1, QStringLiteral("H%1").arg(h), h + 1, h + 2});
    TQuery kurzel;
    kurzel.SetSqlText(QStringLiteral("INSERT INTO KURZEL (ID, KURZEL, KURZELGEGEN, A21, ERWUNSCHT) "
                                     "VALUES (9001, 'PA', 'PA', 'N', 'J')"));
    kurzel.ExecSQL();
    bericht.SetSqlText(QStringLiteral("INSERT INTO ZWBERICHT (ID, NAME, KLISTE, IDIMPGRUPPE, DATUM, BEFART) "
                                      "VALUES (1, 'KANAL.H', 'ATV', 4, '12.06.1998', 0)"));
    bericht.ExecSQL();
    run.SetSqlText(QStringLiteral(
        "INSERT INTO ZWBEFAHRUNG (ID, IDBERICHT, IDIMPGRUPPE, BEFAHRER, BEFRICHTUNG, ERFASSNR, LANGEPLAN, IDHALTUNG, "
        "IDSCHO, IDSCHU, SCHACHTBEZ, SCHACHTUNT, STRASSE, STRSCHL, ORTSLAGE, DATUM, LIV, HBEZAUSDATEI) VALUES "
        "(?, 1, 4, 'Meier', ?, ?, 45.5, 0, 0, 0, ?, ?, 'Hauptstraße', -1, 'Köln', '12.06.1998', 'unbekannt', ?)"));
    o.SetSqlText(QStringLiteral(
        "INSERT INTO ZWEREIGNIS (ID, IDBEFAHRUNG, IDBERICHT, IDIMPGRUPPE, A21, A22, BANDSTELLE, DIGIFOTO, ENTF_SCHO, "
        "EOSVID, IDKURZEL, K1B5, VIDEOBAND, KURZEL) VALUES (?, ?, 1, 4, 0, 0, '0:03:15', 'bild.jpg', ?, ?, 0, 2, "
        "'B01', ?)"));
    int observationId = 0;
    for (int r = 1; r <= Runs; ++r) {
        const bool in = r % 2 == 0;
        const QString von = QStringLiteral("S%1").arg(r - 1), nach = QStringLiteral("S%1").arg(r);
        Exec(run, {r, in ? QStringLiteral("I") : QStringLiteral("G"), r, in ? von : nach, in ? nach : von,
                   QStringLiteral("H%1").arg(r - 1)});
        for (int e = 0; e < ObservationsPerRun; ++e) {
            const double station = e == ObservationsPerRun - 1 ? 45.0 : e * 0.5;
            Exec(o, {++observationId, r, station, station, QString::fromLatin1(Code(e))});
        }
    }
}

BenchProject& TheProject()
{
    static BenchProject project(Fill);
    return project;
}

void BM_CheckAndTransfer(benchmark::State& state)
{
    BenchProject& project = TheProject();
    TBerichtPruefungOptionen optionen;
    optionen.cbPruefeOrtslage = optionen.cbPruefeLIV = optionen.cbOrtslageUbernehmen = false;
    for (auto _ : state) {
        state.PauseTiming();
        project.Fresh();
        state.ResumeTiming();
        TBerichtPruefung pruefung(optionen);
        if (!pruefung.CheckStaged(1, 0, true))
            state.SkipWithError("Die Prüfung fand Fehler");
        else if (pruefung.TransferReport(1) <= 0)
            state.SkipWithError("Bericht nicht übernommen");
    }
    TQuery q;
    q.SetSqlText(QStringLiteral("SELECT COUNT(*) FROM TVEREIGNIS"));
    q.Open();
    if (q.Fields(0).AsInteger() != Observations)
        state.SkipWithError("nicht alle Ereignisse übernommen");
    state.SetItemsProcessed(state.iterations() * Observations);
}

void BM_SameFinalRowsInOnePreparedBatch(benchmark::State& state)
{
    BenchProject& project = TheProject();
    for (auto _ : state) {
        state.PauseTiming();
        project.Fresh();
        state.ResumeTiming();
        BatchTransaction batch;
        TQuery bericht, run, o;
        bericht.SetSqlText(QStringLiteral("INSERT INTO TVBERICHT (ID, NAME, KLISTE, IDIMPGRUPPE, IDAUFTRAGGEBER, "
                                          "IDAUFTRAGNEHMER, DATUM, BEFART) VALUES (1, 'KANAL.H', 'ATV', 4, 0, 0, "
                                          "'12.06.1998', 0)"));
        bericht.ExecSQL();
        run.SetSqlText(QStringLiteral(
            "INSERT INTO TVBEFAHRUNG (ID, IDBERICHT, IDIMPGRUPPE, BEFAHRER, BEFRICHTUNG, ERFASSNR, LANGEPLAN, "
            "IDHALTUNG, IDSCHO, IDSCHU, BEFART) VALUES (?, 1, 4, 'Meier', ?, ?, 45.5, ?, ?, ?, 0)"));
        o.SetSqlText(QStringLiteral(
            "INSERT INTO TVEREIGNIS (ID, IDBEFAHRUNG, IDBERICHT, IDIMPGRUPPE, A21, A22, BANDSTELLE, DIGIFOTO, "
            "ENTF_SCHO, EOSVID, IDKURZEL, K1B5, VIDEOBAND, ZBFUNKTION, ZBSICHERHEIT, ZBUMWELT, BEWERTUNGING) "
            "VALUES (?, ?, 1, 4, 0, 0, '0:03:15', 'bild.jpg', ?, ?, 1, 2, 'B01', 0, 0, 0, 0)"));
        int observationId = 0;
        for (int r = 1; r <= Runs; ++r) {
            const bool in = r % 2 == 0;
            Exec(run, {r, in ? QStringLiteral("I") : QStringLiteral("G"), r, r, r, r + 1});
            for (int e = 0; e < ObservationsPerRun; ++e) {
                const double station = e == ObservationsPerRun - 1 ? 45.0 : e * 0.5;
                Exec(o, {++observationId, r, in ? station : 45.0 - station, station});
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * Observations);
}

} // namespace

BENCHMARK(BM_CheckAndTransfer)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SameFinalRowsInOnePreparedBatch)->Unit(benchmark::kMillisecond)->Iterations(1);
