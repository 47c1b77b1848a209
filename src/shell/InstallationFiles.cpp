#include "shell/InstallationFiles.h"
#include "shell/InstallationSources.h"

#include "base/AppError.h"
#include "base/Directories.h"
#include "base/FileLock.h"
#include "base/FileLookup.h"
#include "base/Messages.h"
#include "base/ReplacementFile.h"
#include "db/DDictPRJ.h"
#include "db/DMDBDatadict.h"
#include "db/Database.h"
#include "db/DatadictSource.h"
#include "db/SqlFunctions.h"
#include "db/SqlScript.h"
#include "db/TQuery.h"
#include "inventory/DemoNetz.h"
#include "modules/ModulDemo.h"
#include "assessment/DemoZustandsbewertung.h"
#include "inspection/DemoBefahrung.h"
#include "shell/DMDBAnwender.h"
#include "shell/DMDBSprache.h"
#include "shell/Projekte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString GeneratorConnection = QStringLiteral("INSTALLATION");

// The lock file that keeps the start steps of several programs of one
// installation apart, and the file that marks the end of the first start.
QString InstallationLockFile() { return Dirs().SystemDir + QStringLiteral("Installation.lock"); }
QString CompletionMarkerFile() { return ResolveFileName(Dirs().SystemDir + QStringLiteral("Installation.fertig")); }

void GenerateSystemDatabase(const QString& file)
{
    const QString source = ResolveFileName(Dirs().SystemDir + QStringLiteral("kanal_sys.sql"));
    if (!QFileInfo::exists(source))
        throw AppError(QStringLiteral("notwendige Datei nicht gefunden: ") + source);
    ReplacementFile building(file);
    Database::CreateDatabase(building.name());
    int failures = 0;
    {
        Database::instance().Connect(GeneratorConnection, building.name());
        TQuery query(GeneratorConnection);
        failures = RunSqlScript(source, query);
        Database::instance().Disconnect(GeneratorConnection);
    }
    if (failures > 0)
        throw AppError(QStringLiteral("Die Systemdatenbank konnte nicht erzeugt werden: ") + source);
    building.Commit();
}

void GenerateTemplateDatabase(const QString& file)
{
    ReplacementFile building(file);
    Database::CreateDatabase(building.name());
    building.Commit();
}

// The data dictionary is built from its text source when it is missing or
// older than the source. A dictionary that cannot be read is shown with the
// engine's reason and left as it is: the reason may be another program that
// holds it, and the file is not this program's to throw away. While another
// program has the dictionary open, the new build is discarded and the
// existing one serves until a later start.
void EnsureDatadictDatabase()
{
    const QString source = DatadictSourceFile();
    if (!QFileInfo::exists(source))
        return;
    const QString target = DatadictDatabaseFile();
    ReplacementFile::RemoveLeftovers(target);
    if (QFileInfo::exists(target)) {
        try {
            if (!VersionLower(ReadDatadictDatabaseVersion(target), ReadDatadictSourceVersion(source)))
                return;
        } catch (const AppError& e) {
            ShowInfo(QStringLiteral("Das Datadictionary kann nicht geöffnet werden: ") + target + CrLf + e.message());
            return;
        }
    }
    ShowStatus(QStringLiteral("Erzeuge Datadictionary: ") + target, 3);
    if (!BuildDatadictDatabase(source, target))
        ShowStatus(QStringLiteral("Das Datadictionary wird von einem anderen Programm benutzt; "
                                  "die vorhandene Fassung wird verwendet."),
                   1);
}

// The projects of a new registry are ready at their first opening: the
// database is brought to the dictionary with the default lists, as a
// project's first opening would do, and the example project "Beispiel"
// gets the demo network. The database is built beside the empty copy that
// CreateProjectFiles made and replaces it only when it is complete; when it
// cannot be built, the reason is shown and the empty copy stays (its first
// opening then brings it to the dictionary).
const QString ExampleProject = QStringLiteral("Beispiel");

