#pragma once

#include <QString>

// The working directories of an installation and of the chosen project.
// All are absolute and end in "/". They are computed once at start from the
// program directory and, for the project- and user-dependent ones, again
// when a project is chosen.
struct Directories {
    QString ProgramDir;
    QString ModulesDir;
    QString GisModuleDir;
    QString DrawingModuleDir;
    QString DatadictDir;
    QString AnimDir;
    QString SystemDir;
    QString HelpDir;
    QString ProjectsRootDir;
    QString ProjectDir;
    QString ProjectPlanDir;
    QString UserDir;
    QString AllUsersDir;
    QString UserDocumentsDir;
    QString LaengsModuleDir;
    QString LoggerModuleDir;
    QString GlobalTemplateDir;
    QString LocalTemplateDir;
    QString GlobalSchemaDir;
    QString LocalSchemaDir;
    QString BitmapDir;
    // The Firebird server that holds the project databases, as it precedes
    // a database path ("host:" or "host/port:"); empty when the engine
    // inside the program opens them. The folders above are always paths of
    // this machine: with a server they are the server's paths, reached
    // through the same path here (the server itself, or a share mounted at
    // that path).
    QString DatabaseServer;
};

// The directories of the running program.
Directories& Dirs();

// Adds the trailing "/" and makes the path absolute.
QString AsDirectory(const QString& path);

// The program directory: the environment variable ROHRWELT3_HOME when set,
// otherwise the folder of the executable.
QString DefaultProgramDir();

// A database name of the form "host:path" or "host/port:path" goes to a
// Firebird server; a plain path (also "./x", "/x" or a drive letter "C:x")
// does not. SplitServerName gives the server prefix with its colon
// ("host:", "host/3051:") and the path; for a plain path the prefix is
// empty and the path the whole name.
bool IsServerName(const QString& name);
void SplitServerName(const QString& name, QString& server, QString& path);

// The project database of a project folder: one spelling everywhere, with
// the server prefix when the projects live on a server.
inline const QString ProjectDatabaseName = QStringLiteral("Kanal.gdb");

// Computes the start layout below programDir. dataRoot is the value of
// [NETZ] DATENROOT (empty: the program directory); a server data root
// ("host:/srv/rohrwelt/") sets DatabaseServer and keeps its path.
void ComputeStartDirectories(const QString& programDir, const QString& dataRoot = QString());

// Recomputes the project- and user-dependent directories for a chosen project.
void ComputeProjectDirectories(const QString& projectName, const QString& userName);
