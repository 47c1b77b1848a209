// The structure upgrade of a project database against a generated data
// dictionary (100 tables of 30 fields, 3 dictionary indexes and 5
// reference fields each): creating every table and index of a new project
// through DDictUpdatePrj (passes 1 and 2), against the baseline of the same
// CREATE TABLE and CREATE INDEX statements run one after the other, and
// the upgrade of a project that has the structure already (every index
// dropped and created again). Compare the times of the three.

#include "base/Directories.h"
#include "db/DDictPRJ.h"
#include "db/DMDBDatadict.h"
#include "db/Database.h"
#include "db/DatadictSource.h"
#include "db/TQuery.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int Tables = 100;
constexpr int FieldsPerTable = 30;
constexpr int References = 5;

// Pads the number to three digits, so 7 gives TABELLE007 and 42 gives TABELLE042. PlainStatements
// uses these same names for the tables and the index name prefixes.
QString TableName(int t) { return QStringLiteral("TABELLE%1").arg(t, 3, 10, QLatin1Char('0')); }

DDictContents GeneratedDictionary()
{
    DDictContents d;
    d.struVersion = 1.0;
    for (int t = 0; t < Tables; ++t) {
        DDictTable table;
        table.id = t + 1;
        table.name = TableName(t);
        table.praefix = QStringLiteral("T%1").arg(t);
        // Only fields of type "I" get the default "0". Only the "C" text fields below are given a
        // length, which is 40.
        auto add = [&](const QString& name, const char* typ, int lange = 0, const QString& lookupS = QString()) {
            DDictField f;
            f.name = name;
            f.typ = QString::fromLatin1(typ);
            f.lange = lange;
            f.lookupS = lookupS;
            if (f.typ == QLatin1String("I"))
                f.defaultValue = QStringLiteral("0");
            table.fields.push_back(f);
        };
        add(QStringLiteral("ID"), "I");
        for (int r = 0; r < References; ++r)
            add(QStringLiteral("IDREF%1").arg(r), "I", 0, TableName((t + r + 1) % Tables));
        const char* kinds[] = {"C", "I", "F", "@", "L", "S"};
        // Numbering starts at the number of fields already added, which is ID plus five
        // references, so the first field is FELD6. Types cycle by f % 6, so FELD6 is C with 40
        // characters and FELD7 is I. The two indexes below therefore cover a text column and an
        // integer column.
        for (int f = int(table.fields.size()); f < FieldsPerTable; ++f)
            add(QStringLiteral("FELD%1").arg(f), kinds[f % 6], kinds[f % 6][0] == 'C' ? 40 : 0);
        // These index names match the PRIM_, _TEXT and _ZWEI statements in PlainStatements, so the
        // baseline and the upgrade create indexes with the same names.
        table.indexes.push_back({QStringLiteral("PRIM_") + table.name, true, false, false, true, QStringLiteral("ID")});
        table.indexes.push_back({table.name + QStringLiteral("_TEXT"), false, false, false, true, QStringLiteral("FELD6")});
        table.indexes.push_back(
            {table.name + QStringLiteral("_ZWEI"), false, false, true, true, QStringLiteral("FELD6, FELD7")});
        d.tables.push_back(table);
    }
    return d;
}

// The generated dictionary, built once and opened for the run.
class Dictionary {
public:
    Dictionary()
    {
        // The directory is set before the dictionary file is written and opened. Project files are
        // also created under m_dir, so everything is removed together with the temporary
        // directory.
        Dirs().DatadictDir = m_dir.path() + QLatin1Char('/');
        WriteDatadictDatabase(GeneratedDictionary(), DatadictDatabaseFile());
        DMDatadict().OpenDatadict();
    }
    QString NewProject(int n) const
    {
        // Callers pass a different number for each new project: the plain run uses 1 to 3, the
        // full creation 1001 to 1003, and the upgrade 5000. A leftover file of the same name is
        // removed before the database is created.
        const QString file = m_dir.path() + QStringLiteral("/projekt%1.fdb").arg(n);
        QFile::remove(file);
        Database::CreateDatabase(file);
        return file;
    }

private:
    QTemporaryDir m_dir;
};

