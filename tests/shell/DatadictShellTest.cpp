#include "ShellFixture.h"

#include "shell/LoginCheck.h"
#include "shell/Projekte.h"
#include "shell/haupt_Util.h"
#include "CliRunner.h"
#include "db/DDictPRJ.h"
#include "db/DMDBDatadict.h"
#include "db/DatadictSource.h"
#include "db/SqlFunctions.h"

#include <QRegularExpression>

#include <cstdio>

namespace {

LoginDialogRunner LoginAsGuest(const QString& project)
{
    return [=] {
        TLoginCheck check(TLoginCheck::ChooseProject);
        if (!check.CheckUser(QStringLiteral("gast"), QString()))
            return false;
        for (int i = 0; i < check.projects().size(); ++i) {
            if (check.projects()[i].name == project)
                check.setCurrentProject(i);
        }
        return check.Confirm(QStringLiteral("gast"), QString());
    };
}

QStringList UserIndexes()
{
    TQuery q;
    q.SetSqlText(QStringLiteral("SELECT RDB$INDEX_NAME FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                "ORDER BY RDB$INDEX_NAME"));
    q.Open();
    QStringList names;
    for (q.First(); !q.Eof(); q.Next())
        names << q.Fields(0).AsString().trimmed();
    return names;
}

// Writes the dictionary source of the installation with another structure version.
void SetDictionarySourceVersion(const TestDir& dir, double version)
{
    QFile file(DatadictSourceFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    text.replace(QRegularExpression(QStringLiteral("^STRUVERSION .*$"), QRegularExpression::MultilineOption),
                 QStringLiteral("STRUVERSION ") + QString::number(version));
    dir.write(QStringLiteral("Module/TiefnetzGis/Datadict/Datadict.txt"), text.toUtf8());
}

} // namespace

TEST_F(ShellTest, ANewProjectGetsTheDictionaryStructureAtItsFirstOpeningOnly)
{
    ScriptedMessages messages;
    ASSERT_TRUE(CreateProject(QStringLiteral("Neu")));
    messages.expectQuestion(QStringLiteral("Nun werden die Pfadeinstellungen"), false);
    messages.expectQuestion(QStringLiteral("Jetzt updaten"), true);
    ASSERT_TRUE(OpenProject(LoginAsGuest(QStringLiteral("Neu"))));
    EXPECT_TRUE(messages.allQuestionsAsked());
    const QStringList tables{"IMPGRUPPE", "SYSTEM", "TYP", "HALTUNG", "SCHACHT", "MATERIAL"};
    for (const QString& table : tables)
        EXPECT_TRUE(TableExists(ConnectionDB, table)) << table.toStdString();
    const QStringList indexes = UserIndexes();
    for (const char* index : {"FRGN_IMPGRUPPETYP", "FRGN_TYPIMPGRUPPE", "PRIM_IMPGRUPPE", "PRIM_SYSTEM", "PRIM_TYP",
                                 "PRIM_HALTUNG", "FRGN_HALTUNGMATERIAL"})
        EXPECT_TRUE(indexes.contains(QString::fromUtf8(index))) << index;
    EXPECT_DOUBLE_EQ(DMDatadict().GetDBStruVersion(), DMDatadict().GetDDictStruVersion());
    CloseProject();
    EXPECT_FALSE(Database::instance().IsConnected(ConnectionDatadict));
    EXPECT_EQ(DMDatadict().GetDDictStruVersion(), -1);

    // The second opening asks nothing about the structure.
    messages.clear();
    ASSERT_TRUE(OpenProject(LoginAsGuest(QStringLiteral("Neu"))));
    EXPECT_TRUE(messages.logLines().contains(QStringLiteral("Aktuelle Version der Datenbank: ") + InstalledVersionText()));
    EXPECT_FALSE(messages.logLines().contains(QStringLiteral("Datenbank wird upgedatet:")));
    CloseProject();
}

TEST_F(ShellTest, AnUnreadableDictionaryLeavesTheProjectUsable)
{
    ScriptedMessages messages;
    ASSERT_TRUE(CreateProject(QStringLiteral("Neu")));
    dir.write(QStringLiteral("Module/TiefnetzGis/Datadict/datadict.fdb"), QByteArray(8192, 'x'));
    messages.expectQuestion(QStringLiteral("Nun werden die Pfadeinstellungen"), false);
    ASSERT_TRUE(OpenProject(LoginAsGuest(QStringLiteral("Neu"))));
    const QStringList log = messages.logLines();
    const int failed = log.indexOf(QStringLiteral("Beim Öffnen des Datadictionaties sind Fehler aufgetreten."));
    ASSERT_GT(failed, 0);
    EXPECT_TRUE(log[failed - 1].startsWith(QStringLiteral("Datadictfehler: "))) << log[failed - 1].toStdString();
    EXPECT_EQ(DMDatadict().GetDDictStruVersion(), -1);
    EXPECT_TRUE(Database::instance().IsConnected(ConnectionDB));
    EXPECT_FALSE(TableExists(ConnectionDB, QStringLiteral("SYSTEM")));
    CloseProject();

    // The next start shows the engine's reason and leaves the file alone:
    // a dictionary that cannot be opened may be one that another program holds.
    messages.clear();
    PrepareStart(dir.path());
    const QStringList infos = messages.infos();
    ASSERT_EQ(infos.size(), 1) << infos.join('\n').toStdString();
    EXPECT_TRUE(infos[0].startsWith(QStringLiteral("Das Datadictionary kann nicht geöffnet werden: ") +
                                    DatadictDatabaseFile() + CrLf))
        << infos[0].toStdString();
    EXPECT_GT(infos[0].size(), (QStringLiteral("Das Datadictionary kann nicht geöffnet werden: ") +
                                DatadictDatabaseFile() + CrLf).size()); // the engine's message follows
    EXPECT_EQ(dir.read(QStringLiteral("Module/TiefnetzGis/Datadict/datadict.fdb")), QByteArray(8192, 'x'));
}

TEST_F(ShellTest, TheDictionaryIsBuiltWhenMissingOrOlderThanItsSource)
{
    const QString database = DatadictDatabaseFile();
    const double installed = ReadDatadictSourceVersion(DatadictSourceFile());
    ASSERT_DOUBLE_EQ(ReadDatadictDatabaseVersion(database), installed);
    const struct {
        const char* what;
        bool removeDatabase;
        double sourceVersion;
        double expected;
    } cases[] = {
        {"same hundredth", false, installed + 0.004, installed},
        {"source newer", false, installed + 0.01, installed + 0.01},
        {"database missing", true, installed + 0.02, installed + 0.02},
    };
    for (const auto& c : cases) {
        SetDictionarySourceVersion(dir, c.sourceVersion);
        if (c.removeDatabase)
            QFile::remove(database);
        PrepareStart(dir.path());
        EXPECT_DOUBLE_EQ(ReadDatadictDatabaseVersion(database), c.expected) << c.what;
        EXPECT_EQ(BuildLeftovers(dir.path()), QStringList()) << c.what;
    }
}

TEST_F(ShellTest, ADictionaryInUseIsNotReplaced)
{
    const QString database = DatadictDatabaseFile();
    const double installed = ReadDatadictSourceVersion(DatadictSourceFile());
    ASSERT_TRUE(DMDatadict().OpenDatadict());
    SetDictionarySourceVersion(dir, installed + 0.01);
    ScriptedMessages messages;
    PrepareStart(dir.path());
    EXPECT_TRUE(messages.texts(QStringLiteral("status"))
                    .contains(QStringLiteral("Das Datadictionary wird von einem anderen Programm benutzt; "
                                             "die vorhandene Fassung wird verwendet.")))
        << messages.texts(QStringLiteral("status")).join('\n').toStdString();
    EXPECT_DOUBLE_EQ(ReadDatadictDatabaseVersion(database), installed);
    EXPECT_EQ(BuildLeftovers(dir.path()), QStringList());
    // The open dictionary still reads.
    EXPECT_TRUE(DMDatadict().FindTable(QStringLiteral("HALTUNG")));

    // Once it is closed, the next start replaces it.
    DMDatadict().CloseDatadict();
    PrepareStart(dir.path());
    EXPECT_DOUBLE_EQ(ReadDatadictDatabaseVersion(database), installed + 0.01);
}

TEST_F(ShellTest, TheToolPrintsTheStructureCheckAndRunsScriptsOnAProject)
{
    qputenv("ROHRWELT3_HOME", dir.path().toUtf8());
    auto run = [](const QStringList& args, QString& out, QString& err) {
        const CliRun result = RunTool(args);
        out = result.out;
        err = result.err;
        return result.status;
    };
    QString out, err;
    EXPECT_EQ(run({"project", "create", "Neu"}, out, err), 0) << err.toStdString();
    dir.write(QStringLiteral("skript.sql"), "INSERT INTO TYP (ID, IDIMPGRUPPE) VALUES (7, 1);\n"
                                             "INSERT INTO FEHLT VALUES (1);\n");
    // A command on a project older than the dictionary refuses it until it is upgraded.
    EXPECT_EQ(run({"script", "Neu", dir.file(QStringLiteral("skript.sql"))}, out, err), 1);
    EXPECT_TRUE(err.endsWith(QStringLiteral("Fehler: Die Datenbank des Projekts hat die Strukturversion 0, das "
                                            "Datadictionary ") +
                             InstalledVersionText() + QStringLiteral(": das Projekt muß erst upgedatet werden (mit --yes).\n")))
        << err.toStdString();
    EXPECT_EQ(run({"--yes", "project", "open", "Neu"}, out, err), 0) << err.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("\nneue Tabelle:IMPGRUPPE\n"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("\nDie Datenbank wurde von Version: 0 auf Version ") + InstalledVersionText() +
                             QStringLiteral(" upgedatet.\n")));

    EXPECT_EQ(run({"script", "Neu", dir.file(QStringLiteral("skript.sql"))}, out, err), 1);
    EXPECT_TRUE(out.contains(QStringLiteral("in Datei: 1 INSERT INTO FEHLT VALUES (1);"))) << out.toStdString();
    EXPECT_EQ(err, QStringLiteral("Fehler: 1 Anweisung(en) des Skripts fehlgeschlagen\n"));
    EXPECT_EQ(run({"script", "Gibtsnicht", dir.file(QStringLiteral("skript.sql"))}, out, err), 1);
    EXPECT_TRUE(err.startsWith(QStringLiteral("Fehler: Daten nicht gefunden:"))) << err.toStdString();
    qunsetenv("ROHRWELT3_HOME");

    Database::instance().Connect(ConnectionDB, dir.path() + QStringLiteral("Projekte/Neu/Kanal.gdb"));
    int id = 0;
    ASSERT_TRUE(GetInt(ConnectionDB, QStringLiteral("SELECT ID FROM TYP WHERE ID = 7"), QStringLiteral("ID"), id));
    EXPECT_EQ(id, 7);
}

TEST_F(ShellTest, TheToolTakesTheOptionsOfProjectOpenAfterTheCommandToo)
{
    qputenv("ROHRWELT3_HOME", dir.path().toUtf8());
    ASSERT_EQ(RunTool({"project", "create", "Neu"}).status, 0);
    // Without --yes the upgrade question is refused.
    CliRun run = RunTool({"project", "open", "Neu", "--user", "gast"});
    EXPECT_TRUE(run.err.contains(QStringLiteral("Jetzt updaten ? -> nein (--yes fehlt)"))) << run.err.toStdString();
    run = RunTool({"project", "open", "Neu", "--yes", "--user", "gast", "--password", ""});
    qunsetenv("ROHRWELT3_HOME");
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Jetzt updaten ? -> ja"))) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("\nDie Datenbank wurde von Version: 0 auf Version ")))
        << run.out.toStdString();
}
