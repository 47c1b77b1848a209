/*
 * Tests that create, open and delete projects on a fresh installation that the ShellTest fixture
 * copies for each test, then check the projects folder on disk and the project list in the system
 * database. Two helpers take snapshots of that state: the sorted listing of everything below the
 * projects folder and the names of the registered projects. A test compares the snapshots before
 * and after a refused or failed call. ScriptedMessages collects the infos and log lines and gives
 * the answers set up with expectQuestion. Some tests start the command-line tool or isql-fb as
 * processes of their own, and one of them skips unless a Firebird server is running.
 */
#include "FirebirdServer.h"
#include "ShellFixture.h"

#include "base/AppError.h"
#include "base/OpenFiles.h"
#include "db/BatchTransaction.h"
#include "db/SqlFunctions.h"
#include "shell/Projekte.h"

#include <QProcess>

#include <thread>

namespace {

// Everything below the projects folder, hidden entries too.
QStringList ProjectsFolderContents()
{
    QStringList entries;
    // Hidden entries are listed so that dot-named build folders such as ".Neu.neu-999999" count as
    // leftovers.
    QDirIterator it(Dirs().ProjectsRootDir, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << it.next();
    // Sorting makes two snapshots equal regardless of the order in which the iterator walks the
    // folders.
    entries.sort();
    return entries;
}

QStringList RegisteredProjects()
{
    // The system database is connected only for this query and disconnected afterwards.
    DMAnwender().Connect();
    QStringList names;
    for (const ProjektRow& row : DMAnwender().VisibleProjects(true))
        names << row.name;
    DMAnwender().Disconnect();
    return names;
}

// Runs the command-line tool as a process of its own on the installation.
QProcess* StartTool(const QString& installation, const QStringList& args)
{
    // The process has no parent, so the caller owns it; the tests hold it in a std::unique_ptr.
    auto* tool = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // ROHRWELT3_HOME points the tool at the given installation folder instead of the one the test
    // program uses.
    env.insert(QStringLiteral("ROHRWELT3_HOME"), installation);
    tool->setProcessEnvironment(env);
    tool->start(QStringLiteral(ROHRWELT3_CLI), args);
    return tool;
}

} // namespace

TEST_F(ShellTest, ProjectNamesThatAreNoPlainFolderNamesAreRefusedBeforeAnythingIsMade)
{
    const QStringList before = ProjectsFolderContents();
    // Covers empty and blank names, leading or trailing spaces, dot names, a trailing dot, both
    // path separators, control characters, a drive colon and '?'. The last name has 26 characters,
    // while the 25-character name below is accepted.
    const char* refused[] = {"", "   ", " Nord", "Nord ", ".", "..", ".versteckt", "Ende.", "a/b", "a\\b",
                             "Tab\there", "Zeile\numbruch", "C:Nord", "Wer?", "Projekt_mit_26_Zeichen_xyz"};
    for (const char* name : refused) {
        // A new ScriptedMessages for each name, so the size check counts only this name's
        // messages.
        ScriptedMessages messages;
        EXPECT_FALSE(CreateProject(QString::fromUtf8(name))) << name;
        ASSERT_EQ(messages.infos().size(), 1) << name;
        EXPECT_TRUE(messages.infos()[0].contains(QStringLiteral("Ungültiger Projektname"))) << messages.infos()[0].toStdString();
    }
    // A refusal has to come before any folder or file is made, so the listing stays as it was.
    EXPECT_EQ(ProjectsFolderContents(), before);
    EXPECT_EQ(RegisteredProjects(), QStringList{"Beispiel"});

    ScriptedMessages messages;
    // Inner spaces, 'ß', '-', '_' and parentheses are allowed inside a name.
    EXPECT_TRUE(CreateProject(QStringLiteral("Straße Nord-Ost_2 (alt)")));
    EXPECT_TRUE(CreateProject(QStringLiteral("Projekt_mit_25_Zeichen_xy")));
    // Neither accepted name may produce an info message.
    EXPECT_EQ(messages.infos(), QStringList());
}

TEST_F(ShellTest, ACreationThatFailsAtAnyStepLeavesNothingBehind)
{
    const QStringList before = ProjectsFolderContents();
    for (const ProjectCreationStep failing : {ProjectCreationStep::Folder, ProjectCreationStep::Database,
                                              ProjectCreationStep::Plan, ProjectCreationStep::Renamed}) {
        // The probe is called at each creation step. Throwing AppError at the chosen step makes
        // the creation fail exactly there.
        SetProjectCreationProbe([failing](ProjectCreationStep step) {
            if (step == failing)
                throw AppError(QStringLiteral("Datenträger voll"));
        });
        ScriptedMessages messages;
        EXPECT_FALSE(CreateProject(QStringLiteral("Neu")));
        // The failure message is the fixed prefix, "\r\n", then the AppError text.
        EXPECT_EQ(messages.infos(),
                  QStringList{QStringLiteral("Fehler: Projekt kann nicht angelegt werden.\r\nDatenträger voll")});
        // The step number in the output shows which failing step left something behind.
        EXPECT_EQ(ProjectsFolderContents(), before) << int(failing);
        EXPECT_EQ(RegisteredProjects(), QStringList{"Beispiel"});
    }
    // The probe is removed so the creation below runs every step for real.
    SetProjectCreationProbe(nullptr);

    ScriptedMessages messages;
    ASSERT_TRUE(CreateProject(QStringLiteral("Neu")));
    EXPECT_EQ(RegisteredProjects(), (QStringList{"Beispiel", "Neu"}));
    // A non-empty Kanal.gdb shows that the database was copied in, not just created as an empty
    // file.
    EXPECT_TRUE(QFileInfo(Dirs().ProjectsRootDir + QStringLiteral("Neu/Kanal.gdb")).size() > 0);
}

TEST_F(ShellTest, WhatAKilledCreationLeftIsClearedOrCompletedByTheNextOne)
{
    ScriptedMessages messages;
    // Killed while building: the folder of a process that no longer runs.
    const QString abandoned = Dirs().ProjectsRootDir + QStringLiteral(".Neu.neu-999999/");
    QDir().mkpath(abandoned + QStringLiteral("Plan"));
    // The abandoned folder gets a Plan subfolder and a database copied from the system template,
    // like a build that was stopped part of the way through.
    QFile::copy(Dirs().SystemDir + QStringLiteral("KANAL.GDB"), abandoned + QStringLiteral("Kanal.gdb"));
    ASSERT_TRUE(CreateProject(QStringLiteral("Neu")));
    // Creating the same name again removes the abandoned build folder.
    EXPECT_FALSE(QFileInfo::exists(abandoned));

    // Killed between the rename and the registry: the complete folder is registered.
    QDir(Dirs().ProjectsRootDir).rename(QStringLiteral("Neu"), QStringLiteral("Nord"));
    EXPECT_TRUE(CreateProject(QStringLiteral("Nord")));
    // Instead of refusing, the creation registers the existing folder and names it in an info.
    EXPECT_EQ(messages.infos().last(), QStringLiteral("Das vorhandene Projektverzeichnis wurde als Projekt eingetragen: ") +
                                           Dirs().ProjectsRootDir + QStringLiteral("Nord/"));
    EXPECT_TRUE(RegisteredProjects().contains(QStringLiteral("Nord")));

    // A folder without a project database is somebody's: it stays as it is.
    dir.write(QStringLiteral("Projekte/Fremd/notiz.txt"), "x");
    // The folder "Fremd" holds no project database, so creation is refused and notiz.txt stays the
    // only file.
    EXPECT_FALSE(CreateProject(QStringLiteral("Fremd")));
    EXPECT_TRUE(messages.infos().last().contains(QStringLiteral("ohne Projektdatenbank")));
    EXPECT_EQ(QDir(Dirs().ProjectsRootDir + QStringLiteral("Fremd")).entryList(QDir::Files), QStringList{"notiz.txt"});
}

TEST_F(ShellTest, AProjectPathLongerThanTheRegistryKeepsIsRefusedBeforeStarting)
{
    // The 180 'd's, "/", "Projekte/" (9) and "Lang" (4) already add up to 194 characters. Any
    // temporary folder path longer than 6 characters takes the total past 200.
    const QString root = dir.path() + QString(180, QLatin1Char('d')) + QLatin1Char('/');
    WriteString(QStringLiteral("NETZ"), QStringLiteral("DATENROOT"), dir.file(QStringLiteral("system.ini")), root);
    // PrepareStart reads the changed DATENROOT again, so Dirs() now points at the long root.
    PrepareStart(dir.path());
    ASSERT_EQ(Dirs().ProjectsRootDir, root + QStringLiteral("Projekte/"));
    ScriptedMessages messages;
    EXPECT_FALSE(CreateProject(QStringLiteral("Lang")));
    ASSERT_EQ(messages.infos().size(), 1);
    EXPECT_TRUE(messages.infos()[0].contains(QStringLiteral("Der Projektpfad ist länger als 200 Zeichen")));
    // The refusal comes before any folder is made.
    EXPECT_FALSE(QFileInfo::exists(Dirs().ProjectsRootDir + QStringLiteral("Lang")));
    EXPECT_EQ(RegisteredProjects(), QStringList{"Beispiel"});
}

TEST_F(ShellTest, ARegisteredProjectWhoseFolderIsGoneIsReportedAndNotMadeAnew)
{
    ScriptedMessages messages;
    const QString folder = Dirs().ProjectsRootDir + QStringLiteral("Beispiel/");
    QDir(folder).removeRecursively();
    // The project is still registered, but opening it has to fail with the missing folder named.
    EXPECT_FALSE(OpenProject(LoginAs(QStringLiteral("gast"), QString(), QStringLiteral("Beispiel"))));
    EXPECT_EQ(messages.infos(), QStringList{QStringLiteral("Das Projektverzeichnis fehlt: ") + folder});
    // Opening must not make the folder anew.
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_FALSE(Database::instance().IsConnected(ConnectionDB));
}

TEST_F(ShellTest, DeletingAProjectAsksThenRemovesDatabaseFolderAndRowButNotWhileItIsOpen)
{
    ScriptedMessages messages;
    ASSERT_TRUE(CreateProject(QStringLiteral("Alt")));
    const QString folder = Dirs().ProjectsRootDir + QStringLiteral("Alt/");

    // The question is declined, so nothing is deleted.
    messages.expectQuestion(QStringLiteral("Das Projekt Alt wird mit allen Daten gelöscht"), false);
    EXPECT_FALSE(DeleteProject(QStringLiteral("Alt")));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("Kanal.gdb")));

    // A second connection holds the project database, so the deletion below fails even though it
    // is confirmed.
    Database::instance().Connect(QStringLiteral("ANDERES"), folder + QStringLiteral("Kanal.gdb"));
    messages.expectQuestion(QStringLiteral("gelöscht"), true);
    EXPECT_FALSE(DeleteProject(QStringLiteral("Alt")));
    EXPECT_TRUE(messages.infos().last().startsWith(QStringLiteral("Fehler: Projekt kann nicht gelöscht werden.")));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("Kanal.gdb")));
    // After the failed deletion the file and the registry row both stay.
    EXPECT_TRUE(RegisteredProjects().contains(QStringLiteral("Alt")));
    Database::instance().Disconnect(QStringLiteral("ANDERES"));

    messages.expectQuestion(QStringLiteral("gelöscht"), true);
    // Once the other connection is gone, the confirmed deletion removes the folder and the row.
    EXPECT_TRUE(DeleteProject(QStringLiteral("Alt")));
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(RegisteredProjects(), QStringList{"Beispiel"});
    // Checks that every question set up with expectQuestion was actually asked.
    EXPECT_TRUE(messages.allQuestionsAsked());
}

