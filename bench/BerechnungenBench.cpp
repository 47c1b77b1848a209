// The sections length pass over a whole filter of 10,000 sections (cover,
// manhole and pipe-end lengths: each read with single-value statements and
// written with one UPDATE per value, inside one batch transaction), against
// the same 30,000 UPDATEs with precomputed values in one prepared batch.
// The ratio of the two times is the figure: the price of reading every
// point with its own statement.

#include "BenchDatabase.h"
#include "db/BatchTransaction.h"
#include "db/Database.h"
#include "db/TQuery.h"
#include "inventory/Berechnungen.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int Sections = 10000;

void Exec(const QString& sql)
{
    TQuery q;
    q.SetSqlText(sql);
    q.ExecSQL();
}

// A chain of manholes 1 .. Sections + 1, each with one cover; section i
// runs from manhole i to i + 1 with its outlet in i and its inlet in i + 1.
class BenchNetwork {
public:
    BenchNetwork()
    {
        Exec(QStringLiteral("CREATE TABLE SCHACHT (ID INTEGER NOT NULL PRIMARY KEY, GKR DOUBLE PRECISION, "
                            "GKH DOUBLE PRECISION, SOHLE DOUBLE PRECISION, TIEFE DOUBLE PRECISION, IDGKHER INTEGER)"));
        Exec(QStringLiteral("CREATE TABLE DECKEL (ID INTEGER NOT NULL PRIMARY KEY, IDSCHACHT INTEGER, "
                            "GKR DOUBLE PRECISION, GKH DOUBLE PRECISION, GKHOEHE DOUBLE PRECISION)"));
        Exec(QStringLiteral("CREATE TABLE HALTUNG (ID INTEGER NOT NULL PRIMARY KEY, IDSCHO INTEGER, IDSCHU INTEGER, "
                            "LANGEDECKEL DOUBLE PRECISION, LANGEHALTUNG DOUBLE PRECISION, "
                            "LANGESCHACHT DOUBLE PRECISION, GEFAELLE DOUBLE PRECISION, UBERDECKUNG DOUBLE PRECISION)"));
        for (const char* table : { "ABLAUF", "ZULAUF" }) {
            const QString name = QString::fromLatin1(table);
            Exec(QStringLiteral("CREATE TABLE %1 (ID INTEGER NOT NULL PRIMARY KEY, IDSCHACHT INTEGER, "
                                "IDHALTUNG INTEGER, GKR DOUBLE PRECISION, GKH DOUBLE PRECISION, "
                                "GKHOEHE DOUBLE PRECISION, PROFILBREITE INTEGER, PROFILHOEHE INTEGER)")
                     .arg(name));
            Exec(QStringLiteral("CREATE INDEX FRGN_%1_SCHACHT ON %1 (IDSCHACHT)").arg(name));
            Exec(QStringLiteral("CREATE INDEX FRGN_%1_HALTUNG ON %1 (IDHALTUNG)").arg(name));
        }
        Exec(QStringLiteral("CREATE INDEX FRGN_DECKEL_SCHACHT ON DECKEL (IDSCHACHT)"));
        Exec(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
            "INSERT INTO SCHACHT (ID, GKR, GKH, SOHLE) VALUES (:I, 2500000 + :I * 30, 5600000 + :I * 40, 100 - :I * "
            "0.001); "
            "INSERT INTO DECKEL (ID, IDSCHACHT, GKR, GKH, GKHOEHE) VALUES (:I, :I, 2500000.5 + :I * 30, 5600000 + :I * "
            "40, 103); "
            "IF (I <= %2) THEN BEGIN "
            "INSERT INTO HALTUNG (ID, IDSCHO, IDSCHU) VALUES (:I, :I, :I + 1); "
            "INSERT INTO ABLAUF (ID, IDSCHACHT, IDHALTUNG, GKR, GKH, GKHOEHE, PROFILBREITE, PROFILHOEHE) "
            "VALUES (:I, :I, :I, 2500000.3 + :I * 30, 5600000 + :I * 40, 100 - :I * 0.001, 300, 300); "
            "INSERT INTO ZULAUF (ID, IDSCHACHT, IDHALTUNG, GKR, GKH, GKHOEHE, PROFILBREITE, PROFILHOEHE) "
            "VALUES (:I, :I + 1, :I, 2499999.7 + (:I + 1) * 30, 5600000 + (:I + 1) * 40, 99.99 - :I * 0.001, 300, "
            "300); "
            "END I = I + 1; END END")
                 .arg(Sections + 1)
                 .arg(Sections));
    }

private:
    BenchDatabase m_database{QStringList()};
};

void BM_LengthPassOverTheFilter(benchmark::State& state)
{
    BenchNetwork network;
    TQuery filter;
    filter.SetSqlText(QStringLiteral("SELECT ID FROM HALTUNG WHERE ID >= 0 ORDER BY ID"));
    filter.Open();
    BerechnungsAuswahl auswahl;
    auswahl.gesamteSelektion = true;
    auswahl.uberdeckung = false;
    for (auto _ : state)
        benchmark::DoNotOptimize(BerechneHaltungen(filter, auswahl));
    state.SetItemsProcessed(state.iterations() * Sections);
}

void BM_SameUpdatesInOnePreparedBatch(benchmark::State& state)
{
    BenchNetwork network;
    // The lengths the pass computes for this network, known beforehand.
    const double deckel = 50;
    const double schacht = 50;
    const double haltung = std::hypot(29.4, 40.0); // the pipe ends sit 0.3 m inside the manholes
    for (auto _ : state) {
        BatchTransaction batch;
        TQuery d;
        d.SetSqlText(QStringLiteral("UPDATE HALTUNG SET LANGEDECKEL=? WHERE ID =?"));
        TQuery s;
        s.SetSqlText(QStringLiteral("UPDATE HALTUNG SET LANGESCHACHT=? WHERE ID =?"));
        TQuery h;
        h.SetSqlText(QStringLiteral("UPDATE HALTUNG SET LANGEHALTUNG=? WHERE ID =?"));
        for (int id = 1; id <= Sections; ++id) {
            d.SetParams({ deckel, id });
            d.ExecSQL();
            s.SetParams({ schacht, id });
            s.ExecSQL();
            h.SetParams({ haltung, id });
            h.ExecSQL();
        }
    }
    state.SetItemsProcessed(state.iterations() * Sections);
}

} // namespace

BENCHMARK(BM_LengthPassOverTheFilter)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SameUpdatesInOnePreparedBatch)->Unit(benchmark::kMillisecond)->Iterations(3);

