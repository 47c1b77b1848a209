// Tracing against the flow from the outfall of a generated network of
// 100,000 sections (a binary tree of manholes with a few loops), every
// branch followed, until 100,000 rows: the tracing as the window runs it
// (inlets, sections, manholes and junction counts each read in one query,
// then the depth-first walk with its rows), against a plain baseline that
// reads the same inlets with their sections and manholes in one joined
// query and walks them with a stack. The ratio of the two times is the
// figure.

#include "BenchDatabase.h"
#include "db/TQuery.h"
#include "network/Netzverfolgung.h"

#include <benchmark/benchmark.h>

#include <QHash>

#include <vector>

namespace {

constexpr int Sections = 100000;
constexpr int Loops = 3;

QStringList Schema()
{
    return {
        QStringLiteral("CREATE TABLE SCHACHT (ID INTEGER NOT NULL PRIMARY KEY, BEZEICH VARCHAR(25))"),
        QStringLiteral("CREATE TABLE HALTUNG (ID INTEGER NOT NULL PRIMARY KEY, BEZEICH VARCHAR(25), IDSCHO INTEGER, "
                       "IDSCHU INTEGER, LANGEHALTUNG DOUBLE PRECISION)"),
        QStringLiteral("CREATE TABLE ZULAUF (ID INTEGER NOT NULL PRIMARY KEY, NR INTEGER, IDSCHACHT INTEGER, "
                       "IDHALTUNG INTEGER)"),
        QStringLiteral("CREATE TABLE ABLAUF (ID INTEGER NOT NULL PRIMARY KEY, NR INTEGER, IDSCHACHT INTEGER, "
                       "IDHALTUNG INTEGER)"),
        QStringLiteral("CREATE TABLE STUTZEN (ID INTEGER NOT NULL PRIMARY KEY, IDHALTUNG INTEGER)"),
        // Section I runs from manhole I + 1 down to manhole (I + 1) / 2; the
        // outfall is manhole 1. Every tenth section has a junction.
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN "
                       "INSERT INTO SCHACHT (ID, BEZEICH) VALUES (1, 'S1'); "
                       "WHILE (I <= %1) DO BEGIN "
                       "INSERT INTO SCHACHT (ID, BEZEICH) VALUES (:I + 1, 'S' || (:I + 1)); "
                       "INSERT INTO HALTUNG (ID, BEZEICH, IDSCHO, IDSCHU, LANGEHALTUNG) "
                       "VALUES (:I, 'H' || :I, :I + 1, (:I + 1) / 2, 20 + MOD(:I, 30)); "
                       "INSERT INTO ABLAUF (ID, NR, IDSCHACHT, IDHALTUNG) VALUES (:I, 1, :I + 1, :I); "
                       "INSERT INTO ZULAUF (ID, NR, IDSCHACHT, IDHALTUNG) VALUES (:I, 1 + MOD(:I + 1, 2), "
                       "(:I + 1) / 2, :I); "
                       "IF (MOD(:I, 10) = 0) THEN INSERT INTO STUTZEN (ID, IDHALTUNG) VALUES (:I, :I); "
                       "I = I + 1; END END")
            .arg(Sections),
        // A few loops: sections from a manhole near the outfall up into a
        // deep one, entering it as its third inlet.
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE H INTEGER; BEGIN "
                       "WHILE (I <= %1) DO BEGIN H = %2 + I; "
                       "INSERT INTO HALTUNG (ID, BEZEICH, IDSCHO, IDSCHU, LANGEHALTUNG) "
                       "VALUES (:H, 'L' || :I, 2 + :I, 40000 + :I * 7000, 15); "
                       "INSERT INTO ABLAUF (ID, NR, IDSCHACHT, IDHALTUNG) VALUES (:H, 2, 2 + :I, :H); "
                       "INSERT INTO ZULAUF (ID, NR, IDSCHACHT, IDHALTUNG) VALUES (:H, 3, 40000 + :I * 7000, :H); "
                       "I = I + 1; END END")
            .arg(Loops)
            .arg(Sections),
    };
}

BenchDatabase& Netz()
{
    static BenchDatabase database(Schema());
    return database;
}

void BM_Netzverfolgung(benchmark::State& state)
{
    Netz();
    std::size_t rows = 0;
    for (auto _ : state) {
        const TNetz netz = TNetz::Lesen(TRichtung::GegenFliessrichtung);
        const TNetzErgebnis e = Verfolgen(netz, 1, {Sections, false});
        rows = e.zeilen.size();
        benchmark::DoNotOptimize(e.Gesamtlaenge());
    }
    state.counters["Zeilen"] = double(rows);
}

// One joined query, one walk: the floor of what a tracing can cost.
void BM_Grundlinie(benchmark::State& state)
{
    Netz();
    struct Kante {
        int nr;
        int oben;
        double laenge;
        QString haltung;
        QString schacht;
    };
    std::size_t rows = 0;
    for (auto _ : state) {
        QHash<int, std::vector<Kante>> zulaeufe;
        TQuery q;
        q.SetSqlText(QStringLiteral("SELECT Z.NR, Z.IDSCHACHT, H.IDSCHO, H.LANGEHALTUNG, H.BEZEICH, S.BEZEICH "
                                    "FROM ZULAUF Z JOIN HALTUNG H ON H.ID = Z.IDHALTUNG "
                                    "JOIN SCHACHT S ON S.ID = Z.IDSCHACHT ORDER BY Z.IDSCHACHT, Z.NR DESC"));
        q.ForEachRow([&] {
            zulaeufe[q.Value(0, 1).toInt()].push_back({q.Value(0, 0).toInt(), q.Value(0, 2).toInt(),
                                                        q.Value(0, 3).toDouble(), q.Value(0, 4).toString(),
                                                        q.Value(0, 5).toString()});
        });
        std::vector<const Kante*> stapel;
        std::vector<std::pair<QString, QString>> zeilen;
        double summe = 0;
        int m = 1;
        while (int(zeilen.size()) < Sections) {
            const auto it = zulaeufe.constFind(m);
            const Kante* k = nullptr;
            if (it != zulaeufe.cend() && !it->empty()) {
                for (std::size_t i = 1; i < it->size(); ++i)
                    stapel.push_back(&(*it)[i]);
                k = &it->front();
            } else if (!stapel.empty()) {
                k = stapel.back();
                stapel.pop_back();
            } else {
                break;
            }
            zeilen.emplace_back(k->schacht, k->haltung);
            summe += k->laenge;
            m = k->oben;
        }
        rows = zeilen.size();
        benchmark::DoNotOptimize(summe);
    }
    state.counters["Zeilen"] = double(rows);
}

} // namespace

BENCHMARK(BM_Netzverfolgung)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Grundlinie)->Unit(benchmark::kMillisecond);
