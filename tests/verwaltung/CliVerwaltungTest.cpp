#include "CliRunner.h"
#include "ShellFixture.h"

#include "shell/AnwenderVerwaltung.h"

#include <QRegularExpression>

namespace {

// The command-line tool on the test's installation.
class CliVerwaltungTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        qputenv("ROHRWELT3_HOME", dir.path().toUtf8());
    }
    void TearDown() override
    {
        qunsetenv("ROHRWELT3_HOME");
        ShellTest::TearDown();
    }
};

} // namespace

TEST_F(CliVerwaltungTest, UsersAreAddedListedChangedAndDeleted)
{
    CliRun run = RunTool({"user", "add", "Müller", "--password", "abc", "--group", "Entwickler"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "2\n");
    run = RunTool({"user", "list"});
    EXPECT_EQ(run.out, "1\tgast\tGast\n2\tMüller\tEntwickler\n");

    run = RunTool({"user", "passwd", "müller", "--password", "neu"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    DMAnwender().Connect();
    EXPECT_TRUE(DMAnwender().FindUser("Müller", "NEU"));
    DMAnwender().Disconnect();

    run = RunTool({"user", "delete", "Müller"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains("Sind Sie sicher, den Anwender zu löschen ?"));
    run = RunTool({"--yes", "user", "delete", "Müller"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(RunTool({"user", "list"}).out, "1\tgast\tGast\n");
}

TEST_F(CliVerwaltungTest, UserCommandsRefuseWhatTheWindowRefuses)
{
    const struct {
        QStringList args;
        QString out, err;
    } cases[] = {
        {{"user", "add", "einsehrlangername_mit_26zz"}, "Fehler: Der Name ist länger als 25 Zeichen.\n",
         "Fehler: Anwender nicht angelegt: einsehrlangername_mit_26zz\n"},
        {{"user", "passwd", "niemand"}, "", "Fehler: Anwender nicht gefunden: niemand\n"},
        {{"user", "add", "x", "--group", "Chef"}, "",
         "Fehler: Unbekannte Gruppe: Chef (Gast, Anwender oder Entwickler)\n"},
        {{"user", "zeige"}, "",
         "Fehler: user erwartet list, add NAME, passwd NAME oder delete NAME (siehe user --help)\n"},
        {{"sql", "x", "y", "--group", "Gast"}, "", "Fehler: --group gilt nur für user\n"},
    };
    for (const auto& c : cases) {
        const CliRun run = RunTool(c.args);
        EXPECT_EQ(run.status, 1) << c.args.join(' ').toStdString();
        EXPECT_EQ(run.out, c.out) << c.args.join(' ').toStdString();
        EXPECT_EQ(run.err, c.err) << c.args.join(' ').toStdString();
    }
}

TEST_F(CliVerwaltungTest, ProjectsAreRenamedHiddenAndShownAgain)
{
    CliRun run = RunTool({"project", "rename", "Beispiel", "Netz"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(RunTool({"project", "list"}).out, "1\tNetz\n");

    QDir().mkpath(dir.path() + "Projekte/Vorhanden");
    run = RunTool({"project", "rename", "Netz", "Vorhanden"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "Fehler: kein gültiger Projektname oder Projekt existiert bereits.\n");

    run = RunTool({"project", "hide", "Netz"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(RunTool({"project", "list"}).out, "1\tNetz\n");
    run = RunTool({"--yes", "project", "hide", "Netz"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(RunTool({"project", "list"}).out, "");

    run = RunTool({"project", "show", "Vorhanden"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Fehler: Kein ausgeblendetes Projekt mit Projektdatenbank: Vorhanden\n");
    run = RunTool({"project", "show", "netz"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(RunTool({"project", "list"}).out, "1\tNetz\n");
    run = RunTool({"project", "show", "Netz"});
    EXPECT_EQ(run.err, "Fehler: Keine Projekte zum Einblenden gefunden.\n");
}

TEST_F(CliVerwaltungTest, InfoPrintsTheFourPagesOfTheProject)
{
    const CliRun run = RunTool({"project", "info", "Beispiel"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    for (const char* page : {"[Status]\n", "[Pfade]\n", "[Tabellen]\n", "[Datenbankerweiterung]\n"})
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(page))) << page;
    EXPECT_TRUE(run.out.contains(QStringLiteral("Projektname:").leftJustified(30) + "Beispiel\n"));
    EXPECT_TRUE(run.out.contains(QRegularExpression("\nHALTUNG: +[1-9][0-9]*\n")));
}
