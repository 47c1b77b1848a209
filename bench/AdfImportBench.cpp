// The ADF import of 100,000 sections (key BEZEICH, length with decimal
// comma, year of construction, material by its list name) against the same
// rows inserted with one prepared INSERT in one batch. The ratio of the
// times is the figure.
//
// Measured (Debug, two shared cores): import 45.2 s, prepared batch 31.7 s,
// about 1.4 times. The key test reads the table's keys once and the list
// values are looked up once per value, so a record costs one INSERT.

#include "BenchProjekt.h"

#include "db/BatchTransaction.h"
#include "db/Database.h"
#include "db/TQuery.h"
#include "import/ImportFormate.h"
#include "import/ImportLauf.h"

#include <QDate>
#include <QFile>

#include <benchmark/benchmark.h>

namespace {

constexpr int Sections = 100000;

const char* const Materialien[] = {"Stz", "B", "PVCU", "GG"};

// The project and the ADF file of the sections.
class Project : public BenchProjekt {
public:
    Project() : m_adf(Datei(QStringLiteral("haltungen.adf")))
    {
        QFile f(m_adf);
        f.open(QIODevice::WriteOnly);
        f.write("[HEADER]\r\nVERSION=1.0\r\nTYP=ADF_NEU\r\nSPALTENTRENNZEICHEN=|\r\n[FELDER]\r\nTABELLE=HALTUNG\r\n"
                "ANZFELDER=4\r\nName1=B\r\nName2=L\r\nName3=J\r\nName4=M\r\n"
                "[FELD_B]\r\nName=BEZEICH\r\nIDFeld=JA\r\nPosAnfang=1\r\n[FELD_L]\r\nName=LANGEHALTUNG\r\nPosAnfang=2\r\n"
                "[FELD_J]\r\nName=DBAUJAHR\r\nPosAnfang=3\r\n[FELD_M]\r\nName=NAME\r\nPosAnfang=4\r\n"
                "TABELLELISTE=MATERIAL\r\nIDLISTEFELD=JA\r\nHAUPTTABELLEIDFELD=IDMATERIAL\r\n[Daten]\r\n");
        for (int i = 1; i <= Sections; ++i)
            f.write(QStringLiteral("H%1|%2,%3|%4|%5|\r\n")
                        .arg(i)
                        .arg(10 + i % 70)
                        .arg(i % 1000, 3, 10, QLatin1Char('0'))
                        .arg(1950 + i % 60)
                        .arg(QLatin1String(Materialien[i % 4]))
                        .toUtf8());
        f.write("[DATEN_ENDE]\r\n");
    }
    const QString& Adf() const { return m_adf; }

private:
    QString m_adf;
};

Project& TheProject()
{
    static Project project;
    return project;
}

void BM_AdfImport(benchmark::State& state)
{
    Project& project = TheProject();
    for (auto _ : state) {
        state.PauseTiming();
        project.Fresh();
        state.ResumeTiming();
        ImportAusfuehren(*ImportFormatByName(QStringLiteral("ADF")), project.Adf(), TImportOptionen());
    }
    TQuery q;
    q.SetSqlText(QStringLiteral("SELECT COUNT(*) FROM HALTUNG WHERE IDIMPGRUPPE = 4"));
    q.Open();
    if (q.Fields(0).AsInteger() != Sections)
        state.SkipWithError("nicht alle Haltungen eingelesen");
    state.SetItemsProcessed(state.iterations() * Sections);
}

void BM_SameRowsInOnePreparedBatch(benchmark::State& state)
{
    Project& project = TheProject();
    for (auto _ : state) {
        state.PauseTiming();
        project.Fresh();
        state.ResumeTiming();
        BatchTransaction batch;
        TQuery material;
        material.SetSqlText(QStringLiteral("SELECT ID, NAME FROM MATERIAL"));
        material.Open();
        std::map<QString, int> ids;
        for (material.First(); !material.Eof(); material.Next())
            ids[material.Fields(1).AsString()] = int(material.Fields(0).AsInteger());
        TQuery haltung;
        haltung.SetSqlText(QStringLiteral("INSERT INTO HALTUNG (BEZEICH, LANGEHALTUNG, DBAUJAHR, IDMATERIAL, ID, "
                                          "IDIMPGRUPPE) VALUES (?, ?, ?, ?, ?, ?)"));
        for (int i = 1; i <= Sections; ++i) {
            haltung.SetParams({QStringLiteral("H%1").arg(i), 10 + i % 70 + (i % 1000) / 1000.0,
                               QDate(1950 + i % 60, 1, 1), ids[QLatin1String(Materialien[i % 4])], i, 4});
            haltung.ExecSQL();
        }
    }
    state.SetItemsProcessed(state.iterations() * Sections);
}

} // namespace

BENCHMARK(BM_AdfImport)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SameRowsInOnePreparedBatch)->Unit(benchmark::kMillisecond)->Iterations(1);