TEST_F(ShellTest, TwoProgramsWorkOnOneProjectAtTheSameTime)
{
    const QString database = Dirs().ProjectsRootDir + QStringLiteral("Beispiel/Kanal.gdb");
    // This connection stays open through both tool runs, so the project is shared with the other
    // processes.
    Database::instance().Connect(ConnectionDB, database);
    ASSERT_TRUE(ExecSql(ConnectionDB, QStringLiteral("UPDATE SCHACHT SET BEZEICH2 = 'hier' WHERE BEZEICH = 'S1001'")));

    std::unique_ptr<QProcess> update(StartTool(
        dir.path(), {QStringLiteral("sql"), database,
                     QStringLiteral("UPDATE SCHACHT SET BEZEICH2 = 'dort' WHERE BEZEICH = 'S1002'")}));
    // Each tool run may take up to 60 seconds before the test fails.
    ASSERT_TRUE(update->waitForFinished(60000));
    EXPECT_EQ(update->exitCode(), 0) << update->readAllStandardError().toStdString();

    std::unique_ptr<QProcess> open(StartTool(dir.path(), {QStringLiteral("--yes"), QStringLiteral("project"),
                                                          QStringLiteral("open"), QStringLiteral("Beispiel")}));
    ASSERT_TRUE(open->waitForFinished(60000));
    EXPECT_EQ(open->exitCode(), 0) << open->readAllStandardError().toStdString();

    QString remark;
    // A change made by another process has to be visible through this process's still-open
    // connection.
    ASSERT_TRUE(GetString(ConnectionDB, QStringLiteral("SELECT BEZEICH2 FROM SCHACHT WHERE BEZEICH = 'S1002'"),
                          QStringLiteral("BEZEICH2"), remark));
    EXPECT_EQ(remark, QStringLiteral("dort"));
}