Dictionary& TheDictionary()
{
    // Built on first use and shared by all three benchmarks. The first call happens before a timed
    // loop, so writing the dictionary is never measured.
    static Dictionary dictionary;
    return dictionary;
}

// The statements a new project needs, one after the other.
QStringList PlainStatements()
{
    QStringList statements;
    for (const DDictTable& t : DMDatadict().Tables()) {
        QStringList columns;
        for (const DDictField& f : t.fields) {
            // The type letter maps to a column type. Any letter not listed, such as "@", falls
            // through to DATE.
            QString type = f.typ == QLatin1String("C")   ? QStringLiteral("VARCHAR(%1) DEFAULT \"\"").arg(f.lange)
                           : f.typ == QLatin1String("L") ? QStringLiteral("VARCHAR(1) DEFAULT \"\"")
                           : f.typ == QLatin1String("I") ? QStringLiteral("INTEGER DEFAULT 0")
                           : f.typ == QLatin1String("S") ? QStringLiteral("SMALLINT")
                           : f.typ == QLatin1String("F") ? QStringLiteral("DOUBLE PRECISION")
                                                         : QStringLiteral("DATE");
            columns << f.name + QLatin1Char(' ') + type;
        }
        statements << QStringLiteral("CREATE TABLE ") + t.name + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
                          QLatin1Char(')');
        // Each table needs 1 CREATE TABLE, 3 dictionary indexes and 5 reference indexes, which is
        // 9 statements. For 100 tables that makes 900, reported in the "Anweisungen" counter.
        statements << QStringLiteral("CREATE UNIQUE ASCENDING INDEX PRIM_%1 ON %1 (ID)").arg(t.name);
        statements << QStringLiteral("CREATE INDEX %1_TEXT ON %1 COMPUTED BY (UPPER(FELD6))").arg(t.name);
        statements << QStringLiteral("CREATE INDEX %1_ZWEI ON %1 (FELD6, FELD7)").arg(t.name);
        for (int r = 0; r < References; ++r)
            statements << QStringLiteral("CREATE ASCENDING INDEX FRGN_%1_%2 ON %1 (IDREF%2)").arg(t.name).arg(r);
    }
    return statements;
}

void BM_PlainCreateStatements(benchmark::State& state)
{
    Dictionary& dictionary = TheDictionary();
    const QStringList statements = PlainStatements();
    int n = 0;
    for (auto _ : state) {
        // Creating the project file and connecting are outside the timing. The Disconnect at the
        // end of the iteration is timed.
        state.PauseTiming();
        const QString file = dictionary.NewProject(++n);
        Database::instance().Connect(QStringLiteral("PLAIN"), file);
        state.ResumeTiming();
        // The named connection sends the statements to the new project rather than to the default
        // connection.
        TQuery q(QStringLiteral("PLAIN"));
        for (const QString& sql : statements) {
            q.SetSqlText(sql);
            q.ExecSQL();
        }
        Database::instance().Disconnect(QStringLiteral("PLAIN"));
    }
    state.counters["Anweisungen"] = double(statements.size());
}

void BM_DDictCreateAllTables(benchmark::State& state)
{
    Dictionary& dictionary = TheDictionary();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString file = dictionary.NewProject(1000 + ++n);
        state.ResumeTiming();
        // Pass 1 runs before pass 2, in the same order as the upgrade benchmark uses.
        DDictUpdatePrj(file, 1);
        DDictUpdatePrj(file, 2);
    }
}

void BM_DDictUpgradeExisting(benchmark::State& state)
{
    Dictionary& dictionary = TheDictionary();
    // The structure is built once before the loop. Each timed iteration runs both passes against a
    // project whose tables and indexes already exist.
    const QString file = dictionary.NewProject(5000);
    DDictUpdatePrj(file, 1);
    DDictUpdatePrj(file, 2);
    for (auto _ : state) {
        DDictUpdatePrj(file, 1);
        DDictUpdatePrj(file, 2);
    }
}

} // namespace

// Each iteration creates or rebuilds a whole database, so the count is fixed at three.
BENCHMARK(BM_PlainCreateStatements)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DDictCreateAllTables)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DDictUpgradeExisting)->Iterations(3)->Unit(benchmark::kMillisecond);

