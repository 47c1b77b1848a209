// The plan drawer on a network of 10,000 sections (10,001 manholes with a
// cover each, every section with its outlet and inlet, kind, material and
// profile) against the inventory's DXF export of the same network, which
// draws only a line per section and a circle and name per manhole. The
// figure is the ratio of the times: the plan reads every column of the
// sections, manholes, pipe ends and covers and draws double lines, flow
// arrows, covers, label templates and the sheet besides.
//
// Measured (Debug, two shared cores, load about 4): inventory DXF export
// 0.96 to 1.22 s, plan as DXF 1.66 to 1.91 s (1.4 to 1.75 times), plan as
// PDF 1.88 to 2.31 s (1.55 to 1.9 times, CPU time). Most of the plan's
// extra time is reading the columns of five tables and laying out the
// labels; the drawing program reads only the columns its templates name.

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
