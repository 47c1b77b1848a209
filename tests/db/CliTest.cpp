#include "DbFixture.h"

#include "CliRunner.h"
#include "db/Database.h"

TEST_F(DbTest, CliSqlPrintsRowsTabSeparatedOrOneErrorLine)
{
    Database::instance().DisconnectAll(); // the tool opens the file itself
    CliRun run = RunTool({"sql", db.file(), "SELECT ID, BEZEICH, LAENGE FROM HALTUNG ORDER BY ID"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("ID\tBEZEICH\tLAENGE\n1\tH1\t42.5\n2\tH2\t10\n3\tSüd 3\t\n"));

    run = RunTool({"sql", db.file(), "UPDATE HALTUNG SET LAENGE = 1"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, QString());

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
    EXPECT_EQ(RunTool({"sql", "--help"}).status, 0);
}
