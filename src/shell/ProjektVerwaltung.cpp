#include "shell/ProjektVerwaltung.h"

#include "base/AppError.h"
#include "base/Directories.h"
#include "base/FileLookup.h"
#include "base/LoginState.h"
#include "base/Messages.h"
#include "shell/DMDBAnwender.h"
#include "shell/Projekte.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString InvalidName = QStringLiteral("Fehler: kein gültiger Projektname oder Projekt existiert bereits.");
const QString NotRenamed = QStringLiteral("Fehler: Projekt kann nicht umbenannt werden.");

// The registry row of the project, visible or hidden; -1 when there is none.
int RowId(const QString& name)
{
    for (const ProjektRow& row : DMAnwender().VisibleProjects(false)) {
        if (row.name.trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return row.id;
    }
    return -1;
}

} // namespace

bool ProjectManagementAllowed()
{
    if (!Login().projectOpen)
        return true;
    ShowInfo(QStringLiteral("Die Projektverwaltung wird erst geöffnet, wenn das aktuelle Projekt geschlossen wird."));
    return false;
}

void ShowNotAvailable() { ShowInfo(QStringLiteral("Diese Funktion ist in der aktuellen Version nicht verfügbar.")); }

bool RenameProject(const QString& oldName, const QString& newName)
{
    if (const QString error = ProjectNameError(newName); !error.isEmpty()) {
        ShowInfo(InvalidName + CrLf + error);
        return false;
    }
    try {
        RegistryConnection registry;
        const int id = RowId(oldName);
        if (id < 0) {
            ShowInfo(NotRenamed + CrLf + QStringLiteral("Projekt nicht gefunden: ") + oldName);
            return false;
        }
        const QString from = ResolveFileName(ProjectFolder(oldName));
        const QString to = ProjectFolder(newName);
        if (QFileInfo::exists(ResolveFileName(to)) || DMAnwender().ProjectRowExists(newName)) {
            ShowInfo(InvalidName);
            return false;
        }
        if (!QFileInfo(from).isDir()) {
            ShowInfo(NotRenamed + CrLf + QStringLiteral("Verzeichnis nicht gefunden: ") + from);
            return false;
        }
        if (!QDir().rename(from, to)) {
            ShowInfo(InvalidName);
            return false;
        }
        try {
            DMAnwender().RenameProjectRow(id, newName);
        } catch (const AppError& e) {
            QDir().rename(to, from);
            ShowInfo(NotRenamed + CrLf + e.message());
            return false;
        }
        return true;
    } catch (const AppError& e) {
        ShowInfo(NotRenamed + CrLf + e.message());
        return false;
    }
}

bool HideProject(const QString& name)
{
    // Translated before the name goes in, so that the language tables hold
    // the text with its place holder.
    const QString question = Translate(QStringLiteral(
        "Nun wird das Projekt %s wird ausgeblendet.\\nDas Projekt wird nicht gelöscht und kann mit der Funktion "
        "[Projekt einblenden] wieder in die Projektübersicht aufgenommen werden. \\nSind Sie sicher ?"));
    if (!AskYesNo(QString(question).replace(QStringLiteral("%s"), name)))
        return false;
    RegistryConnection registry;
    return DMAnwender().SetProjectVisible(name, false);
}

QStringList ProjectsToShow()
{
    RegistryConnection registry;
    QStringList names;
    const QDir root(Dirs().ProjectsRootDir);
    for (const QString& entry : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        if (entry.startsWith(QLatin1Char('.')))
            continue;
        if (!FileExistsNoCase(root.filePath(entry) + QStringLiteral("/KANAL.GDB")))
            continue;
        if (DMAnwender().IsVisibleProject(entry))
            continue;
        names << entry;
    }
    return names;
}

bool ShowProject(const QString& name)
{
    RegistryConnection registry;
    if (DMAnwender().ProjectRowExists(name))
        return DMAnwender().SetProjectVisible(name, true);
    DMAnwender().AddProject(name);
    return true;
}
