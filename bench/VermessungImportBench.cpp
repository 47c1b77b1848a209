// The TKV import of 10,000 manholes (50,000 points: cover, inlet, outlet
// and two corners each, the inlets and outlets joining the manholes into
// one line of 9,999 sections) with its formal check and the network
// linking, against the same rows inserted with one prepared INSERT per
// table in one batch. The ratio of the times is the figure.
//
// Measured (Debug, two cores shared with other builds, three runs): CPU time
// 7.2 to 8.5 s against 2.5 to 3.0 s, 2.4 to 3.0 times; wall time 1.7 to 2.4
// times. Reading the lists and the manhole names once and drawing every ID
// once per table keep the import to its inserts; what remains beyond the
// batch is mostly the linking, whose section inserts check both partners
// and set their links (four statements per section that the batch, knowing
// all IDs in advance, does not need).

#include "BenchProject.h"
#include "db/BatchTransaction.h"
#include "db/TQuery.h"
#include "import/ImportFormate.h"
#include "import/ImportLauf.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

constexpr int Manholes = 10000;

QString Name(int i) { return QStringLiteral("S%1").arg(i); }
double East(int i) { return 3560000.0 + i * 40.0; }

// A TKV 1.0 line: coordinates at 1, 13, 25, the code at 34, the name at 42,
// then the fields of covers or pipes at their columns.
QString Punkt(double r, const QString& code, const QString& name, std::initializer_list<std::pair<int, QString>> mehr)
{
    QString z(130, QLatin1Char(' '));
    const auto setzen = [&z](int spalte, const QString& text) { z.replace(spalte - 1, text.size(), text); };
    setzen(1, QString::number(r, 'f', 2));
    setzen(13, QStringLiteral("5700000.00"));
    setzen(25, QStringLiteral("100.50"));
    setzen(34, code);
    setzen(42, name);
    for (const auto& [spalte, text] : mehr)
        setzen(spalte, text);
    return z.trimmed();
}

QString Rohr(int i, const QString& code, int anderer, double r)
{
    return Punkt(r, code, Name(i),
                 {{58, Name(anderer)}, {76, QStringLiteral("PVCU")}, {82, QStringLiteral("0")},
                  {85, QStringLiteral("300")}, {91, QStringLiteral("300")}});
}