// While the installation builds a project database, the lines that the
// structure upgrade and the dictionary write to the message log stay
// unseen (hundreds of them, on the console too, before any project is
// opened); everything else reaches the installed handler.
class WithoutLog final : public MessageHandler {
public:
    WithoutLog() : m_next(InstalledMessageHandler()) { InstallMessageHandler(this); }
    ~WithoutLog() override { InstallMessageHandler(m_next); }
    WithoutLog(const WithoutLog&) = delete;
    WithoutLog& operator=(const WithoutLog&) = delete;

    void showInfo(const QString& text) override { if (m_next) m_next->showInfo(text); }
    bool askYesNo(const QString& caption, const QString& text) override
    {
        return m_next && m_next->askYesNo(caption, text);
    }
    void showStatus(const QString& text, int level) override { if (m_next) m_next->showStatus(text, level); }
    void startProgress(const QString& label, int maximum, int step) override
    {
        if (m_next)
            m_next->startProgress(label, maximum, step);
    }
    void stepProgress() override { if (m_next) m_next->stepProgress(); }
    void setProgressLabel(const QString& text) override { if (m_next) m_next->setProgressLabel(text); }
    void endProgress() override { if (m_next) m_next->endProgress(); }
    void waitOpen(const QString& text) override { if (m_next) m_next->waitOpen(text); }
    void waitText(const QString& text) override { if (m_next) m_next->waitText(text); }
    void waitCaption(const QString& text) override { if (m_next) m_next->waitCaption(text); }
    void waitAnimation(const QString& name) override { if (m_next) m_next->waitAnimation(name); }
    void waitClose() override { if (m_next) m_next->waitClose(); }
    void showTimed(const QString& text, int milliseconds) override
    {
        if (m_next)
            m_next->showTimed(text, milliseconds);
    }
    void logOpen(const QString&) override {}
    bool logIsOpen() const override { return false; }
    void logAdd(const QString&) override {}
    void logCaption(const QString&) override {}
    void logFinish() override {}
    void logClose() override {}

private:
    MessageHandler* m_next;
};

void PrepareProjectDatabase(const QString& name)
{
    const QString target = ResolveFileName(Dirs().ProjectsRootDir + name + QStringLiteral("/Kanal.gdb"));
    ReplacementFile building(target);
    if (!QFile::copy(target, building.name()))
        return;
    QFile::setPermissions(building.name(), QFile::ReadOwner | QFile::WriteOwner);
    TDMDatadict& dictionary = DMDatadict();
    ShowStatus(QStringLiteral("Erzeuge Beispielprojekt: ") + name, 3);
    WithoutLog quiet;
    try {
        if (!dictionary.OpenDatadict())
            throw AppError(QStringLiteral("Das Datadictionary kann nicht geöffnet werden."));
        UpdateProjectStructure(building.name());
        Database::instance().Connect(ConnectionDB, building.name());
        if (!dictionary.SetDBStruVersion(dictionary.GetDDictStruVersion()))
            throw AppError(
                QStringLiteral("Die Versionsnummer konnte nicht in die Datenbankstruktur geschrieben werden."));
        if (name.compare(ExampleProject, Qt::CaseInsensitive) == 0) {
            InsertDemoNetz();
            InsertModulDemo();
            InsertDemoBefahrung();
            InsertDemoZustandsbewertung();
        }
        Database::instance().Disconnect(ConnectionDB);
        dictionary.CloseDatadict();
    } catch (const AppError& e) {
        Database::instance().Disconnect(ConnectionDB);
        dictionary.CloseDatadict();
        ShowInfo(QStringLiteral("Fehler beim Erzeugen des Beispielprojekts ") + name + QStringLiteral(": ") +
                 e.message());
        return;
    }
    building.Commit();
}

// The empty copy of the template that CreateProjectFiles made and that was
// never brought to the dictionary: it has no table SYSTEM.
bool IsTemplateCopy(const QString& database)
{
    Database::instance().Connect(GeneratorConnection, database);
    const bool copy = !TableExists(GeneratorConnection, QStringLiteral("SYSTEM"));
    Database::instance().Disconnect(GeneratorConnection);
    return copy;
}

