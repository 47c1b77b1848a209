// Opening a browse window's query: the query fetches every row into memory,
// so the figure to watch is rows per second for a table of the size of a
// large network (100,000 import groups in the browse layout of the list
// data module), and the same statement reopened with another order line
// as the user does with the sort box. The grid model's reset is included.

#include "BenchDatabase.h"
#include "db/Database.h"
#include "db/SqlFunctions.h"
#include "db/TQuery.h"
#include "records/QueryModel.h"


#include <benchmark/benchmark.h>

namespace {

constexpr int Rows = 100000;

const QStringList ImportGroups{
    "CREATE TABLE IMPGRUPPE (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(25), NAMELANG VARCHAR(200), IDTYP INTEGER, "
    "ZBRBF DOUBLE PRECISION)",
    QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                   "INSERT INTO IMPGRUPPE VALUES (:I, 'Import ' || :I, 'Einlesen der Datei Nr. ' || :I, "
                   "2, :I / 7.0); I = I + 1; END END")
        .arg(Rows)};

TQuery BrowseQuery()
{
    TQuery q;
    q.SQL = QStringList{"SELECT", "IMP.*", "", "FROM", "IMPGRUPPE IMP", "", "WHERE", "IMP.ID >=0 AND", "1=1", "",
                        "ORDER BY", "IMP.NAME ASCENDING"};
    return q;
}

void BM_OpenBrowseQuery(benchmark::State& state)
{
    BenchDatabase db(ImportGroups);
    TQuery q = BrowseQuery();
    TQueryModel model(q);
    for (auto _ : state) {
        q.Close();
        q.Open();
        model.Reload();
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

void BM_ChangeSortOrder(benchmark::State& state)
{
    BenchDatabase db(ImportGroups);
    TQuery q = BrowseQuery();
    TQueryModel model(q);
    bool descending = false;
    for (auto _ : state) {
        descending = !descending;
        SetOrderBy(q, descending ? QStringLiteral("IMP.ID DESCENDING") : QStringLiteral("IMP.NAME ASCENDING"));
        model.Reload();
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

} // namespace

BENCHMARK(BM_OpenBrowseQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangeSortOrder)->Unit(benchmark::kMillisecond);

