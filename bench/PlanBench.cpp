// The plan drawer on a network of 10,000 sections (10,001 manholes with a
// cover each, every section with its outlet and inlet, kind, material and
// profile) against the inventory's DXF export of the same network, which
// draws only a line per section and a circle and name per manhole. The
// figure is the ratio of the times: the plan reads the geometry and the
// label fields of sections, manholes, pipe ends and covers and draws double
// lines, flow arrows, covers, labels and the sheet besides.
//
// Measured (Debug, two shared cores, load about 3, CPU time of three
// runs): inventory DXF export 1.00 s; the plan on the sheet the drawer
// chooses (1:10000, manholes named, sections too short for labels) as DXF 1.18 s
// (1.2 times) and as PDF 1.31 s (1.3 times); at 1:1000 with every label as
// DXF 1.34 s (1.3 times) and as PDF, which writes only what lies on the
// sheet, 1.07 s. Before the drawer read only the columns its templates name
// the plan took 3.4 s (2.3 times). Run with
//   build/bench/plan_bench

#include "BenchNetz.h"
#include "BenchProject.h"
#include "cad/PlanAusgabe.h"
#include "export/BestandExport.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Sections = 10000;

void Fill() { FillBenchNetz(Sections, 100); }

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

// massstab 0 lets the plan choose its sheet: 1:10000 for this network, an
// overview that names the manholes only; at 1:1000 every label is drawn.
void Plan(benchmark::State& state, const char* datei, int massstab = 0)
{
    BenchProject& project = TheProject();
    TPlanAuftrag auftrag;
    auftrag.kopf.titel = QStringLiteral("Bestandsplan");
    auftrag.kopf.projekt = QStringLiteral("Benchmark");
    auftrag.kopf.massstab = massstab;
    auftrag.dateien = {project.File(QLatin1String(datei))};
    for (auto _ : state)
        ZeichnePlanDateien(auftrag);
}

void BM_PlanDxf(benchmark::State& state) { Plan(state, "plan.dxf"); }
void BM_PlanPdf(benchmark::State& state) { Plan(state, "plan.pdf"); }
void BM_PlanDxfAllLabels(benchmark::State& state) { Plan(state, "plan.dxf", 1000); }
void BM_PlanPdfAllLabels(benchmark::State& state) { Plan(state, "plan.pdf", 1000); }

} // namespace

BENCHMARK(BM_InventoryDxfExport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlanDxf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlanPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlanDxfAllLabels)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlanPdfAllLabels)->Unit(benchmark::kMillisecond)->Iterations(3);
