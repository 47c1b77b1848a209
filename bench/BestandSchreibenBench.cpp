// Inserting 10,000 sections with their outlets, inlets and the 10,001
// manholes they need through the inventory inserts (InsertSchacht,
// InsertZuAblauf, InsertHaltung) inside one batch transaction, as an
// import does, drawing every ID and again keeping given IDs, against the
// same rows written with one prepared INSERT per table in one batch.
// The ratio of the times is the figure.
//
// Measured (Release, two cores): drawing IDs 6.5 s, about 2.6 times the
// prepared batch (2.5 s); keeping IDs 5.6 s, about 2.2 times. Before the
// inventory tables had a descending index on ID, every drawn ID read the
// whole table for its largest ID: ~100 s, about 30 times.

#include "BenchProjekt.h"

#include "db/BatchTransaction.h"
#include "db/Database.h"
#include "db/TQuery.h"
#include "inventory/BestandSchreiben.h"

#include <QDate>
#include <QFile>

#include <benchmark/benchmark.h>

namespace {

constexpr int Sections = 10000;

using Project = BenchProjekt;

Project& TheProject()
{
    static Project project;
    return project;
}

// Manhole i (1 .. Sections + 1) lies 40 m east of manhole i - 1; section i
// runs from manhole i to i + 1, leaving through outlet i and entering
// through inlet i. IDs count from 1 in every table.
double East(int i) { return 3560000.0 + i * 40.0; }
double Height(int i) { return 120.0 - i * 0.2; }

void InsertOperations(benchmark::State& state, bool keepId)
{
    Project& project = TheProject();
    for (auto _ : state) {
        state.PauseTiming();
        project.Fresh();
        state.ResumeTiming();
        BatchTransaction batch;
        std::vector<QString> manholes(Sections + 2);
        for (int i = 1; i <= Sections + 1; ++i) {
            TSchacht s;
            s.ID = QString::number(i);
            s.Bezeich = QStringLiteral("S%1").arg(i);
            s.GKR = QString::number(East(i), 'f', 2);
            s.GKH = QStringLiteral("5700000.00");
            s.GKHoehe = QString::number(Height(i), 'f', 3);
            s.IDFunktion = QStringLiteral("1");
            s.IDImpgruppe = QStringLiteral("3");
            InsertSchacht(s, keepId);
            manholes[i] = s.ID;
        }
        for (int i = 1; i <= Sections; ++i) {
            TZuAblauf ablauf;
            ablauf.ID = QString::number(i);
            ablauf.IDSchacht = manholes[i];
            ablauf.NR = QStringLiteral("1");
            ablauf.GKR = QString::number(East(i) + 0.5, 'f', 2);
            ablauf.GKH = QStringLiteral("5700000.00");
            ablauf.GKHoehe = QString::number(Height(i) - 2.5, 'f', 3);
            ablauf.Profilbreite = QStringLiteral("300");
            ablauf.ProfilHoehe = QStringLiteral("300");
            ablauf.VSchacht = QStringLiteral("S%1").arg(i + 1);
            ablauf.IDImpGruppe = QStringLiteral("3");
            InsertZuAblauf(ablauf, false, keepId);
            TZuAblauf zulauf = ablauf;
            zulauf.ID = QString::number(i);
            zulauf.IDSchacht = manholes[i + 1];
            zulauf.GKR = QString::number(East(i + 1) - 0.5, 'f', 2);
            zulauf.GKHoehe = QString::number(Height(i) - 2.65, 'f', 3);
            zulauf.VSchacht = QStringLiteral("S%1").arg(i);
            InsertZuAblauf(zulauf, true, keepId);
            THaltung h;
            h.ID = QString::number(i);
            h.Bezeich = QStringLiteral("H%1").arg(i);
            h.IDSchO = manholes[i];
            h.IDSchU = manholes[i + 1];
            h.IDAbl = ablauf.ID;
            h.IDZul = zulauf.ID;
            h.IDMaterial = QStringLiteral("1");
            h.Profilbreite = QStringLiteral("300");
            h.Profilhoehe = QStringLiteral("300");
            h.DBaujahr = QStringLiteral("1980");
            h.IDImpgruppe = QStringLiteral("3");
            InsertHaltung(h, keepId);
        }
    }
    state.SetItemsProcessed(state.iterations() * Sections);
}

void BM_InsertOperationsDrawingIds(benchmark::State& state) { InsertOperations(state, false); }
void BM_InsertOperationsKeepingIds(benchmark::State& state) { InsertOperations(state, true); }

void BM_SameRowsInOnePreparedBatch(benchmark::State& state)
{
    Project& project = TheProject();
    for (auto _ : state) {
        state.PauseTiming();
        project.Fresh();
        state.ResumeTiming();
        BatchTransaction batch;
        TQuery schacht;
        schacht.SetSqlText(QStringLiteral("INSERT INTO SCHACHT (ID, BEZEICH, GKR, GKH, GKHOEHE, IDFUNKTION, IDIMPGRUPPE) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 1; i <= Sections + 1; ++i) {
            schacht.SetParams({i, QStringLiteral("S%1").arg(i), East(i), 5700000.0, Height(i), 1, 3});
            schacht.ExecSQL();
        }
        const QString pipeEnd = QStringLiteral(" (ID, IDSCHACHT, IDHALTUNG, NR, GKR, GKH, GKHOEHE, PROFILBREITE, "
                                               "PROFILHOEHE, VSCHACHT, IDIMPGRUPPE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        TQuery ablauf;
        ablauf.SetSqlText(QStringLiteral("INSERT INTO ABLAUF") + pipeEnd);
        TQuery zulauf;
        zulauf.SetSqlText(QStringLiteral("INSERT INTO ZULAUF") + pipeEnd);
        TQuery haltung;
        haltung.SetSqlText(QStringLiteral("INSERT INTO HALTUNG (ID, BEZEICH, IDSCHO, IDSCHU, IDABL, IDZUL, IDMATERIAL, "
                                          "PROFILBREITE, PROFILHOEHE, DBAUJAHR, IDIMPGRUPPE) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        const QDate built(1980, 1, 1);
        for (int i = 1; i <= Sections; ++i) {
            ablauf.SetParams({i, i, i, 1, East(i) + 0.5, 5700000.0, Height(i) - 2.5, 300, 300,
                              QStringLiteral("S%1").arg(i + 1), 3});
            ablauf.ExecSQL();
            zulauf.SetParams({i, i + 1, i, 1, East(i + 1) - 0.5, 5700000.0, Height(i) - 2.65, 300, 300,
                              QStringLiteral("S%1").arg(i), 3});
            zulauf.ExecSQL();
            haltung.SetParams({i, QStringLiteral("H%1").arg(i), i, i + 1, i, i, 1, 300, 300, built, 3});
            haltung.ExecSQL();
        }
    }
    state.SetItemsProcessed(state.iterations() * Sections);
}

} // namespace

BENCHMARK(BM_InsertOperationsDrawingIds)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_InsertOperationsKeepingIds)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SameRowsInOnePreparedBatch)->Unit(benchmark::kMillisecond)->Iterations(3);
