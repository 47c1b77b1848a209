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

#include "BenchProject.h"
#include "db/BatchTransaction.h"
#include "db/Database.h"
#include "db/TQuery.h"
#include "export/BestandExport.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

constexpr int Sections = 100000;

// The network of the benchmark: a row of manholes with covers and the
// sections between them, with their outlets and inlets.
void Fill()
{
    BatchTransaction batch(QStringLiteral("DB"), 10000);
    TQuery schacht, deckel, ablauf, zulauf, haltung;
    schacht.SetSqlText(QStringLiteral("INSERT INTO SCHACHT (ID, BEZEICH, GKR, GKH, GKHOEHE) VALUES (?, ?, ?, ?, ?)"));
    deckel.SetSqlText(QStringLiteral("INSERT INTO DECKEL (ID, IDSCHACHT, NR, GKR, GKH, GKHOEHE, DURCHMESSER) "
                                     "VALUES (?, ?, 1, ?, ?, ?, 0.625)"));
    ablauf.SetSqlText(QStringLiteral("INSERT INTO ABLAUF (ID, IDSCHACHT, IDHALTUNG, NR, GKR, GKH, GKHOEHE) "
                                     "VALUES (?, ?, ?, 0, ?, ?, ?)"));
    zulauf.SetSqlText(QStringLiteral("INSERT INTO ZULAUF (ID, IDSCHACHT, IDHALTUNG, NR, GKR, GKH, GKHOEHE) "
                                     "VALUES (?, ?, ?, 0, ?, ?, ?)"));
    haltung.SetSqlText(QStringLiteral("INSERT INTO HALTUNG (ID, BEZEICH, IDSCHO, IDSCHU, IDABL, IDZUL, LANGEHALTUNG) "
                                      "VALUES (?, ?, ?, ?, ?, ?, 45.5)"));
    const auto x = [](int i) { return 3560000.0 + (i % 400) * 45.5; };
    const auto y = [](int i) { return 5700000.0 + (i / 400) * 45.5; };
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
        haltung.SetParams({i, QStringLiteral("H%1").arg(i), i, i + 1, i, i});
        haltung.ExecSQL();
    }
}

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
