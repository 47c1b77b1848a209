/*
 * Makes sure the files an installation needs exist: it restores the installation sources, creates
 * the system folder, rebuilds the data dictionary database when it is needed, and creates an empty
 * project database template if none is there. Only when the system database is absent is it
 * generated from a SQL script, and only then are folders and databases created for every visible
 * project that lacks its Kanal.gdb. The system database is built on its own connection under a
 * ".neu" name and renamed only when the script reports no failures, so a failed script leaves no
 * file under the final name.
 */
#include "app/InstallationFiles.h"
#include "app/InstallationSources.h"

#include "app/AppError.h"
#include "app/DMDBAnwender.h"
#include "app/Directories.h"
#include "app/FileLookup.h"
#include "app/Messages.h"
#include "app/haupt_Util.h"
#include "db/DMDBDatadict.h"
#include "db/Database.h"
#include "db/DatadictSource.h"
#include "db/SqlScript.h"
#include "db/TQuery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString GeneratorConnection = QStringLiteral("INSTALLATION");

void GenerateSystemDatabase(const QString& file)
{
    // The SQL source must exist before anything is created; otherwise the function throws without
    // touching any file.
    const QString source = ResolveFileName(Dirs().SystemDir + QStringLiteral("kanal_sys.sql"));
    if (!QFileInfo::exists(source))
        throw AppError(QStringLiteral("notwendige Datei nicht gefunden: ") + source);
    // Built under a temporary name, so that a failure leaves no half database.
    const QString building = file + QStringLiteral(".neu");
    // A leftover ".neu" file from an earlier attempt is removed first so that CreateDatabase
    // starts fresh.
    QFile::remove(building);
    Database::CreateDatabase(building);
    int failures = 0;
    {
        Database::instance().Connect(GeneratorConnection, building);
        TQuery query(GeneratorConnection);
        failures = RunSqlScript(source, query);
        Database::instance().Disconnect(GeneratorConnection);
    }
    // Any failed statement discards the whole build, so no partial system database remains.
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
    // A readable target whose version is not lower than the source's is kept; an equal version
    // also skips the rebuild.
    if (QFileInfo::exists(target) &&
        !VersionLower(ReadDatadictDatabaseVersion(target), ReadDatadictSourceVersion(source)))
        return;
    ShowStatus(QStringLiteral("Erzeuge Datadictionary: ") + target, 3);
    BuildDatadictDatabase(source, target);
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
    // An existing system database ends the function here, so project folders are created only
    // right after a new system database has been generated.
    if (QFileInfo::exists(systemFile))
        return;
    ShowStatus(QStringLiteral("Erzeuge Systemdatenbank: ") + systemFile, 3);
    GenerateSystemDatabase(systemFile);
    // The projects of the new registry get their folders and databases.
    DMAnwender().Connect();
    // The registry is read and the connection closed before any project files are created.
    const QList<ProjektRow> projects = DMAnwender().VisibleProjects(false);
    DMAnwender().Disconnect();
    for (const ProjektRow& project : projects) {
        if (!QFileInfo::exists(ResolveFileName(Dirs().ProjectsRootDir + project.name + QStringLiteral("/Kanal.gdb"))))
            CreateProjectFiles(project.name);
    }
}
