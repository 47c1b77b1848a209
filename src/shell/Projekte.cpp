#include "shell/Projekte.h"

#include "base/AppError.h"
#include "base/Directories.h"
#include "base/FileLookup.h"
#include "base/Formatting.h"
#include "base/Messages.h"
#include "db/Database.h"
#include "shell/DMDBAnwender.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <unistd.h>

namespace {

// The registry keeps a project's folder in a column of this width.
constexpr int MaxFolderLength = 200;
constexpr int MaxNameLength = 25;

ProjectCreationProbe& Probe()
{
    static ProjectCreationProbe probe;
    return probe;
}

void Reached(ProjectCreationStep step)
{
    if (Probe())
        Probe()(step);
}

bool CopyFileInBlocks(const QString& from, const QString& to)
{
    QFile source(from);
    QFile target(to);
    if (!source.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Datei nicht zu öffnen: ") + from + CrLf + source.errorString());
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw AppError(QStringLiteral("Datei nicht zu öffnen: ") + to + CrLf + target.errorString());
    char block[4096];
    qint64 n;
    while ((n = source.read(block, sizeof block)) > 0) {
        if (target.write(block, n) != n)
            throw AppError(target.errorString());
    }
    target.close();
    return QFileInfo(to).size() > 0;
}

// A project folder under construction: hidden, named after the project
// and the process that builds it.
const QString BuildingMark = QStringLiteral(".neu-");

QString BuildingFolder(const QString& name)
{
    return Dirs().ProjectsRootDir + QLatin1Char('.') + name + BuildingMark + QString::number(::getpid()) +
           QLatin1Char('/');
}

// The database in a project folder as the engine or the server names it.
QString DatabaseIn(const QString& folder) { return Dirs().DatabaseServer + folder + ProjectDatabaseName; }

// Removes a folder with its project database; the database is dropped
// through the engine first when a server holds it.
void RemoveProjectFolder(const QString& folder)
{
    if (!Dirs().DatabaseServer.isEmpty() && QFileInfo::exists(folder + ProjectDatabaseName)) {
        try {
            Database::DropDatabase(DatabaseIn(folder));
        } catch (const AppError&) {
            // Removed with the folder below where this machine may.
        }
    }
    QDir(folder).removeRecursively();
}

// Folders that an interrupted creation of the project left behind: their
// process no longer runs.
void RemoveAbandonedFolders(const QString& name)
{
    const QString prefix = QLatin1Char('.') + name + BuildingMark;
    const QDir root(Dirs().ProjectsRootDir);
    for (const QString& entry : root.entryList({prefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden)) {
        bool number = false;
        const pid_t pid = entry.mid(prefix.size()).toInt(&number);
        if (number && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH)
            RemoveProjectFolder(root.filePath(entry) + QLatin1Char('/'));
    }
}

} // namespace

RegistryConnection::RegistryConnection() : m_wasConnected(DMAnwender().Connected())
{
    if (!m_wasConnected)
        DMAnwender().Connect();
}

RegistryConnection::~RegistryConnection()
{
    if (!m_wasConnected)
        DMAnwender().Disconnect();
}

void SetProjectCreationProbe(ProjectCreationProbe probe) { Probe() = std::move(probe); }

QString ProjectNameError(const QString& name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("Der Projektname ist leer.");
    if (name != name.trimmed())
        return QStringLiteral("Der Projektname beginnt oder endet mit einem Leerzeichen.");
    if (name.size() > MaxNameLength)
        return QStringLiteral("Der Projektname ist länger als %1 Zeichen.").arg(MaxNameLength);
    if (name.endsWith(QLatin1Char('.')) || name.startsWith(QLatin1Char('.')))
        return QStringLiteral("Der Projektname darf nicht mit einem Punkt beginnen oder enden.");
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return QStringLiteral("Der Projektname enthält ein Steuerzeichen (Tabulator, Zeilenumbruch o.ä.).");
        if (forbidden.contains(c))
            return QStringLiteral("Der Projektname enthält das unzulässige Zeichen ") + c + QLatin1Char('.');
    }
    return QString();
}

QString ProjectFolder(const QString& name) { return Dirs().ProjectsRootDir + name + QLatin1Char('/'); }

QString ProjectDatabaseOf(const QString& name)
{
    const QString file = ProjectFolder(name) + ProjectDatabaseName;
    return Dirs().DatabaseServer + ResolveFileName(file);
}

bool CreateProjectFiles(const QString& name)
{
    const bool onServer = !Dirs().DatabaseServer.isEmpty();
    const QString templateFile = ResolveFileName(Dirs().SystemDir + QStringLiteral("KANAL.GDB"));
    if (!onServer && !QFileInfo::exists(templateFile)) {
        ShowInfo(QStringLiteral("Fehler: notwendige Datei nicht gefunden: ") + templateFile);
        return false;
    }
    RemoveAbandonedFolders(name);
    const QString building = BuildingFolder(name);
    const QString target = ProjectFolder(name);
    bool renamed = false;
    try {
        QDir(building).removeRecursively();
        if (!QDir().mkpath(building + QStringLiteral("Plan")))
            throw AppError(QStringLiteral("Verzeichnis nicht erzeugbar: ") + building + QStringLiteral("Plan"));
        Reached(ProjectCreationStep::Folder);
        WaitOpen(QStringLiteral("Die Systemdatei wird kopiert ..."));
        WaitAnimation(QStringLiteral("#aviCopyFiles"));
        if (onServer) {
            // The server creates the file, so that it belongs to the server.
            Database::CreateDatabase(DatabaseIn(building));
        } else {
            while (!CopyFileInBlocks(templateFile, building + ProjectDatabaseName)) {
                if (!AskYesNo(QStringLiteral("Fehler beim Kopieren. Wiederholen ?"))) {
                    WaitClose();
                    RemoveProjectFolder(building);
                    return false;
                }
            }
        }
        Reached(ProjectCreationStep::Database);
        const QString plan = ResolveFileName(Dirs().SystemDir + QStringLiteral("Bestand.prt"));
        if (QFileInfo::exists(plan))
            CopyFileInBlocks(plan, building + QStringLiteral("Plan/Bestand.Prt"));
        Reached(ProjectCreationStep::Plan);
        if (!QDir().rename(building, target))
            throw AppError(QStringLiteral("Verzeichnis nicht erzeugbar: ") + target);
        renamed = true;
        Reached(ProjectCreationStep::Renamed);
        WaitClose();
        return true;
    } catch (...) {
        WaitClose();
        RemoveProjectFolder(renamed ? target : building);
        throw;
    }
}

bool CreateProject(const QString& name)
{
    const QString refused = QStringLiteral("Fehler: Projekt kann nicht angelegt werden.") + CrLf;
    if (const QString error = ProjectNameError(name); !error.isEmpty()) {
        ShowInfo(refused + QStringLiteral("Ungültiger Projektname \"%1\": ").arg(name) + error);
        return false;
    }
    const QString folder = ProjectFolder(name);
    if (folder.size() > MaxFolderLength) {
        ShowInfo(refused + QStringLiteral("Der Projektpfad ist länger als %1 Zeichen: ").arg(MaxFolderLength) + folder);
        return false;
    }
    bool madeFiles = false;
    try {
        RegistryConnection registry;
        // An existing project is never overwritten by a new empty database.
        if (DMAnwender().ProjectExists(name)) {
            ShowInfo(QStringLiteral("Das Projekt existiert bereits: ") + name);
            return false;
        }
        if (FileExistsNoCase(folder + ProjectDatabaseName)) {
            DMAnwender().AddProject(name);
            ShowInfo(QStringLiteral("Das vorhandene Projektverzeichnis wurde als Projekt eingetragen: ") + folder);
            return true;
        }
        if (QFileInfo::exists(folder) || FileExistsNoCase(folder)) {
            ShowInfo(refused + QStringLiteral("Das Verzeichnis existiert bereits, ohne Projektdatenbank: ") + folder);
            return false;
        }
        if (!CreateProjectFiles(name))
            return false;
        madeFiles = true;
        DMAnwender().AddProject(name);
        return true;
    } catch (const AppError& e) {
        if (madeFiles)
            RemoveProjectFolder(folder);
        ShowInfo(refused + e.message());
        return false;
    }
}

bool DeleteProject(const QString& name)
{
    try {
        RegistryConnection registry;
        const QString folder = ProjectFolder(name);
        const bool registered = DMAnwender().ProjectExists(name);
        if (!registered && !FileExistsNoCase(folder)) {
            ShowInfo(QStringLiteral("Projekt nicht gefunden: ") + name);
            return false;
        }
        if (!AskYesNo(QStringLiteral("Das Projekt %1 wird mit allen Daten gelöscht. Sind Sie sicher?").arg(name)))
            return false;
        const QString database = ProjectDatabaseOf(name);
        if (FileExistsNoCase(folder + ProjectDatabaseName))
            Database::DropDatabase(database);
        QDir(ResolveFileName(folder)).removeRecursively();
        if (registered)
            DMAnwender().RemoveProject(name);
        return true;
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Fehler: Projekt kann nicht gelöscht werden.") + CrLf + e.message());
        return false;
    }
}
