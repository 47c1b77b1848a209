#include "base/Directories.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

Directories& Dirs()
{
    static Directories dirs;
    return dirs;
}

namespace {

// "host:path" names a folder on a database server; it is kept as given.
bool IsServerPath(const QString& path)
{
    const int colon = path.indexOf(QLatin1Char(':'));
    return colon > 1 && !path.left(colon).contains(QLatin1Char('/'));
}

} // namespace

QString AsDirectory(const QString& path)
{
    if (IsServerPath(path))
        return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
    QString dir = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

QString DefaultProgramDir()
{
    const QString home = qEnvironmentVariable("ROHRWELT3_HOME");
    if (!home.isEmpty())
        return AsDirectory(home);
    if (QCoreApplication::instance())
        return AsDirectory(QCoreApplication::applicationDirPath());
    return AsDirectory(QDir::currentPath());
}

void ComputeStartDirectories(const QString& programDir, const QString& dataRoot)
{
    Directories& d = Dirs();
    d.ProgramDir = AsDirectory(programDir);
    d.ModulesDir = d.ProgramDir + "Module/";
    d.GisModuleDir = d.ModulesDir + "TiefnetzGis/";
    d.DrawingModuleDir = d.ModulesDir + "Zeichenwerk/";
    d.DatadictDir = d.GisModuleDir + "Datadict/";
    d.AnimDir = d.ModulesDir + "Anim/";
    d.SystemDir = d.GisModuleDir + "System/";
    d.HelpDir = d.ProgramDir + "Hilfe2/";
    d.ProjectsRootDir = (dataRoot.trimmed().isEmpty() ? d.ProgramDir : AsDirectory(dataRoot)) + "Projekte/";
    d.ProjectDir = d.ProgramDir + "Projekte/";
    d.ProjectPlanDir = d.ProjectDir + "Plan/";
    d.UserDir = d.ProgramDir + "Anwender/";
    d.AllUsersDir = d.ProgramDir + "Anwender/";
    d.UserDocumentsDir = d.ProgramDir + "Anwender/";
    d.LaengsModuleDir = d.ModulesDir + "Laengs/";
    d.LoggerModuleDir = d.ModulesDir + "Logger/";
    d.GlobalTemplateDir = d.ProjectsRootDir + "SYSTEM/Schablone/";
    d.LocalTemplateDir = d.ProjectDir + "Schablone/";
    d.GlobalSchemaDir = d.ProjectsRootDir + "SYSTEM/Schema/";
    d.LocalSchemaDir = d.ProjectDir + "Schema/";
    d.BitmapDir = d.GisModuleDir + "bmp/";
}

void ComputeProjectDirectories(const QString& projectName, const QString& userName)
{
    Directories& d = Dirs();
    d.ProjectDir = d.ProjectsRootDir + projectName + "/";
    d.ProjectPlanDir = d.ProjectDir + "Plan/";
    d.UserDir = d.ProjectDir + "Anwender/" + userName + "/";
    d.UserDocumentsDir = d.UserDir + "Dokumente/";
    d.LocalTemplateDir = d.ProjectDir + "Schablone/";
    d.LocalSchemaDir = d.ProjectDir + "Schema/";
}
