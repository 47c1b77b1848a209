// The SQL script runner against isql-fb, Firebird's own command-line tool:
// the same generated file of INSERT statements, each run into a fresh
// database of the same structure (SQL dialect 1, UTF8). The time is the
// runner's (attach, run, commit, detach); the counter runner/isql divides it
// by isql's for the same work. Without isql-fb (Debian firebird3.0-utils)
// the baseline is skipped and the label says so.

#include "db/Database.h"
#include "db/SqlScript.h"
#include "db/TQuery.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Every helper below connects under this one name and disconnects before returning, so only one
// database is open under it at a time.
const QString BenchConnection = QStringLiteral("BENCH");

// Returns an empty string on success or the error text. IDs run from 1 to statements, so each
// primary key is unique and the later row count must equal statements.
QString WriteInsertScript(const QString& file, int statements)
{
    QFile script(file);
    if (!script.open(QIODevice::WriteOnly))
        return QStringLiteral("Skript nicht zu schreiben: ") + file;
    for (int id = 1; id <= statements; ++id) {
        // The first arg fills both %1 places and the second fills %2, so id 3 gives VALUES (3,
        // 'H3', 1.5, '1.1.2000').
        script.write(QStringLiteral("INSERT INTO HALTUNG (ID, BEZEICH, LAENGE, DATUM) VALUES (%1, 'H%1', %2, "
                                    "'1.1.2000');\n")
                         .arg(id)
                         .arg(id * 0.5)
                         .toUtf8());
    }
    return QString();
}

// The old file is removed so that each round starts empty; rerunning the script into filled tables
// would collide on the primary key.
void CreateSectionDatabase(const QString& file)
{
    QFile::remove(file);
    Database::CreateDatabase(file);
    Database::instance().Connect(BenchConnection, file);
    TQuery q(BenchConnection);
    q.SetSqlText(QStringLiteral("CREATE TABLE HALTUNG (ID INTEGER NOT NULL PRIMARY KEY, BEZEICH VARCHAR(30), "
                                "LAENGE DOUBLE PRECISION, DATUM DATE)"));
    q.ExecSQL();
    // Disconnecting closes the database before the runner or isql opens it.
    Database::instance().Disconnect(BenchConnection);
}

qint64 SectionCount(const QString& file)
{
    // Reopens the database to count rows; this is called while timing is paused, so the check
    // costs nothing in the measured time.
    Database::instance().Connect(BenchConnection, file);
    TQuery q(BenchConnection);
    q.SetSqlText(QStringLiteral("SELECT COUNT(*) FROM HALTUNG"));
    q.Open();
    const qint64 count = q.Fields(0).AsInteger();
    Database::instance().Disconnect(BenchConnection);
    return count;
}

// Connect, script and disconnect are timed together. The failure count from RunSqlScript is not
// used; correctness is judged by the row count afterwards.
double RunnerSeconds(const QString& database, const QString& script)
{
    QElapsedTimer timer;
    timer.start();
    Database::instance().Connect(BenchConnection, database);
    TQuery query(BenchConnection);
    RunSqlScript(script, query);
    Database::instance().Disconnect(BenchConnection);
    // Nanoseconds become seconds: 1,500,000,000 ns gives 1.5.
    return double(timer.nsecsElapsed()) / 1e9;
}

// isql on the database path opens it with its own embedded engine, which
// must share the lock folder of the engine in this process.
double IsqlSeconds(const QString& isql, const QString& database, const QString& script, QString& error)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // qEnvironmentVariable gives an empty string when the variable is unset, so the child then
    // gets an empty FIREBIRD_LOCK.
    environment.insert(QStringLiteral("FIREBIRD_LOCK"), qEnvironmentVariable("FIREBIRD_LOCK"));
    process.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    // The measured time includes starting the isql process; the script goes in with -i and the
    // database path comes last.
    process.start(isql, {"-q", "-user", "SYSDBA", "-ch", "UTF8", "-i", script, database});
    // A timeout of -1 waits as long as isql runs.
    process.waitForFinished(-1);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    const QByteArray messages = process.readAllStandardError().trimmed();
    // Any text on standard error counts as failure, even with exit code 0; the time is still
    // returned and added to the total.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || !messages.isEmpty())
        error = QStringLiteral("isql-fb: ") + QString::fromUtf8(messages);
    return seconds;
}

void BM_ScriptRunnerAgainstIsql(benchmark::State& state)
{
    const int statements = int(state.range(0));
    // The temporary folder and its script and both databases are deleted when the function
    // returns.
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("inserts.sql"));
    const QString runnerDatabase = dir.filePath(QStringLiteral("runner.fdb"));
    const QString isqlDatabase = dir.filePath(QStringLiteral("isql.fdb"));
    if (const QString error = WriteInsertScript(script, statements); !error.isEmpty()) {
        state.SkipWithError(error.toUtf8().constData());
        return;
    }
    // Empty when isql-fb is not on the PATH; then only the runner is measured.
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    double runnerTotal = 0;
    double isqlTotal = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CreateSectionDatabase(runnerDatabase);
        state.ResumeTiming();
        const double runner = RunnerSeconds(runnerDatabase, script);
        // Because of UseManualTime, this runner time alone is reported, not the isql run or the
        // checks.
        state.SetIterationTime(runner);
        runnerTotal += runner;
        state.PauseTiming();
        if (SectionCount(runnerDatabase) != statements) {
            state.SkipWithError("Der Skriptlauf hat nicht jede Zeile geschrieben");
            return;
        }
        if (!isql.isEmpty()) {
            CreateSectionDatabase(isqlDatabase);
            QString error;
            isqlTotal += IsqlSeconds(isql, isqlDatabase, script, error);
            // The row count is checked only when isql reported no error, so the first message is
            // kept.
            if (error.isEmpty() && SectionCount(isqlDatabase) != statements)
                error = QStringLiteral("isql-fb hat nicht jede Zeile geschrieben");
            if (!error.isEmpty()) {
                state.SkipWithError(error.toUtf8().constData());
                return;
            }
        }
        state.ResumeTiming();
    }
    // For example, 3 iterations of 100,000 statements count as 300,000 items.
    state.SetItemsProcessed(state.iterations() * statements);
    if (isql.isEmpty()) {
        state.SetLabel("isql-fb fehlt (Debian firebird3.0-utils): ohne Vergleich");
        return;
    }
    state.counters["isql_s"] = isqlTotal / double(state.iterations());
    // This is a ratio of totals: 12 s against 8 s gives 1.5, meaning the runner took longer.
    state.counters["runner/isql"] = runnerTotal / isqlTotal;
}

} // namespace

BENCHMARK(BM_ScriptRunnerAgainstIsql)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
