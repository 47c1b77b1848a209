// The ISYBAU 96 "K" file of 10,000 sections between 10,001 manholes (each
// manhole with its cover, each section with its outlet and inlet) against
// the same rows inserted with one prepared INSERT per table in one batch.
// The ratio of the times is the figure.
//
// Measured (Debug, two shared cores, three runs): import 15.3 s, 11.2 s and
// 17.6 s against 8.1 s, 4.9 s and 9.2 s, about 1.9 to 2.3 times. The
// designations, cover positions and list values are read once per run and
// the IDs counted on, so a manhole costs its insert, the setting of its
// construction data and its cover, a section its insert and its two ends.

#include "BenchProject.h"
#include "db/BatchTransaction.h"
#include "db/TQuery.h"
#include "import/ImportFormate.h"
#include "import/ImportLauf.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

constexpr int Sections = 10000;

// A record: the kind and number in 1-4, each value from its column on.
QByteArray Satz(const char* art, std::initializer_list<std::pair<int, QString>> felder)
{
    QString z = QString::fromLatin1(art).leftJustified(80, QLatin1Char(' '));
    for (const auto& [spalte, wert] : felder)
        z.replace(spalte - 1, wert.size(), wert);
    return z.trimmed().toUtf8() + "\r\n";
}

QString Name(int i) { return QStringLiteral("S%1").arg(i); }
QString East(int i) { return QString::number(3560000.0 + i * 40.0, 'f', 2); }

BenchProject& TheProject()
{
    static BenchProject project;
    return project;
}

const QString& KDatei()
{
    static const QString datei = [] {
        const QString name = TheProject().File(QStringLiteral("netz.k"));
        QFile f(name);
        f.open(QIODevice::WriteOnly);
        f.write("K 1996 Bench\r\n  Bench\r\n");
        for (int i = 1; i <= Sections + 1; ++i) {
            f.write(Satz("KS01", {{5, Name(i)}, {25, East(i)}, {36, "5620000.00"}, {47, "1"}, {49, "101.50"},
                                  {57, "1"}, {59, "0"}}));
            f.write(Satz("KS02", {{5, Name(i)}, {15, "R"}, {17, "D"}, {18, "0.62"}, {23, "0.60"}, {28, "R"},
                                  {29, "1.00"}, {34, "1.00"}, {56, "98.50"}, {64, "4"}}));
            f.write(Satz("KS03", {{5, Name(i)}, {15, "B"}, {20, "B"}, {25, "B"}, {30, "B"}, {35, "5"}, {48, "1"}}));
        }
        for (int i = 1; i <= Sections; ++i) {
            const QString h = QStringLiteral("H%1").arg(i);
            f.write(Satz("KH01", {{5, h}, {25, Name(i)}, {35, Name(i + 1)}, {45, "98.50"}, {53, "98.30"}, {61, "1"},
                                  {62, "1"}, {63, " 0"}, {65, " 300"}, {69, "   0"}}));
            f.write(Satz("KH02", {{5, h}, {15, "0"}, {16, "KM"}, {18, " 0"}, {21, "Stz"}, {26, "1985"}, {61, "1"}}));
            f.write(Satz("KH03", {{5, h}, {15, "40.0"}}));
        }
        return name;
    }();
    return datei;
}

void BM_ISYBAUKImport(benchmark::State& state)
{
    BenchProject& project = TheProject();
    const QString datei = KDatei();
    TImportOptionen optionen;
    for (auto _ : state) {
        state.PauseTiming();
        project.Fresh();
        state.ResumeTiming();
        ImportAusfuehren(*ImportFormatByName(QStringLiteral("ISYBAU96K")), datei, optionen);
    }
    TQuery q;
    q.SetSqlText(QStringLiteral("SELECT COUNT(*) FROM HALTUNG WHERE IDIMPGRUPPE = 4 AND IDZUL > 0 AND IDABL > 0"));
    q.Open();
    if (q.Fields(0).AsInteger() != Sections)
        state.SkipWithError("nicht alle Haltungen eingelesen");
    state.SetItemsProcessed(state.iterations() * Sections);
}

