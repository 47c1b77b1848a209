// The "DBF Typ S" inspection import of a generated delivery of 100 reports
// with 10,000 runs and 100,000 observations (the whole run of the command
// line: reading the three dBase tables, ordering, umlaut conversion, the
// insert operations, an import group per report, one batch transaction)
// against the same rows inserted with one prepared INSERT per table in one
// batch. The ratio of the times is the figure.
//
// Measured (Debug, two shared cores, two runs): import 19.0 and 35.6 s,
// prepared batch 10.5 and 19.4 s, 1.8 times in wall time both runs; in CPU
// time 10.6 to 10.8 s against 4.5 s, about 2.4 times (reading the three
// tables and an import group per report included).

#include "BenchProject.h"
#include "DBFSchreiben.h"
#include "db/BatchTransaction.h"
#include "db/TQuery.h"
#include "inspection/Imp_DBF_TV.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Reports = 100;
constexpr int RunsPerReport = 100;
constexpr int ObservationsPerRun = 10;
constexpr int Observations = Reports * RunsPerReport * ObservationsPerRun;

const char* const Codes[] = {"BABA", "BAB", "BCAA", "BDB", "BBAA", "HAR"};

BenchProject& TheProject()
{
    static BenchProject project;
    return project;
}

QByteArray Nr(int n) { return QByteArray::number(n); }

// The delivery, written once; returns its report table.
const QString& Delivery()
{
    static const QString name = [] {
        TDBFTypSLieferung l;
        for (int b = 0; b < Reports; ++b) {
            const QByteArray bericht = "B" + Nr(b);
            l.berichte.push_back({{"BNUMMER", bericht}, {"BDURCHF1", "K\x94ln"}, {"BANWESEND1", "Meier"},
                                  {"BDATUM", "20240131"}});
            for (int r = 0; r < RunsPerReport; ++r) {
                l.befahrungen.push_back({{"BNUMMER", bericht}, {"SCHACHTNU", Nr(r)}, {"SBEFRICHTU", r % 2 ? "M" : "G"},
                                         {"SCHACHTBEZ", "S" + Nr(r)}, {"SCHACHTUNT", "S" + Nr(r + 1)},
                                         {"STRASSE", "Hauptstra\xE1" "e"}, {"STRSCHL", "12"}, {"ROHRDURCHM", "300"},
                                         {"PROFILHOEH", "300"}, {"ROHRMATER", "STZ"}, {"BAUJAHR", "1970"},
                                         {"SDATUM", "20240201"}, {"HALTLAENGE", "45.50"}, {"ERFASSNR", Nr(r)}});
                for (int e = 0; e < ObservationsPerRun; ++e)
                    l.ereignisse.push_back({{"BNUMMER", bericht}, {"SCHACHTNU", Nr(r)}, {"KUERZEL", Codes[e % 6]},
                                            {"EOSVID", QByteArray::number(e * 0.5, 'f', 2)},
                                            {"ENTF_SCHO", QByteArray::number(e * 0.5, 'f', 2)},
                                            {"BANDSTELLE", "00:03:15"}, {"KUERZELA2", "1.50"}, {"K1B5", "2"}});
            }
        }
        return l.Schreiben(TheProject().File(QStringLiteral("dbf")));
    }();
    return name;
}

void BM_ImportDBFTypS(benchmark::State& state)
{
    BenchProject& project = TheProject();
    const QString& datei = Delivery();
    TImportOptionen optionen;
    optionen.weitere[QStringLiteral("cbDBFAlleBerichte")] = QStringLiteral("1");
    for (auto _ : state) {
        state.PauseTiming();
        project.Fresh();
        state.ResumeTiming();
        int bericht = 0;
        if (!DBFTypSEinlesen(datei, optionen, bericht))
            state.SkipWithError("Lieferung nicht eingelesen");
    }
    TQuery q;
    q.SetSqlText(QStringLiteral("SELECT COUNT(*) FROM ZWEREIGNIS"));
    q.Open();
    if (q.Fields(0).AsInteger() != Observations)
        state.SkipWithError("nicht alle Ereignisse eingelesen");
    state.SetItemsProcessed(state.iterations() * Observations);
}

void BM_SameRowsInOnePreparedBatch(benchmark::State& state)
{
    BenchProject& project = TheProject();
    for (auto _ : state) {
        state.PauseTiming();
        project.Fresh();
        state.ResumeTiming();
        BatchTransaction batch;
        TQuery bericht;
        bericht.SetSqlText(QStringLiteral("INSERT INTO ZWBERICHT (ID, NAME, KLISTE, IDIMPGRUPPE, DURCHGEFIN, ANWESENDE, "
                                          "DATUM, BEFART) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        TQuery run;
        run.SetSqlText(QStringLiteral(
            "INSERT INTO ZWBEFAHRUNG (ID, IDBERICHT, IDIMPGRUPPE, BEFRICHTUNG, ERFASSNR, LANGEPLAN, IDHALTUNG, IDSCHO, "
            "IDSCHU, SCHACHTBEZ, SCHACHTUNT, STRASSE, PROFILBREITE, PROFILHOHE, MATERIAL, BAUJAHR, STRSCHL, DATUM) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        TQuery o;
        o.SetSqlText(QStringLiteral(
            "INSERT INTO ZWEREIGNIS (ID, IDBEFAHRUNG, IDBERICHT, IDIMPGRUPPE, A21, A22, BANDSTELLE, ENTF_SCHO, EOSVID, "
            "IDKURZEL, K1B5, KURZEL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        int runId = 0;
        int observationId = 0;
        for (int b = 1; b <= Reports; ++b) {
            bericht.SetParams({b, QStringLiteral("B%1").arg(b - 1), QStringLiteral("ATV"), 4, QStringLiteral("Köln"),
                               QStringLiteral("Meier"), QStringLiteral("31.01.2024"), 0});
            bericht.ExecSQL();
            for (int r = 0; r < RunsPerReport; ++r) {
                run.SetParams({++runId, b, 4, r % 2 ? QStringLiteral("I") : QStringLiteral("G"), r, 45.5, 0, 0, 0,
                               QStringLiteral("S%1").arg(r), QStringLiteral("S%1").arg(r + 1),
                               QStringLiteral("Hauptstraße"), 300, 300, QStringLiteral("STZ"), 1970, 12,
                               QStringLiteral("01.02.2024")});
                run.ExecSQL();
                for (int e = 0; e < ObservationsPerRun; ++e) {
                    o.SetParams({++observationId, runId, b, 4, 1.5, 0, QStringLiteral("00315"), e * 0.5, e * 0.5, 0, 2,
                                 QString::fromLatin1(Codes[e % 6])});
                    o.ExecSQL();
                }
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * Observations);
}

} // namespace

BENCHMARK(BM_ImportDBFTypS)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SameRowsInOnePreparedBatch)->Unit(benchmark::kMillisecond)->Iterations(1);