// Gives the projects of the registry what a first start ended early left
// unfinished: a project without database gets one, an empty copy of the
// template is built as PrepareProjectDatabase describes, a finished one is
// left alone. With a new registry that holds for all its projects; after
// that only for the example project, so that the projects of the users stay
// as they are. Project databases on a server are not files of this
// installation.
void CompleteProjects(bool newRegistry)
{
    if (!Dirs().DatabaseServer.isEmpty())
        return;
    DMAnwender().Connect();
    const QList<ProjektRow> projects = DMAnwender().VisibleProjects(false);
    DMAnwender().Disconnect();
    for (const ProjektRow& project : projects) {
        if (!newRegistry && project.name.compare(ExampleProject, Qt::CaseInsensitive) != 0)
            continue;
        const QString database = ResolveFileName(Dirs().ProjectsRootDir + project.name + QStringLiteral("/Kanal.gdb"));
        ReplacementFile::RemoveLeftovers(database);
        if (!QFileInfo::exists(database)) {
            if (CreateProjectFiles(project.name))
                PrepareProjectDatabase(project.name);
            continue;
        }
        try {
            if (IsTemplateCopy(database))
                PrepareProjectDatabase(project.name);
        } catch (const AppError& e) {
            ShowInfo(QStringLiteral("Das Projekt ") + project.name + QStringLiteral(" kann nicht geprüft werden: ") +
                     e.message());
        }
    }
}

void MarkInstallationComplete()
{
    QFile marker(CompletionMarkerFile());
    if (!marker.open(QIODevice::WriteOnly) || marker.write("Die erste Einrichtung ist abgeschlossen.\n") < 0)
        throw AppError(QStringLiteral("Datei nicht zu öffnen: ") + marker.fileName() + CrLf + marker.errorString());
}

// Takes the installation lock, waiting while another program holds it.
void LockInstallation(FileLock& lock, std::chrono::seconds wait)
{
    const QString file = InstallationLockFile();
    if (lock.Lock(file, FileLock::Mode::Exclusive))
        return;
    ShowStatus(QStringLiteral("Ein anderes Programm richtet die Installation ein; bitte warten ..."), 3);
    if (!lock.Lock(file, FileLock::Mode::Exclusive, wait))
        throw AppError(QStringLiteral("Ein anderes Programm richtet die Installation ein und ist nach %1 Sekunden "
                                      "nicht fertig geworden. Bitte später erneut starten (Sperrdatei %2).")
                           .arg(wait.count())
                           .arg(file));
}

} // namespace

void EnsureInstallationFiles(std::chrono::seconds wait)
{
    QDir().mkpath(Dirs().SystemDir);
    FileLock installing;
    LockInstallation(installing, wait);
    // Under the lock, what another program completed meanwhile is found
    // present; every file appears complete or not at all (ReplacementFile),
    // and the end of the whole first start is marked last.
    RestoreInstallationSources();
    EnsureDatadictDatabase();
    EnsureSpracheDatabase();
    const QString templateFile = ResolveFileName(Dirs().SystemDir + QStringLiteral("KANAL.GDB"));
    ReplacementFile::RemoveLeftovers(templateFile);
    if (!QFileInfo::exists(templateFile)) {
        ShowStatus(QStringLiteral("Erzeuge Vorlage der Projektdatenbank: ") + templateFile, 3);
        GenerateTemplateDatabase(templateFile);
    }
    const QString systemFile = TDMAnwender::SystemDatabaseFile();
    ReplacementFile::RemoveLeftovers(systemFile);
    const bool newRegistry = !QFileInfo::exists(systemFile);
    if (newRegistry) {
        // The projects of the new registry are yet to be made.
        QFile::remove(CompletionMarkerFile());
        ShowStatus(QStringLiteral("Erzeuge Systemdatenbank: ") + systemFile, 3);
        GenerateSystemDatabase(systemFile);
    }
    if (QFileInfo::exists(CompletionMarkerFile()))
        return;
    CompleteProjects(newRegistry);
    MarkInstallationComplete();
}
