#pragma once

#include <QString>

#include <functional>

// The projects of the installation. A project is its row in the registry
// and its folder ProjectsRootDir + name, which holds the project database
// "Kanal.gdb" (on the database server when the data root names one), the
// folder "Plan" and the settings folders of its users.

// Keeps the registry connected for the length of a project operation; it
// is closed again afterwards when it was closed before.
class RegistryConnection {
public:
    RegistryConnection();
    ~RegistryConnection();
    RegistryConnection(const RegistryConnection&) = delete;
    RegistryConnection& operator=(const RegistryConnection&) = delete;

private:
    bool m_wasConnected;
};

// Why a name cannot be a project's, empty when it can: a project name is
// a plain folder name of at most 25 characters (the registry's column).
QString ProjectNameError(const QString& name);

// ProjectsRootDir + name + "/".
QString ProjectFolder(const QString& name);
// The database of the project: the server prefix and the folder's
// "Kanal.gdb", an existing file found regardless of case.
QString ProjectDatabaseOf(const QString& name);

// Makes the project folder with its "Plan" folder, the project database
// (copied from the template, or created through the database server) and
// the standard plan. All or nothing: it is built under a temporary name and
// renamed into place when complete; a failure removes what it made. False
// with a message when the template is missing or the user gives up a copy.
bool CreateProjectFiles(const QString& name);
// Checks the name, makes the project's files and registers it. A folder
// with a project database but no registry row (its creation was
// interrupted after the folder was complete) is registered as it is.
bool CreateProject(const QString& name);
// After the question, drops the project database, removes the folder and
// the registry row; nothing is removed when the database cannot be dropped
// (another program has it open).
bool DeleteProject(const QString& name);

// The steps of CreateProjectFiles; a test stops the creation after one of
// them to show that nothing half made stays behind.
enum class ProjectCreationStep { Folder, Database, Plan, Renamed };
using ProjectCreationProbe = std::function<void(ProjectCreationStep)>;
void SetProjectCreationProbe(ProjectCreationProbe probe);
