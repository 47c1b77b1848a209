#include "shell/InstallationFiles.h"
#include "shell/InstallationSources.h"

#include "base/AppError.h"
#include "shell/DMDBAnwender.h"
#include "base/Directories.h"
#include "base/FileLookup.h"
#include "base/Messages.h"
#include "shell/Projekte.h"
#include "shell/haupt_Util.h"
#include "db/DDictPRJ.h"
#include "db/DMDBDatadict.h"
#include "db/Database.h"
#include "db/DatadictSource.h"
#include "db/SqlScript.h"
#include "db/TQuery.h"
#include "inventory/DemoNetz.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString GeneratorConnection = QStringLiteral("INSTALLATION");

void GenerateSystemDatabase(const QString& file)
{
    const QString source = ResolveFileName(Dirs().SystemDir + QStringLiteral("kanal_sys.sql"));
    if (!QFileInfo::exists(source))
        throw AppError(QStringLiteral("notwendige Datei nicht gefunden: ") + source);
    // Built under a temporary name, so that a failure leaves no half database.
    const QString building = file + QStringLiteral(".neu");
    QFile::remove(building);
    Database::CreateDatabase(building);
    int failures = 0;
    {
        Database::instance().Connect(GeneratorConnection, building);
        TQuery query(GeneratorConnection);
        failures = RunSqlScript(source, query);
        Database::instance().Disconnect(GeneratorConnection);
    }
    if (failures > 0) {
        QFile::remove(building);
        throw AppError(QStringLiteral("Die Systemdatenbank konnte nicht erzeugt werden: ") + source);
    }
    if (!QFile::rename(building, file))
        throw AppError(QStringLiteral("Datei nicht zu öffnen: ") + file);
}

// The data dictionary is built from its text source when it is missing or
// older than the source; a copy that cannot be read counts as missing.
void EnsureDatadictDatabase()
{
    const QString source = DatadictSourceFile();
    if (!QFileInfo::exists(source))
        return;
    const QString target = DatadictDatabaseFile();
    if (QFileInfo::exists(target) &&
        !VersionLower(ReadDatadictDatabaseVersion(target), ReadDatadictSourceVersion(source)))
        return;
    ShowStatus(QStringLiteral("Erzeuge Datadictionary: ") + target, 3);
    BuildDatadictDatabase(source, target);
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
    const QString building = target + QStringLiteral(".neu");
    QFile::remove(building);
    if (!QFile::copy(target, building))
        return;
    QFile::setPermissions(building, QFile::ReadOwner | QFile::WriteOwner);
    TDMDatadict& dictionary = DMDatadict();
    ShowStatus(QStringLiteral("Erzeuge Beispielprojekt: ") + name, 3);
    WithoutLog quiet;
    try {
        if (!dictionary.OpenDatadict())
            throw AppError(QStringLiteral("Das Datadictionary kann nicht geöffnet werden."));
        UpdateProjectStructure(building);
        Database::instance().Connect(ConnectionDB, building);
        if (!dictionary.SetDBStruVersion(dictionary.GetDDictStruVersion()))
            throw AppError(
                QStringLiteral("Die Versionsnummer konnte nicht in die Datenbankstruktur geschrieben werden."));
        if (name.compare(ExampleProject, Qt::CaseInsensitive) == 0)
            InsertDemoNetz();
        Database::instance().Disconnect(ConnectionDB);
        dictionary.CloseDatadict();
    } catch (const AppError& e) {
        Database::instance().Disconnect(ConnectionDB);
        dictionary.CloseDatadict();
        QFile::remove(building);
        ShowInfo(QStringLiteral("Fehler beim Erzeugen des Beispielprojekts ") + name + QStringLiteral(": ") +
                 e.message());
        return;
    }
    if (!QFile::remove(target) || !QFile::rename(building, target))
        throw AppError(QStringLiteral("Datei nicht zu öffnen: ") + target);
}

} // namespace

void EnsureInstallationFiles()
{
    RestoreInstallationSources();
    QDir().mkpath(Dirs().SystemDir);
    EnsureDatadictDatabase();
    const QString templateFile = ResolveFileName(Dirs().SystemDir + QStringLiteral("KANAL.GDB"));
    if (!QFileInfo::exists(templateFile)) {
        ShowStatus(QStringLiteral("Erzeuge Vorlage der Projektdatenbank: ") + templateFile, 3);
        Database::CreateDatabase(templateFile);
    }
    const QString systemFile = TDMAnwender::SystemDatabaseFile();
    if (QFileInfo::exists(systemFile))
        return;
    ShowStatus(QStringLiteral("Erzeuge Systemdatenbank: ") + systemFile, 3);
    GenerateSystemDatabase(systemFile);
    // The projects of the new registry get their folders and databases.
    DMAnwender().Connect();
    const QList<ProjektRow> projects = DMAnwender().VisibleProjects(false);
    DMAnwender().Disconnect();
    for (const ProjektRow& project : projects) {
        if (!QFileInfo::exists(ResolveFileName(Dirs().ProjectsRootDir + project.name + QStringLiteral("/Kanal.gdb"))) &&
            CreateProjectFiles(project.name))
            PrepareProjectDatabase(project.name);
    }
}
