#include "DbFixture.h"

#include "CliRunner.h"
#include "base/AppError.h"
#include "db/Database.h"

#include <functional>
#include <new>
#include <stdexcept>

TEST_F(DbTest, CliSqlPrintsRowsTabSeparatedOrOneErrorLine)
{
    Database::instance().DisconnectAll(); // the tool opens the file itself
    CliRun run = RunTool({"sql", db.file(), "SELECT ID, BEZEICH, LAENGE FROM HALTUNG ORDER BY ID"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("ID\tBEZEICH\tLAENGE\n1\tH1\t42.5\n2\tH2\t10\n3\tSüd 3\t\n"));

    run = RunTool({"sql", db.file(), "SELECT ID FROM HALTUNG WHERE ID < 0"});
    EXPECT_EQ(run.out, QStringLiteral("ID\n"));

    run = RunTool({"sql", db.file(), "SELECT FROM"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("Fehler: "))) << run.err.toStdString();
    EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1);

    run = RunTool({"sql", db.dir().file(QStringLiteral("fehlt.gdb")), "SELECT 1 FROM RDB$DATABASE"});
    EXPECT_EQ(run.status, 1);
    run = RunTool({"sql", db.file()});
    EXPECT_EQ(run.status, 1);
    run = RunTool({"gibtesnicht"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, QStringLiteral("Fehler: Unbekannter Befehl: gibtesnicht (siehe --help)\n"));
    run = RunTool({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.contains(QStringLiteral("sql DATENBANK ANWEISUNG")));
}

TEST_F(DbTest, CliSqlPrintsTheNumberOfChangedRowsForOtherStatements)
{
    Database::instance().DisconnectAll();
    const struct {
        const char* sql;
        const char* out;
    } cases[] = {
        {"UPDATE HALTUNG SET LAENGE = 1", "3\n"},
        {"DELETE FROM STUTZEN WHERE IDHALTUNG = 1", "2\n"},
        {"DELETE FROM STUTZEN WHERE ID = 99", "0\n"},
        {"INSERT INTO STUTZEN (ID, IDHALTUNG) VALUES (9, 1) RETURNING ID", "ID\n9\n"},
    };
    for (const auto& c : cases) {
        const CliRun run = RunTool({"sql", db.file(), c.sql});
        EXPECT_EQ(run.status, 0) << c.sql << run.err.toStdString();
        EXPECT_EQ(run.out, QString::fromUtf8(c.out)) << c.sql;
    }
}

TEST_F(DbTest, CliSqlEscapesControlCharactersSoThatEachRowStaysOneLine)
{
    Database::instance().DisconnectAll();
    const CliRun run = RunTool(
        {"sql", db.file(),
         "SELECT 'a' || ASCII_CHAR(0) || 'b' || ASCII_CHAR(9) || 'c' || ASCII_CHAR(10) || 'd' || ASCII_CHAR(13) || "
         "ASCII_CHAR(27) || '\\e' AS WERT, 'z' AS LETZTE FROM RDB$DATABASE"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("WERT\tLETZTE\na\\0b\\tc\\nd\\r\\x1b\\\\e\tz\n"));
}

TEST_F(DbTest, CliOptionsStandBeforeOrAfterTheCommand)
{
    Database::instance().DisconnectAll();
    const QString count = QStringLiteral("SELECT COUNT(*) FROM HALTUNG");
    const struct {
        QStringList args;
        int status;
        QString outStart;
        QString err;
    } cases[] = {
        {{"--yes", "--verbose", "sql", db.file(), count}, 0, "COUNT\n3\n", ""},
        {{"sql", db.file(), count, "--verbose", "--yes"}, 0, "COUNT\n3\n", ""},
        {{"sql", "--yes", db.file(), "--verbose", count}, 0, "COUNT\n3\n", ""},
        {{"sql", db.file(), "--", "-- Kommentar\nSELECT COUNT(*) FROM HALTUNG"}, 0, "COUNT\n3\n", ""},
        {{"sql", db.file(), count, "--help"}, 0, "Aufruf: rohrwelt3-cli sql", ""},
        {{"--help", "script"}, 0, "Aufruf: rohrwelt3-cli script", ""},
        {{"project", "open", "Demo", "--help"}, 0, "Aufruf: rohrwelt3-cli [--yes] project", ""},
        {{"sql", db.file(), count, "--gibtsnicht"}, 1, "", "Fehler: Unbekannte Option: --gibtsnicht\n"},
        {{"project", "open", "Demo", "--user"}, 1, "", "Fehler: Option --user erwartet einen Wert\n"},
        {{"sql", db.file(), count, "--user", "gast"}, 1, "",
         "Fehler: --user und --password gelten nur für project und user\n"},
    };
    for (const auto& c : cases) {
        const CliRun run = RunTool(c.args);
        EXPECT_EQ(run.status, c.status) << c.args.join(' ').toStdString();
        EXPECT_TRUE(c.outStart.isEmpty() ? run.out.isEmpty() : run.out.startsWith(c.outStart))
            << c.args.join(' ').toStdString() << "\n"
            << run.out.toStdString();
        EXPECT_EQ(run.err, c.err) << c.args.join(' ').toStdString();
    }
}

TEST_F(DbTest, CliReportsEveryExceptionAsOneErrorLineAndClosesTheConnections)
{
    const struct {
        const char* name;
        std::function<int()> command;
        QString err;
    } cases[] = {
        {"own", [] () -> int { throw AppError(QStringLiteral("kaputt\nzweite Zeile")); }, "Fehler: kaputt zweite Zeile\n"},
        {"memory", [] () -> int { throw std::bad_alloc(); }, "Fehler: Nicht genügend Arbeitsspeicher\n"},
        {"standard", [] () -> int { throw std::out_of_range("Index 7"); }, "Fehler: Index 7\n"},
        {"other", [] () -> int { throw 42; }, "Fehler: Unbekannter Fehler\n"},
    };
    for (const auto& c : cases) {
        Database::instance().Connect(QStringLiteral("DB"), db.file());
        std::FILE* err = std::tmpfile();
        EXPECT_EQ(RunGuarded(err, c.command), 1) << c.name;
        EXPECT_EQ(ReadAndCloseFile(err), c.err) << c.name;
        EXPECT_FALSE(Database::instance().IsConnected(QStringLiteral("DB"))) << c.name;
    }
}
