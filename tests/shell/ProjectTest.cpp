/*
 * Tests opening the installed demo project "Beispiel", the network its database holds, the ways
 * opening can fail and the creation of a new project, each on the fixture's fresh copy of the
 * installation. LoginAs builds the login that OpenProject runs, and ScriptedMessages collects the
 * infos and log lines that are compared.
 */
#include "ShellFixture.h"
#include "TestDatabase.h"

#include "shell/LoginCheck.h"
#include "shell/Projekte.h"
#include "shell/haupt_Util.h"
#include "db/SqlFunctions.h"

TEST_F(ShellTest, AFreshInstallationHasTheDemoProjectReadyToOpen)
{
    ScriptedMessages messages;
    // The settings of a new user are offered; the structure is already that of the dictionary.
    messages.expectQuestion(QStringLiteral("Nun werden die Pfadeinstellungen"), false);
    ASSERT_TRUE(OpenProject(LoginAs(QStringLiteral("gast"), QString(), QStringLiteral("Beispiel"))));
    EXPECT_TRUE(messages.allQuestionsAsked());
    EXPECT_TRUE(Database::instance().IsConnected(QStringLiteral("DB")));
    const QStringList log = messages.logLines();
    // The whole log is compared in order, so any added, missing or reordered line fails the test.
    EXPECT_EQ(log,
              (QStringList{"Öffnen der Datenbank:", "Prüfung Server ...",
                           "Einloggen : " + dir.path() + "Projekte/Beispiel/Kanal.gdb", "Öffnen der Datenbank:",
                           "Datenbank erfolgreich geöffnet.", "Benutzer gast angemeldet.", "Öffnen Datadictionary:",
                           "Datadict geöffnet.", "Tabellen geöffnet.", "Felder geöffnet.", "Indexverweise geöffnet.",
                           "Projektdaten geöffnet.", "Dictionary erfolgreich geöffnet.",
                           "Aktuelle Version des Datadictionaries: " + InstalledVersionText(),
                           "Aktuelle Version der Datenbank: " + InstalledVersionText()}));
    // The start script ran once: the project database now has its procedure.
    EXPECT_TRUE(HasStoredProcedures(QStringLiteral("DB")));

    CloseProject();
    // Closing the project disconnects the project database and clears projectOpen.
    EXPECT_FALSE(Database::instance().IsConnected(QStringLiteral("DB")));
    EXPECT_FALSE(Login().projectOpen);
    // The last project of user gast is stored as LASTPRJ in the system ini file.
    EXPECT_EQ(ReadString(QStringLiteral("LASTPRJ"), QStringLiteral("gast"), IniFiles().System, {}), QStringLiteral("Beispiel"));
}

TEST_F(ShellTest, TheDemoProjectHoldsANetworkOfLinkedSectionsWithTheirLengths)
{
    Database::instance().Connect(ConnectionDB, dir.path() + QStringLiteral("Projekte/Beispiel/Kanal.gdb"));
    // Takes the first column's first value as an int; with no rows, value(0) gives an empty
    // QVariant and the count becomes 0.
    const auto count = [](const char* sql) { return FirstColumnValues(QString::fromUtf8(sql)).value(0).toInt(); };
    // Only rows with ID above 0 are counted.
    const int sections = count("SELECT COUNT(*) FROM HALTUNG WHERE ID > 0");
    EXPECT_GE(sections, 25);
    EXPECT_GE(count("SELECT COUNT(*) FROM SCHACHT WHERE ID > 0"), 25);
    // Every section leaves its upper manhole through its outlet and enters
    // its lower one through its inlet, and both name it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM HALTUNG H JOIN ABLAUF A ON A.ID = H.IDABL JOIN ZULAUF Z ON Z.ID = H.IDZUL "
                    "WHERE H.ID > 0 AND A.IDSCHACHT = H.IDSCHO AND A.IDHALTUNG = H.ID AND Z.IDSCHACHT = H.IDSCHU "
                    "AND Z.IDHALTUNG = H.ID"),
              sections);
    // Every counted section needs all four lengths and its slope above zero.
    EXPECT_EQ(count("SELECT COUNT(*) FROM HALTUNG WHERE ID > 0 AND LANGEHALTUNG > 0 AND LANGEDECKEL > 0 AND "
                    "LANGESCHACHT > 0 AND GEFAELLE > 0"),
              sections);
    EXPECT_GT(count("SELECT COUNT(*) FROM LEITUNG"), 0);
    EXPECT_GT(count("SELECT COUNT(*) FROM STUTZEN"), 0);
}

