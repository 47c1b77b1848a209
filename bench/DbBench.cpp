// Inserting rows through the database layer: statements as text committed
// one by one (the baseline of the system's own way), the same inside a
// BatchTransaction, and one prepared statement with parameters in a batch.
// Compare the items/s of the three.

#include "BenchDatabase.h"
#include "db/BatchTransaction.h"
#include "db/Database.h"
#include "db/TQuery.h"


#include <benchmark/benchmark.h>

namespace {

// Every insert gives its own ID, because ID is the primary key.
const QStringList SectionTable{
    "CREATE TABLE HALTUNG (ID INTEGER NOT NULL PRIMARY KEY, BEZEICH VARCHAR(30), LAENGE DOUBLE PRECISION, DATUM DATE)"};

// id keeps counting across iterations, so no key repeats. The values are written into the text; id
// 3 gives VALUES (3, 'H3', 1.5, '1.1.2000'), a new statement text for each row.
void InsertAsText(benchmark::State& state, bool batch)
{
    BenchDatabase db(SectionTable);
    TQuery q;
    int id = 0;
    for (auto _ : state) {
        // Only with batch is a scope created. It is destroyed at the end of each iteration body,
        // so its ending is timed too.
        std::unique_ptr<BatchTransaction> scope;
        if (batch)
            scope = std::make_unique<BatchTransaction>();
        for (int i = 0; i < state.range(0); ++i) {
            ++id;
            q.SetSqlText(QStringLiteral("INSERT INTO HALTUNG (ID, BEZEICH, LAENGE, DATUM) VALUES (%1, 'H%1', %2, '1.1.2000')")
                             .arg(id)
                             .arg(id * 0.5));
            q.ExecSQL();
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_InsertAutocommit(benchmark::State& state) { InsertAsText(state, false); }
void BM_InsertTextInBatch(benchmark::State& state) { InsertAsText(state, true); }

void BM_InsertPreparedInBatch(benchmark::State& state)
{
    BenchDatabase db(SectionTable);
    TQuery q;
    // The text is set once. Only the four parameters change per row.
    q.SetSqlText(QStringLiteral("INSERT INTO HALTUNG (ID, BEZEICH, LAENGE, DATUM) VALUES (?, ?, ?, ?)"));
    int id = 0;
    for (auto _ : state) {
        BatchTransaction scope;
        for (int i = 0; i < state.range(0); ++i) {
            ++id;
            q.SetParams({id, QStringLiteral("H%1").arg(id), id * 0.5, QDate(2000, 1, 1)});
            q.ExecSQL();
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_OpenAllRows(benchmark::State& state)
{
    // The rows are inserted before the timed loop, in their own scope that ends when the block
    // closes.
    BenchDatabase db(SectionTable);
    {
        BatchTransaction scope;
        TQuery q;
        q.SetSqlText(QStringLiteral("INSERT INTO HALTUNG (ID, BEZEICH, LAENGE, DATUM) VALUES (?, ?, ?, ?)"));
        for (int id = 1; id <= state.range(0); ++id) {
            q.SetParams({id, QStringLiteral("H%1").arg(id), id * 0.5, QDate(2000, 1, 1)});
            q.ExecSQL();
        }
    }
    TQuery q;
    q.SetSqlText(QStringLiteral("SELECT * FROM HALTUNG"));
    for (auto _ : state) {
        q.Open();
        // Reading RecordCount after each Open keeps the fetch from being dropped as unused.
        benchmark::DoNotOptimize(q.RecordCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

// The row counts differ, 200 here against 2000 for the others, so compare the items/s rather than
// the times.
BENCHMARK(BM_InsertAutocommit)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertTextInBatch)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertPreparedInBatch)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAllRows)->Arg(10000)->Unit(benchmark::kMillisecond);

