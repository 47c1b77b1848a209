// The ISYBAU 96 section inspection import of a generated file of 10,000
// runs with 100,000 observations (the whole run of the dialog: reading
// every line, the field rules and checks, the insert operations drawing
// every ID, one batch transaction) against the same rows inserted with one
// prepared INSERT per table in one batch. The ratio of the times is the
// figure.
//
// Measured (Debug, two shared cores): import 22.4 to 22.9 s, prepared batch
// 17.5 to 21.0 s, 1.1 to 1.3 times; in CPU time 7.7 to 9.3 s against 4.2 to
// 4.7 s, about 1.9 times. The runs and observations of a file take
// consecutive IDs after one look-up per table; drawing the ID of every row
// on its own made it 2.0 times in wall time.

#include "BenchProject.h"
#include "db/BatchTransaction.h"
#include "db/TQuery.h"
#include "import/ImportLauf.h"
#include "inspection/Imp_ISYBAU_TV.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Runs = 10000;
constexpr int ObservationsPerRun = 10;
constexpr int Observations = Runs * ObservationsPerRun;

const char* const Codes[] = {"BABA2A", "BAB", "BCAA1", "BDB", "BBAA3E", "FOTO"};

// A fixed-column line: each text at its 1-based column.
QByteArray Line(std::initializer_list<std::pair<int, QByteArray>> fields)
{
    QByteArray line;
    for (const auto& [column, text] : fields) {
        if (line.size() < column - 1)
            line.append(QByteArray(column - 1 - line.size(), ' '));
        line.replace(column - 1, text.size(), text);
    }
    return line + "\r\n";
}

BenchProject& TheProject()
{
    static BenchProject project;
    return project;
}

// The section file, written once.
const QString& SectionFile()
{
    static const QString name = [] {
        const QString file = TheProject().File(QStringLiteral("KANAL.H"));
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(Line({{1, "H 1996"}, {8, "Kaserne"}}) + Line({{3, "Bauamt"}}) +
                Line({{1, "HI 1"}, {5, "12.06.1998"}, {15, "K\x94ln"}, {45, "Meier"}}));
        for (int r = 0; r < Runs; ++r) {
            f.write(Line({{1, "HI 2"}, {20, "12 Hauptstra\xE1" "e"}}));
            f.write(Line({{1, "HI 3"}, {5, "H" + QByteArray::number(r)}, {15, "S" + QByteArray::number(r)},
                          {25, "S" + QByteArray::number(r + 1)}, {39, "KR"}, {41, "0300"}, {49, "STZ"},
                          {63, r % 2 ? "O" : "U"}, {65, "45,5"}, {72, "B01"}, {80, "3"}}));
            for (int e = 0; e < ObservationsPerRun; ++e)
                f.write(Line({{1, "HI 4"}, {15, QByteArray::number(e * 0.5, 'f', 1).replace('.', ',')},
                              {22, "00:03:15"}, {38, "bild.jpg"}, {50, Codes[e % 6]}, {57, "1,5"}}));
        }
        return file;
    }();
    return name;
}

void BM_ImportISYBAUHaltung(benchmark::State& state)
{
    BenchProject& project = TheProject();
    const QString& datei = SectionFile();
    for (auto _ : state) {
        state.PauseTiming();
        project.Fresh();
        state.ResumeTiming();
        int bericht = 0;
        if (!ISYBAUHaltungEinlesen(datei, TImportOptionen(), bericht))
            state.SkipWithError("Datei nicht fehlerfrei eingelesen");
    }
    TQuery q;
    q.SetSqlText(QStringLiteral("SELECT COUNT(*) FROM ZWEREIGNIS"));
    q.Open();
    if (q.Fields(0).AsInteger() != Observations)
        state.SkipWithError("nicht alle Ereignisse eingelesen");
    state.SetItemsProcessed(state.iterations() * Observations);
}

void BM_SameRowsInOnePreparedBatch(benchmark::State& state)
{
    BenchProject& project = TheProject();
    for (auto _ : state) {
        state.PauseTiming();
        project.Fresh();
        state.ResumeTiming();
        BatchTransaction batch;
        TQuery bericht;
        bericht.SetSqlText(QStringLiteral("INSERT INTO ZWBERICHT (ID, NAME, KLISTE, IDIMPGRUPPE, DURCHGEFIN, ANWESENDE, "
                                          "DATUM, BEFART) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        bericht.SetParams({1, QStringLiteral("KANAL.H"), QStringLiteral("ATV"), 4, QStringLiteral("Köln"),
                           QStringLiteral("Meier"), QStringLiteral("12.06.1998"), 0});
        bericht.ExecSQL();
        TQuery run;
        run.SetSqlText(QStringLiteral(
            "INSERT INTO ZWBEFAHRUNG (ID, IDBERICHT, IDIMPGRUPPE, BEFAHRER, BEFRICHTUNG, ERFASSNR, LANGEPLAN, "
            "VIDEOBAND, ZUSTAND, IDHALTUNG, IDSCHO, IDSCHU, SCHACHTBEZ, SCHACHTUNT, STRASSE, ORTSLAGE, PROFILBREITE, "
            "PROFILHOHE, PROFILARTTEXT, MATERIAL, KANALART, BAUJAHR, STRSCHL, DATUM, LIV, HBEZAUSDATEI) VALUES "
            "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        TQuery o;
        o.SetSqlText(QStringLiteral(
            "INSERT INTO ZWEREIGNIS (ID, IDBEFAHRUNG, IDBERICHT, IDIMPGRUPPE, A21, A22, A3, BANDSTELLE, DIGIFOTO, "
            "ENTF_SCHO, EOSVID, IDKURZEL, K1B5, NEGAFOTO, VIDEOBAND, KURZEL) VALUES "
            "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        int observationId = 0;
        for (int r = 1; r <= Runs; ++r) {
            const bool in = r % 2 == 0;
            const QString von = QStringLiteral("S%1").arg(r - 1), nach = QStringLiteral("S%1").arg(r);
            run.SetParams({r, 1, 4, QStringLiteral("Meier"), in ? QStringLiteral("I") : QStringLiteral("G"), 0, 45.5,
                           QStringLiteral("B01"), QStringLiteral("3"), 0, 0, 0, in ? von : nach, in ? nach : von,
                           QStringLiteral("Hauptstraße"), QStringLiteral("Köln"), 300, 300, QStringLiteral("KR"),
                           QStringLiteral("STZ"), QStringLiteral("0"), 0, -1, QStringLiteral("12.06.1998"),
                           QStringLiteral("unbekannt"), QStringLiteral("H%1").arg(r - 1)});
            run.ExecSQL();
            for (int e = 0; e < ObservationsPerRun; ++e) {
                o.SetParams({++observationId, r, 1, 4, 1.5, 0, QStringLiteral("A"), QStringLiteral("0:03:15"),
                             QStringLiteral("bild.jpg"), e * 0.5, e * 0.5, 0, 2, QStringLiteral("0"),
                             QStringLiteral("B01"), QString::fromLatin1(Codes[e % 6]).left(4)});
                o.ExecSQL();
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * Observations);
}

} // namespace

BENCHMARK(BM_ImportISYBAUHaltung)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SameRowsInOnePreparedBatch)->Unit(benchmark::kMillisecond)->Iterations(1);