TEST_F(ShellTest, AMissingProjectDatabaseStopsTheOpeningAndKeepsTheLogOpen)
{
    ScriptedMessages messages;
    QFile::remove(dir.path() + QStringLiteral("Projekte/Beispiel/Kanal.gdb"));
    // Without Kanal.gdb the opening has to fail.
    EXPECT_FALSE(OpenProject(LoginAs(QStringLiteral("gast"), QString(), QStringLiteral("Beispiel"))));
    const QString expected = QStringLiteral("Daten nicht gefunden:") + dir.path() + QStringLiteral("Projekte/Beispiel/Kanal.gdb");
    EXPECT_EQ(messages.infos(), QStringList{expected});
    EXPECT_TRUE(messages.logLines().contains(expected));
    // The failure is both shown as an info and written to the log, and the log ends with the error
    // line.
    EXPECT_EQ(messages.logLines().last(), QStringLiteral("Fehler beim Öffnen des Projektes."));
    // The log stays open after the failure.
    EXPECT_TRUE(messages.logIsOpen());
    EXPECT_FALSE(Database::instance().IsConnected(QStringLiteral("DB")));
}

TEST_F(ShellTest, AWrongPasswordOpensNothing)
{
    ScriptedMessages messages;
    EXPECT_FALSE(OpenProject(LoginAs(QStringLiteral("gast"), QStringLiteral("falsch"), QStringLiteral("Beispiel"))));
    EXPECT_FALSE(Login().projectOpen);
    // A wrong password stops the login before the project is opened, so nothing is logged.
    EXPECT_TRUE(messages.logLines().isEmpty());
}

TEST_F(ShellTest, ABrokenProjectDatabaseGivesTheLoginError)
{
    ScriptedMessages messages;
    // 4096 'x' bytes replace the database file, so it exists but cannot be opened as a database.
    dir.write(QStringLiteral("Projekte/Beispiel/Kanal.gdb"), QByteArray(4096, 'x'));
    EXPECT_FALSE(OpenProject(LoginAs(QStringLiteral("gast"), QString(), QStringLiteral("Beispiel"))));
    ASSERT_EQ(messages.infos().size(), 1);
    EXPECT_TRUE(messages.infos()[0].startsWith(QStringLiteral("Loginfehler: ")));
}

TEST_F(ShellTest, CreatingAProjectMakesFoldersDatabaseAndRegistryRow)
{
    ScriptedMessages messages;
    ASSERT_TRUE(CreateProject(QStringLiteral("Neu")));
    const QString project = dir.path() + QStringLiteral("Projekte/Neu/");
    EXPECT_TRUE(QFileInfo(project + QStringLiteral("Kanal.gdb")).size() > 0);
    EXPECT_TRUE(QFileInfo::exists(project + QStringLiteral("Plan/Bestand.Prt")));
    DMAnwender().Connect();
    const QList<ProjektRow> rows = DMAnwender().VisibleProjects(true);
    DMAnwender().Disconnect();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].name, QStringLiteral("Neu"));
    // The new row gets ID 2 because it follows the demo project.
    EXPECT_EQ(rows[1].id, 2);

    // An existing project (any case) is refused, its database left alone.
    const QDateTime written = QFileInfo(project + QStringLiteral("Kanal.gdb")).lastModified();
    // "NEU" matches the existing "Neu" despite the different case, so creation is refused.
    EXPECT_FALSE(CreateProject(QStringLiteral("NEU")));
    // An unchanged modification time shows that the existing database was not written.
    EXPECT_EQ(QFileInfo(project + QStringLiteral("Kanal.gdb")).lastModified(), written);
    EXPECT_EQ(messages.infos(), QStringList{"Das Projekt existiert bereits: NEU"});
    messages.clear();

    // Without the system's template database, creation fails and names the missing file.
    QFile::remove(Dirs().SystemDir + QStringLiteral("KANAL.GDB"));
    EXPECT_FALSE(CreateProject(QStringLiteral("Ohne")));
    EXPECT_EQ(messages.infos(), QStringList{"Fehler: notwendige Datei nicht gefunden: " + Dirs().SystemDir + "KANAL.GDB"});
}
