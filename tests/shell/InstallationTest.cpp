#include "ShellFixture.h"

#include "base/AppError.h"
#include "base/FileLock.h"
#include "base/FileLookup.h"
#include "db/SqlFunctions.h"
#include "shell/InstallationFiles.h"

#include <QProcess>

#include <functional>
#include <memory>

namespace {

const QString Marker = QStringLiteral("Module/TiefnetzGis/System/Installation.fertig");

QString ExampleDatabase(const QString& folder)
{
    return ResolveFileName(folder + QStringLiteral("Projekte/Beispiel/Kanal.gdb"));
}

// Runs a statement on the example project's database.
void ExampleSql(const QString& folder, const QString& sql)
{
    Database::instance().Connect(ConnectionDB, ExampleDatabase(folder));
    ExecSql(ConnectionDB, sql);
    Database::instance().Disconnect(ConnectionDB);
}

bool ExampleHasTable(const QString& folder, const QString& table)
{
    Database::instance().Connect(ConnectionDB, ExampleDatabase(folder));
    const bool exists = TableExists(ConnectionDB, table);
    Database::instance().Disconnect(ConnectionDB);
    return exists;
}

// What a finished first start leaves: every generated file, the current
// dictionary, the example project with the demo network, the mark of the
// end, and no file built under a temporary name.
void ExpectCompleteInstallation(const QString& folder, const std::string& context)
{
    for (const char* file : {"Module/TiefnetzGis/System/Skript/Haupt.sql", "Module/TiefnetzGis/Datadict/datadict.fdb",
                             "Module/TiefnetzGis/System/KANAL.GDB", "Module/TiefnetzGis/System/kanal_sys.gdb",
                             "Projekte/Beispiel/Kanal.gdb", "Projekte/Beispiel/Plan/Bestand.Prt",
                             "Module/TiefnetzGis/System/Installation.fertig"})
        EXPECT_TRUE(FileExistsNoCase(folder + QString::fromUtf8(file))) << context << ": " << file;
    EXPECT_EQ(BuildLeftovers(folder), QStringList()) << context;
    const QString dictionary = folder + QStringLiteral("Module/TiefnetzGis/Datadict/");
    EXPECT_DOUBLE_EQ(ReadDatadictDatabaseVersion(ResolveFileName(dictionary + QStringLiteral("datadict.fdb"))),
                     ReadDatadictSourceVersion(ResolveFileName(dictionary + QStringLiteral("Datadict.txt"))))
        << context;
    Database::instance().Connect(ConnectionDB, ExampleDatabase(folder));
    EXPECT_GT(GetAnzahl(ConnectionDB, QStringLiteral("SELECT ID FROM HALTUNG")), 0) << context;
    Database::instance().Disconnect(ConnectionDB);
}

} // namespace

TEST(Installation, AFirstStartEndedAtAnyStepIsCompletedByTheNextStart)
{
    // Each case leaves the state that ending the process at one step of the
    // first start leaves; the example project carries a table of its own,
    // which shows whether it was built again.
    const QString dictionary = QStringLiteral("Module/TiefnetzGis/Datadict/datadict.fdb");
    const QString templateDb = QStringLiteral("Module/TiefnetzGis/System/KANAL.GDB");
    const QString systemDb = QStringLiteral("Module/TiefnetzGis/System/kanal_sys.gdb");
    const QString source = QStringLiteral("Module/TiefnetzGis/System/Skript/Haupt.sql");
    const struct {
        const char* step;
        std::function<void(const TestDir&)> end;
        bool exampleBuiltAgain;
    } cases[] = {
        {"writing a text source",
         [&](const TestDir& d) {
             QFile::remove(d.file(source));
             d.write(source + QStringLiteral(".neu-4711"), "-- halb");
         },
         false},
        {"building the dictionary",
         [&](const TestDir& d) {
             QFile::remove(d.file(dictionary));
             d.write(dictionary + QStringLiteral(".neu-4711"), QByteArray(4096, 'x'));
         },
         false},
        {"building the template",
         [&](const TestDir& d) {
             QFile::remove(d.file(templateDb));
             d.write(templateDb + QStringLiteral(".neu-4711"), QByteArray(4096, 'x'));
         },
         false},
        {"generating the system database",
         [&](const TestDir& d) {
             QFile::remove(d.file(systemDb));
             QFile::remove(d.file(Marker));
             d.write(systemDb + QStringLiteral(".neu"), QByteArray(4096, 'x')); // the fixed name of earlier versions
         },
         false},
        {"creating the example project's folder",
         [&](const TestDir& d) {
             QDir(d.file(QStringLiteral("Projekte/Beispiel"))).removeRecursively();
             QFile::remove(d.file(Marker));
         },
         true},
        {"building the example project",
         [&](const TestDir& d) {
             const QString example = ExampleDatabase(d.path());
             QFile::remove(example);
             QFile::copy(d.file(templateDb), example);
             d.write(QDir(d.path()).relativeFilePath(example) + QStringLiteral(".neu-4711"), QByteArray(4096, 'x'));
             QFile::remove(d.file(Marker));
         },
         true},
        {"marking the end", [&](const TestDir& d) { QFile::remove(d.file(Marker)); }, false},
    };
    for (const auto& c : cases) {
        TestDir folder;
        CopyFolder(InstallationTemplate(), folder.path());
        ExampleSql(folder.path(), QStringLiteral("CREATE TABLE EIGENE (ID INTEGER)"));
        c.end(folder);
        PrepareStart(folder.path());
        Database::instance().DisconnectAll();
        ExpectCompleteInstallation(folder.path(), c.step);
        EXPECT_EQ(ExampleHasTable(folder.path(), QStringLiteral("EIGENE")), !c.exampleBuiltAgain) << c.step;
    }
}

TEST(Installation, SeveralProgramsStartingAtOnceAllSucceed)
{
    TestDir fresh;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ROHRWELT3_HOME"), fresh.path());
    std::vector<std::unique_ptr<QProcess>> runs;
    for (int i = 0; i < 8; ++i) {
        auto run = std::make_unique<QProcess>();
        run->setProcessEnvironment(environment);
        run->start(QStringLiteral(ROHRWELT3_CLI), {QStringLiteral("project"), QStringLiteral("list")});
        runs.push_back(std::move(run));
    }
    for (const auto& run : runs) {
        ASSERT_TRUE(run->waitForFinished(100000));
        EXPECT_EQ(run->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run->exitCode(), 0) << run->readAllStandardError().toStdString();
        EXPECT_EQ(run->readAllStandardOutput(), QByteArray("1\tBeispiel\n"));
    }
    ExpectCompleteInstallation(fresh.path(), "acht Starts");
}

TEST_F(ShellTest, AStartWaitsForTheInstallationLockAndGivesUpWithAMessage)
{
    FileLock otherProgram;
    ASSERT_TRUE(otherProgram.Lock(Dirs().SystemDir + QStringLiteral("Installation.lock"), FileLock::Mode::Exclusive));
    ScriptedMessages messages;
    try {
        EnsureInstallationFiles(std::chrono::seconds(2));
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral(
            "Ein anderes Programm richtet die Installation ein und ist nach 2 Sekunden nicht fertig geworden.")))
            << e.what();
    }
    EXPECT_EQ(messages.texts(QStringLiteral("status")),
              QStringList{"Ein anderes Programm richtet die Installation ein; bitte warten ..."});
    otherProgram.Unlock();
    EXPECT_NO_THROW(EnsureInstallationFiles(std::chrono::seconds(2)));
}