class Project {
public:
    Project() : m_tkv(m_project.File(QStringLiteral("netz.tkv")))
    {
        QFile f(m_tkv);
        f.open(QIODevice::WriteOnly);
        f.write("[TKV_VERSION 1.0]\r\n");
        for (int i = 1; i <= Manholes; ++i) {
            QStringList zeilen{Punkt(East(i), QStringLiteral("D"), Name(i),
                                     {{58, QStringLiteral("0.8")}, {72, QStringLiteral("KS")}, {81, QStringLiteral("12")},
                                      {106, QStringLiteral("Nord")}})};
            zeilen << (i > 1 ? Rohr(i, QStringLiteral("Z1"), i - 1, East(i) - 0.5)
                             : Punkt(East(i) - 0.5, QStringLiteral("E3"), Name(i), {}));
            zeilen << (i < Manholes ? Rohr(i, QStringLiteral("A1"), i + 1, East(i) + 0.5)
                                    : Punkt(East(i) + 0.5, QStringLiteral("E3"), Name(i), {}));
            zeilen << Punkt(East(i) + 0.7, QStringLiteral("E1"), Name(i), {})
                   << Punkt(East(i) - 0.7, QStringLiteral("E2"), Name(i), {});
            f.write((zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        }
    }
    void Fresh()
    {
        m_project.Fresh();
        TQuery q;
        q.SetSqlText(QStringLiteral("INSERT INTO STRASSE (ID, NAME, SCHLUESSEL, IDTYP) VALUES (1, 'Hauptstraße', 12, 2)"));
        q.ExecSQL();
        q.SetSqlText(QStringLiteral("INSERT INTO ORTSLAGE (ID, NAME, SCHLUESSEL, IDTYP) VALUES (1, 'Nord', 1, 2)"));
        q.ExecSQL();
    }
    const QString& Tkv() const { return m_tkv; }

private:
    BenchProject m_project;
    QString m_tkv;
};

Project& TheProject()
{
    static Project project;
    return project;
}

int Count(const char* sql)
{
    TQuery q;
    q.SetSqlText(QString::fromLatin1(sql));
    q.Open();
    return int(q.Fields(0).AsInteger());
}

void BM_TkvImport(benchmark::State& state)
{
    Project& project = TheProject();
    OnFreshCopies(state, project, [&] {
        ImportAusfuehren(*ImportFormatByName(QStringLiteral("TKV")), project.Tkv(), TImportOptionen());
    });
    if (Count("SELECT COUNT(*) FROM SCHACHT WHERE IDIMPGRUPPE = 4") != Manholes ||
        Count("SELECT COUNT(*) FROM HALTUNG WHERE IDIMPGRUPPE = 4") != Manholes - 1)
        state.SkipWithError("nicht alle Schächte und Haltungen eingelesen");
    state.SetItemsProcessed(state.iterations() * Manholes * 5);
}

void BM_SameRowsInOnePreparedBatch(benchmark::State& state)
{
    OnFreshCopies(state, TheProject(), [] {
        BatchTransaction batch;
        TQuery schacht, deckel, zulauf, ablauf, ecke, haltung;
        schacht.SetSqlText(QStringLiteral("INSERT INTO SCHACHT (ID, BEZEICH, GKHOEHE, IDBAUSTATUS, IDFUNKTION, IDGKHER, "
                                          "IDHOEHEHERSOHLE, IDORT, IDSTRASSE, IDIMPGRUPPE) VALUES (?, ?, ?, 1, 1, 9, 9, ?, ?, 4)"));
        deckel.SetSqlText(QStringLiteral("INSERT INTO DECKEL (ID, IDSCHACHT, GKR, GKH, GKHOEHE, NR, DURCHMESSER, IDGKHER, "
                                         "IDHOEHEHER, IDIMPGRUPPE) VALUES (?, ?, ?, ?, ?, 0, ?, 9, 9, 4)"));
        const QString rohr = QStringLiteral(" (ID, IDSCHACHT, IDHALTUNG, NR, IDPROFILART, PROFILBREITE, PROFILHOEHE, "
                                            "IDKANALART, IDMATERIAL, GKR, GKH, GKHOEHE, IDGKHER, VSCHACHT, IDIMPGRUPPE) "
                                            "VALUES (?, ?, ?, 1, 1, 300, 300, 3, 3, ?, ?, ?, 9, ?, 4)");
        zulauf.SetSqlText(QStringLiteral("INSERT INTO ZULAUF") + rohr);
        ablauf.SetSqlText(QStringLiteral("INSERT INTO ABLAUF") + rohr);
        ecke.SetSqlText(QStringLiteral("INSERT INTO ECKEN (ID, IDSCHACHT, ZUG, NR, ART, GKR, GKH, GKHOEHE, IDGKHER, "
                                       "IDIMPGRUPPE) VALUES (?, ?, 0, ?, 'E', ?, ?, ?, 9, 4)"));
        haltung.SetSqlText(QStringLiteral("INSERT INTO HALTUNG (ID, BEZEICH, IDSCHO, IDSCHU, IDABL, IDZUL, IDKANALART, "
                                          "IDMATERIAL, IDPROFIL, PROFILBREITE, PROFILHOEHE, IDORT, IDSTRASSE, IDIMPGRUPPE) "
                                          "VALUES (?, ?, ?, ?, ?, ?, 3, 3, 1, 300, 300, 1, 1, 4)"));
        int eckenId = 0;
        for (int i = 1; i <= Manholes; ++i) {
            schacht.SetParams({i, Name(i), 100.5, 1, 1});
            schacht.ExecSQL();
            deckel.SetParams({i, i, East(i), 5700000.0, 100.5, 0.8});
            deckel.ExecSQL();
            if (i > 1) {
                zulauf.SetParams({i - 1, i, i - 1, East(i) - 0.5, 5700000.0, 100.5, Name(i - 1)});
                zulauf.ExecSQL();
            }
            if (i < Manholes) {
                ablauf.SetParams({i, i, i, East(i) + 0.5, 5700000.0, 100.5, Name(i + 1)});
                ablauf.ExecSQL();
                haltung.SetParams({i, Name(i), i, i + 1, i, i});
                haltung.ExecSQL();
            }
            for (int nr = 1; nr <= (i == 1 || i == Manholes ? 3 : 2); ++nr) {
                ecke.SetParams({++eckenId, i, nr, East(i) + 0.7, 5700000.0, 100.5});
                ecke.ExecSQL();
            }
        }
    });
    state.SetItemsProcessed(state.iterations() * Manholes * 5);
}

} // namespace

BENCHMARK(BM_TkvImport)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SameRowsInOnePreparedBatch)->Unit(benchmark::kMillisecond)->Iterations(1);