int ListenId(const QString& sql)
{
    TQuery q;
    q.SetSqlText(sql);
    q.Open();
    return int(q.Fields(0).AsInteger());
}

void BM_SameRowsInOnePreparedBatch(benchmark::State& state)
{
    BenchProject& project = TheProject();
    for (auto _ : state) {
        state.PauseTiming();
        project.Fresh();
        state.ResumeTiming();
        BatchTransaction batch;
        const int beton = ListenId(QStringLiteral("SELECT ID FROM MATERIAL WHERE NAME = 'B'"));
        const int steinzeug = ListenId(QStringLiteral("SELECT ID FROM MATERIAL WHERE NAME = 'Stz'"));
        const int rund = ListenId(QStringLiteral("SELECT ID FROM SCHACHTBAUART WHERE NAME = 'R'"));
        TQuery schacht, deckel, haltung, ablauf, zulauf;
        schacht.SetSqlText(QStringLiteral(
            "INSERT INTO SCHACHT (ID, IDFUNKTION, BEZEICH, GKHOEHE, IDBAUART, IDMATERIAL, LANGE, DURCHMESSER, "
            "STEIGEISENGANGE, IDKONUSMATERIAL, IDOBERTEILMATERIAL, IDUTEILMATERIAL, IDGERINNEMATERIAL, IDIMPGRUPPE) "
            "VALUES (?, 1, ?, 98.5, ?, ?, 1, 1, 5, ?, ?, ?, ?, 4)"));
        deckel.SetSqlText(QStringLiteral("INSERT INTO DECKEL (ID, IDSCHACHT, NR, GKR, GKH, GKHOEHE, LANGE, "
                                         "DURCHMESSER, IDIMPGRUPPE) VALUES (?, ?, 1, ?, 5620000, 101.5, 0.62, 0.6, 4)"));
        haltung.SetSqlText(QStringLiteral("INSERT INTO HALTUNG (ID, BEZEICH, IDSCHO, IDSCHU, IDMATERIAL, PROFILHOEHE, "
                                          "PROFILBREITE, BAUJAHR, DBAUJAHR, KB, IDABL, IDZUL, IDIMPGRUPPE) "
                                          "VALUES (?, ?, ?, ?, ?, 300, 300, 1985, '1.1.1985', 1.5, ?, ?, 4)"));
        const QString ende = QStringLiteral(" (ID, IDSCHACHT, IDHALTUNG, GKR, GKH, GKHOEHE, VSCHACHT, IDMATERIAL, "
                                            "PROFILHOEHE, PROFILBREITE, NR, IDIMPGRUPPE) "
                                            "VALUES (?, ?, ?, ?, 5620000, ?, ?, ?, 300, 300, 0, 4)");
        ablauf.SetSqlText(QStringLiteral("INSERT INTO ABLAUF") + ende);
        zulauf.SetSqlText(QStringLiteral("INSERT INTO ZULAUF") + ende);
        for (int i = 1; i <= Sections + 1; ++i) {
            schacht.SetParams({i, Name(i), rund, beton, beton, beton, beton, beton});
            schacht.ExecSQL();
            deckel.SetParams({i, i, East(i).toDouble()});
            deckel.ExecSQL();
        }
        for (int i = 1; i <= Sections; ++i) {
            haltung.SetParams({i, QStringLiteral("H%1").arg(i), i, i + 1, steinzeug, i, i});
            haltung.ExecSQL();
            ablauf.SetParams({i, i, i, East(i).toDouble(), 98.5, Name(i + 1), steinzeug});
            ablauf.ExecSQL();
            zulauf.SetParams({i, i + 1, i, East(i + 1).toDouble(), 98.3, Name(i), steinzeug});
            zulauf.ExecSQL();
        }
    }
    state.SetItemsProcessed(state.iterations() * Sections);
}

} // namespace

BENCHMARK(BM_ISYBAUKImport)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SameRowsInOnePreparedBatch)->Unit(benchmark::kMillisecond)->Iterations(1);
