// "Felder überschreiben" over 100,000 sections: one UPDATE per record of
// the window's query, all in one transaction (FelderUeberschreiben),
// against the same change made by a single UPDATE statement run once.
// The ratio of the times is the figure.
//
// Measured (Debug, two cores, embedded engine): 3.8 s against 2.2 s for
// three rounds, about 1.8 times the single statement. The writes use one
// prepared statement with the value and the ID as parameters inside one
// transaction.

#include "BenchDatabase.h"

#include "base/ConsoleMessages.h"
#include "db/TQuery.h"
#include "records/Ueberschreiben.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int Sections = 100000;

// Every benchmark on a database of its own, so that neither cleans up the
// old record versions the other left.
QStringList Sektionen()
{
    return {QStringLiteral("CREATE TABLE HALTUNG (ID INTEGER NOT NULL PRIMARY KEY, "
                                            "BEZEICH VARCHAR(25), MARKIERUNG VARCHAR(25))"),
                             QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                            "INSERT INTO HALTUNG (ID, BEZEICH, MARKIERUNG) VALUES (:I, 'H' || :I, ''); "
                                            "I = I + 1; END END")
                                 .arg(Sections)};
}

// The questions answered yes, the texts shown nowhere.
class Answers {
public:
    Answers() : m_null(std::fopen("/dev/null", "w")), m_handler(ConsoleMessageHandler::Answers::Yes, false, m_null, m_null)
    {
        InstallMessageHandler(&m_handler);
    }
    ~Answers()
    {
        InstallMessageHandler(nullptr);
        std::fclose(m_null);
    }

private:
    std::FILE* m_null;
    ConsoleMessageHandler m_handler;
};

void Ueberschreiben(benchmark::State& state)
{
    BenchDatabase db(Sektionen());
    Answers answers;
    TSelektFeld feld;
    feld.name = QStringLiteral("MARKIERUNG");
    feld.typ = QStringLiteral("C");
    feld.anzeige = QStringLiteral("Markierung");
    TQuery query;
    query.SQL = {QStringLiteral("SELECT H.* FROM HALTUNG H"), QStringLiteral("WHERE"), QStringLiteral("H.ID >= 0 AND"),
                 QStringLiteral("1=1"), QStringLiteral("ORDER BY"), QStringLiteral("H.ID")};
    query.Open();
    int round = 0;
    for (auto _ : state) {
        const QString value = QStringLiteral("Wert %1").arg(++round);
        if (!FelderUeberschreiben(query, QStringLiteral("HALTUNG"), QStringLiteral("Haltungen"), feld, value, value))
            state.SkipWithError("nicht übernommen");
    }
    state.SetItemsProcessed(state.iterations() * Sections);
}

void EinUpdate(benchmark::State& state)
{
    BenchDatabase db(Sektionen());
    TQuery update;
    int round = 0;
    for (auto _ : state) {
        update.SQL = {QStringLiteral("UPDATE HALTUNG SET MARKIERUNG = 'Einmal %1'").arg(++round)};
        update.ExecSQL();
    }
    state.SetItemsProcessed(state.iterations() * Sections);
}

} // namespace

BENCHMARK(Ueberschreiben)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(EinUpdate)->Unit(benchmark::kMillisecond)->Iterations(3);
