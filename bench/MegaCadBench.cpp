// The take-over of a MegaCAD construction command with 10,000 manholes
// (each with its cover) and 9,999 sections between them (each with its
// outlet and inlet), against the same rows inserted with one prepared
// INSERT per table in one batch. The ratio of the times is the figure.
//
// Measured (Debug, two shared cores): take-over 10.5 s, prepared batch
// 3.8 s, about 2.7 times (under heavier load 19.4 s against 6.3 s, 3.1). Each list name is looked up once and the
// take-over's manholes are found in memory; what remains per object is the
// drawing of the next ID, the link checks of the inserts and the progress.

#include "BenchProject.h"

#include "db/BatchTransaction.h"
#include "db/TQuery.h"
#include "import/Import_MC.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Schaechte = 10000;

// The project and the command file of the take-over.
class Project : public BenchProject {
public:
    Project() : m_befehl(File(QStringLiteral("MCCD.INI")))
    {
        QFile f(m_befehl);
        f.open(QIODevice::WriteOnly);
        f.write("[INIT]\r\nAKTION=KONSTRUKTIONSCHACHTHALTUNG\r\n[Daten]\r\n");
        for (int i = 1; i <= Schaechte; ++i)
            f.write(QStringLiteral("[SCHACHT%1]\r\nGKR=%2,5\r\nGKH=%3\r\nNAME=S%1\r\nDN=1\r\nDD=0.625\r\nMAT=B\r\nART=KM\r\n")
                        .arg(i)
                        .arg(3560000 + i * 40)
                        .arg(5700000 + i % 100)
                        .toUtf8());
        for (int i = 1; i < Schaechte; ++i)
            f.write(QStringLiteral("[HALTUNG%1]\r\nAR=%2\r\nAH=%3\r\nZR=%4\r\nZH=%5\r\nOBEN=S%1\r\nUNTEN=S%6\r\n"
                                   "NAME=H%1\r\nPROFIL=Kreis\r\nB=300\r\nH=300\r\nMAT=Stz\r\nART=KM\r\n")
                        .arg(i)
                        .arg(3560000 + i * 40)
                        .arg(5700000 + i % 100)
                        .arg(3560000 + (i + 1) * 40)
                        .arg(5700000 + (i + 1) % 100)
                        .arg(i + 1)
                        .toUtf8());
    }
    const QString& Befehl() const { return m_befehl; }

private:
    QString m_befehl;
};

Project& TheProject()
{
    static Project project;
    return project;
}

int Anzahl(const char* tabelle)
{
    TQuery q;
    q.SetSqlText(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabelle) +
                 QStringLiteral(" WHERE ID > 0 AND IDIMPGRUPPE >= 4"));
    q.Open();
    return int(q.Fields(0).AsInteger());
}

void Pruefen(benchmark::State& state)
{
    if (Anzahl("SCHACHT") != Schaechte || Anzahl("DECKEL") != Schaechte || Anzahl("HALTUNG") != Schaechte - 1 ||
        Anzahl("ABLAUF") != Schaechte - 1 || Anzahl("ZULAUF") != Schaechte - 1)
        state.SkipWithError("nicht alle Objekte übernommen");
    state.SetItemsProcessed(state.iterations() * (2 * Schaechte - 1));
}

void BM_KonstruktionUebernehmen(benchmark::State& state)
{
    Project& project = TheProject();
    for (auto _ : state) {
        state.PauseTiming();
        project.Fresh();
        state.ResumeTiming();
        KonstruktionUebernehmen(project.Befehl());
    }
    Pruefen(state);
}

void BM_SameRowsInOnePreparedBatch(benchmark::State& state)
{
    Project& project = TheProject();
    for (auto _ : state) {
        state.PauseTiming();
        project.Fresh();
        state.ResumeTiming();
        BatchTransaction batch;
        const auto vorbereitet = [](const char* sql) {
            auto q = std::make_unique<TQuery>();
            q->SetSqlText(QString::fromLatin1(sql));
            q->Prepare();
            return q;
        };
        auto schacht = vorbereitet("INSERT INTO SCHACHT (ID, BEZEICH, GKR, GKH, DURCHMESSER, IDMATERIAL, IDGKHER, "
                                   "IDBAUART, IDBAUSTATUS, IDFUNKTION, IDIMPGRUPPE) VALUES (?,?,?,?,1,2,11,1,1,1,4)");
        auto deckel = vorbereitet("INSERT INTO DECKEL (ID, IDSCHACHT, GKR, GKH, DURCHMESSER, IDGKHER, NR, IDIMPGRUPPE) "
                                  "VALUES (?,?,?,?,0.625,11,1,4)");
        auto haltung = vorbereitet("INSERT INTO HALTUNG (ID, BEZEICH, IDSCHO, IDSCHU, IDABL, IDZUL, IDPROFIL, "
                                   "IDMATERIAL, IDKANALART, PROFILBREITE, PROFILHOEHE, IDIMPGRUPPE) "
                                   "VALUES (?,?,?,?,?,?,1,1,1,300,300,4)");
        auto ablauf = vorbereitet("INSERT INTO ABLAUF (ID, IDSCHACHT, IDHALTUNG, GKR, GKH, IDGKHER, NR, IDIMPGRUPPE) "
                                  "VALUES (?,?,?,?,?,11,0,4)");
        auto zulauf = vorbereitet("INSERT INTO ZULAUF (ID, IDSCHACHT, IDHALTUNG, GKR, GKH, IDGKHER, NR, IDIMPGRUPPE) "
                                  "VALUES (?,?,?,?,?,11,0,4)");
        const auto ausfuehren = [](TQuery& q, std::vector<QVariant> werte) {
            q.SetParams(std::move(werte));
            q.ExecSQL();
        };
        for (int i = 1; i <= Schaechte; ++i) {
            const double r = 3560000 + i * 40 + 0.5, h = 5700000 + i % 100;
            ausfuehren(*schacht, {i, QStringLiteral("S%1").arg(i), r, h});
            ausfuehren(*deckel, {i, i, r, h});
        }
        for (int i = 1; i < Schaechte; ++i) {
            ausfuehren(*haltung, {i, QStringLiteral("H%1").arg(i), i, i + 1, i, i});
            ausfuehren(*ablauf, {i, i, i, double(3560000 + i * 40), double(5700000 + i % 100)});
            ausfuehren(*zulauf, {i, i + 1, i, double(3560000 + (i + 1) * 40), double(5700000 + (i + 1) % 100)});
        }
    }
    Pruefen(state);
}

BENCHMARK(BM_KonstruktionUebernehmen)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SameRowsInOnePreparedBatch)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
