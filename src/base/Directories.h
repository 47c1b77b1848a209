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
};

// The directories of the running program.
Directories& Dirs();

// Adds the trailing "/" and makes the path absolute.
QString AsDirectory(const QString& path);

// The program directory: the environment variable ROHRWELT3_HOME when set,
// otherwise the folder of the executable.
QString DefaultProgramDir();

// Computes the start layout below programDir. dataRoot is the value of
// [NETZ] DATENROOT (empty: the program directory).
void ComputeStartDirectories(const QString& programDir, const QString& dataRoot = QString());

// Recomputes the project- and user-dependent directories for a chosen project.
void ComputeProjectDirectories(const QString& projectName, const QString& userName);
