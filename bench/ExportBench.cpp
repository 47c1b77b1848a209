// The DXF and table dump exports of 100,000 sections (100,001 manholes with
// a cover each, every section with its outlet and inlet) against writing
// the same bytes with one buffered write. The ratio of the times is the
// figure: what reading the rows and formatting them costs beyond the disk.
// The GeoPackage export of the same network is measured against the DXF
// export: 21.4 s against 15.3 s (1.4 times; Debug, load about 3.5), for
// the points of the whole network read once more, the attributes and the
// spatial index of each layer.
//
// Measured (Debug, two shared cores, load about 5): DXF export 12.2 s
// against 38 ms for its 36 MB in one write (about 320 times), table dump
// 11.6 s against 60 ms (about 190 times). Most of the time is the database
// engine reading the rows of the browse queries with their joins (about 60
// per cent of a profile); the export reads each detail table once and
// streams the browse rows, so the time grows linearly with the rows.

#include "BenchNetz.h"
#include "BenchProject.h"
#include "db/Database.h"
#include "db/TQuery.h"
#include "export/BestandExport.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

constexpr int Sections = 100000;

void Fill() { FillBenchNetz(Sections, 400); }

// The project with the network, connected as "DB" for every export.
class Project {
public:
    Project() : m_project(Fill) { m_project.Fresh(); }
    QString Datei(const char* name) const { return m_project.File(QLatin1String(name)); }

private:
    BenchProject m_project;
};

Project& TheProject()
{
    static Project project;
    return project;
}

TBestandExportOptionen Optionen(int format)
{
    TBestandExportOptionen o;
    o.format = format;
    o.dump.mitListen = false;
    o.auswahl = TBestandAuswahl::AusFenstern();
    return o;
}

void Export(benchmark::State& state, int format, const char* name)
{
    Project& project = TheProject();
    for (auto _ : state)
        BestandDateiSchreiben(project.Datei(name), Optionen(format));
    state.SetBytesProcessed(state.iterations() * QFileInfo(project.Datei(name)).size());
}

// The bytes of the export's file, written again with one write.
void SameBytes(benchmark::State& state, int format, const char* name)
{
    Project& project = TheProject();
    BestandDateiSchreiben(project.Datei(name), Optionen(format));
    QFile quelle(project.Datei(name));
    quelle.open(QIODevice::ReadOnly);
    const QByteArray bytes = quelle.readAll();
    for (auto _ : state) {
        QFile f(project.Datei("kopie"));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        f.close();
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_DxfExport(benchmark::State& state) { Export(state, 0, "netz.dxf"); }
void BM_DxfSameBytesInOneWrite(benchmark::State& state) { SameBytes(state, 0, "netz.dxf"); }
void BM_DumpExport(benchmark::State& state) { Export(state, 2, "abzug.txt"); }
void BM_DumpSameBytesInOneWrite(benchmark::State& state) { SameBytes(state, 2, "abzug.txt"); }
void BM_GpkgExport(benchmark::State& state) { Export(state, GeoPackageFormat, "netz.gpkg"); }

} // namespace

BENCHMARK(BM_DxfExport)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_DxfSameBytesInOneWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DumpExport)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_DumpSameBytesInOneWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GpkgExport)->Unit(benchmark::kMillisecond)->Iterations(2);