TEST_F(ShellTest, ProjectsOnAFirebirdServerAreCreatedOpenedSharedAndDeletedThroughIt)
{
    FirebirdServer server;
    if (!server.running())
        GTEST_SKIP() << server.reason().toStdString();
    const QString settings = dir.file(QStringLiteral("system.ini"));
    // The data root carries the server prefix, so project databases are reached through the
    // server.
    WriteString(QStringLiteral("NETZ"), QStringLiteral("DATENROOT"), settings, server.prefix() + dir.path() + QStringLiteral("daten/"));
    WriteString(QStringLiteral("NETZ"), QStringLiteral("DBPASSWORT"), settings, FirebirdServer::Password);
    PrepareStart(dir.path());
    // PrepareStart takes the server prefix from DATENROOT into Dirs().DatabaseServer.
    ASSERT_EQ(Dirs().DatabaseServer, server.prefix());

    ScriptedMessages messages;
    ASSERT_TRUE(CreateProject(QStringLiteral("Netz"))) << messages.infos().join(QLatin1Char('\n')).toStdString();
    const QString folder = dir.path() + QStringLiteral("daten/Projekte/Netz/");
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("Kanal.gdb")));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("Plan")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("localhost")));

    // Questions are answered in the order they are set up here: the path settings are declined and
    // the update is accepted.
    messages.expectQuestion(QStringLiteral("Pfadeinstellungen der Module"), false);
    messages.expectQuestion(QStringLiteral("muß upgedatet werden"), true);
    ASSERT_TRUE(OpenProject(LoginAs(QStringLiteral("gast"), QString(), QStringLiteral("Netz"))))
        << messages.infos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Database::instance().DatabaseName(ConnectionDB), server.prefix() + folder + QStringLiteral("Kanal.gdb"));
    // The server password must never show up in the log.
    EXPECT_FALSE(messages.logLines().join(QLatin1Char('\n')).contains(FirebirdServer::Password));

    // Two workstations change the same section: the second gets the
    // server's conflict as an error; the first one's change stays.
    ASSERT_TRUE(ExecSql(ConnectionDB, QStringLiteral("INSERT INTO HALTUNG (ID, BEZEICH) VALUES (1, 'H1')")));
    // A second connection to the same project database stands for another workstation.
    Database::instance().Connect(QStringLiteral("ZWEITER"), ProjectDatabaseFile());
    QString conflict;
    std::thread second;
    {
        // The transaction stays open until the end of this scope, so the first update holds the
        // row.
        BatchTransaction first(ConnectionDB);
        EXPECT_TRUE(ExecSql(ConnectionDB, QStringLiteral("UPDATE HALTUNG SET BEZEICH = 'erster' WHERE ID = 1")));
        // The second update runs on its own thread because it blocks until the first transaction
        // ends. The server's error text is stored in conflict.
        second = std::thread([&conflict] {
            TryExecSql(QStringLiteral("ZWEITER"), QStringLiteral("UPDATE HALTUNG SET BEZEICH = 'zweiter' WHERE ID = 1"),
                       &conflict);
        });
        // The pause lets the second update start before the first commits; starting later, it
        // could meet no conflict.
        QThread::msleep(500);
        // The first commits at the end of its scope while the second waits.
    }
    second.join();
    EXPECT_TRUE(conflict.contains(QStringLiteral("update conflicts with concurrent update"))) << conflict.toStdString();
    QString name;
    ASSERT_TRUE(GetString(QStringLiteral("ZWEITER"), QStringLiteral("SELECT BEZEICH FROM HALTUNG WHERE ID = 1"),
                          QStringLiteral("BEZEICH"), name));
    // The first workstation's value survives the conflict.
    EXPECT_EQ(name, QStringLiteral("erster"));
    Database::instance().Disconnect(QStringLiteral("ZWEITER"));

    // The project is closed first, because deleting a project with an open connection fails.
    CloseProject();
    messages.expectQuestion(QStringLiteral("gelöscht"), true);
    EXPECT_TRUE(DeleteProject(QStringLiteral("Netz")));
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(ShellTest, AProgramThatDoesNotShareTheProjectIsNamedInTheRefusal)
{
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    // The test needs both the isql-fb program and a Firebird root given at build time.
    if (isql.isEmpty() || QStringLiteral(ROHRWELT3_FIREBIRD_ROOT).isEmpty())
        GTEST_SKIP() << "isql-fb not installed (firebird3.0-utils)";
    // isql-fb with the engine's own settings opens the file for itself alone.
    const QString database = Dirs().ProjectsRootDir + QStringLiteral("Beispiel/Kanal.gdb");
    QProcess other;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // FIREBIRD makes isql-fb use the engine's own settings from that root.
    env.insert(QStringLiteral("FIREBIRD"), QStringLiteral(ROHRWELT3_FIREBIRD_ROOT));
    other.setProcessEnvironment(env);
    other.start(isql, {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), database});
    ASSERT_TRUE(other.waitForStarted());
    // Polls up to 100 times 50 ms, that is 5 seconds, until a process is reported as holding the
    // file.
    for (int i = 0; i < 100 && ProcessesHoldingFile(database).isEmpty(); ++i)
        QThread::msleep(50);
    try {
        // The connect is expected to throw AppError; coming back normally counts as a failure.
        Database::instance().Connect(ConnectionDB, database);
        ADD_FAILURE() << "opened a file that another program holds for itself";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Die Datenbank ist von einem anderen Programm geöffnet")));
        // The refusal has to name the holding program and its process ID.
        EXPECT_TRUE(e.message().contains(QStringLiteral("Geöffnet von: isql-fb (PID %1)").arg(other.processId())))
            << e.what();
    }
    // Closing isql-fb's input ends its session; the test waits up to 10 seconds for it to exit.
    other.closeWriteChannel();
    other.waitForFinished(10000);
}
