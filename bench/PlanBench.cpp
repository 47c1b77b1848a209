// The plan drawer on a network of 10,000 sections (10,001 manholes with a
// cover each, every section with its outlet and inlet, kind, material and
// profile) against the inventory's DXF export of the same network, which
// draws only a line per section and a circle and name per manhole. The
// figure is the ratio of the times: the plan reads every column of the
// sections, manholes, pipe ends and covers and draws double lines, flow
// arrows, covers, label templates and the sheet besides.
//
// Measured (Debug, two shared cores): see the report of the change that
// added this file; run with
//   build/bench/plan_bench --benchmark_filter=.

#include "BenchProject.h"
#include "cad/PlanAusgabe.h"
#include "db/BatchTransaction.h"
#include "db/TQuery.h"
#include "export/BestandExport.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Sections = 10000;

void Fill()
{
    BatchTransaction batch(QStringLiteral("DB"), 10000);
    TQuery schacht, deckel, ablauf, zulauf, haltung;
    schacht.SetSqlText(QStringLiteral("INSERT INTO SCHACHT (ID, BEZEICH, GKR, GKH, GKHOEHE, DURCHMESSER) "
                                      "VALUES (?, ?, ?, ?, ?, 1)"));
    deckel.SetSqlText(QStringLiteral("INSERT INTO DECKEL (ID, IDSCHACHT, NR, GKR, GKH, GKHOEHE, DURCHMESSER) "
                                     "VALUES (?, ?, 1, ?, ?, ?, 0.625)"));
    ablauf.SetSqlText(QStringLiteral("INSERT INTO ABLAUF (ID, IDSCHACHT, IDHALTUNG, NR, GKR, GKH, GKHOEHE) "
                                     "VALUES (?, ?, ?, 0, ?, ?, ?)"));
    zulauf.SetSqlText(QStringLiteral("INSERT INTO ZULAUF (ID, IDSCHACHT, IDHALTUNG, NR, GKR, GKH, GKHOEHE) "
                                     "VALUES (?, ?, ?, 0, ?, ?, ?)"));
    haltung.SetSqlText(QStringLiteral("INSERT INTO HALTUNG (ID, BEZEICH, IDSCHO, IDSCHU, IDABL, IDZUL, LANGEHALTUNG, "
                                      "LANGEDECKEL, GEFAELLE, PROFILBREITE, IDKANALART, IDMATERIAL) "
                                      "VALUES (?, ?, ?, ?, ?, ?, 45.5, 45.5, 4.5, ?, ?, 1)"));
    const auto x = [](int i) { return 3560000.0 + (i % 100) * 45.5; };
    const auto y = [](int i) { return 5700000.0 + (i / 100) * 45.5; };
    for (int i = 1; i <= Sections + 1; ++i) {
        schacht.SetParams({i, QStringLiteral("S%1").arg(i), x(i), y(i), 100.0 + i % 10});
        schacht.ExecSQL();
        deckel.SetParams({i, i, x(i), y(i), 103.0 + i % 10});
        deckel.ExecSQL();
    }
    for (int i = 1; i <= Sections; ++i) {
        ablauf.SetParams({i, i, i, x(i), y(i), 100.0 + i % 10});
        ablauf.ExecSQL();
        zulauf.SetParams({i, i + 1, i, x(i + 1), y(i + 1), 99.5 + i % 10});
        zulauf.ExecSQL();
        haltung.SetParams({i, QStringLiteral("H%1").arg(i), i, i + 1, i, i, i % 7 == 0 ? 800 : 300, 1 + i % 3});
        haltung.ExecSQL();
    }
}

BenchProject& TheProject()
{
    static BenchProject project(Fill);
    static const bool fresh = (project.Fresh(), true);
    (void)fresh;
    return project;
}

void BM_InventoryDxfExport(benchmark::State& state)
{
    BenchProject& project = TheProject();
    TBestandExportOptionen o;
    o.format = 0;
    o.auswahl = TBestandAuswahl::AusFenstern();
    for (auto _ : state)
        BestandDateiSchreiben(project.File(QStringLiteral("bestand.dxf")), o);
}

void Plan(benchmark::State& state, const char* datei)
{
    BenchProject& project = TheProject();
    TPlanAuftrag auftrag;
    auftrag.kopf.titel = QStringLiteral("Bestandsplan");
    auftrag.kopf.projekt = QStringLiteral("Benchmark");
    auftrag.dateien = {project.File(QLatin1String(datei))};
    for (auto _ : state)
        ZeichnePlanDateien(auftrag);
}

void BM_PlanDxf(benchmark::State& state) { Plan(state, "plan.dxf"); }
void BM_PlanPdf(benchmark::State& state) { Plan(state, "plan.pdf"); }

} // namespace

BENCHMARK(BM_InventoryDxfExport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlanDxf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlanPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
