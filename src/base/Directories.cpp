#include "base/Directories.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

Directories& Dirs()
{
    static Directories dirs;
    return dirs;
}

void SplitServerName(const QString& name, QString& server, QString& path)
{
    // host names, IPv4 addresses and an optional port or service name
    static const QRegularExpression serverPrefix(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9_.-]+(/[A-Za-z0-9_-]+)?:"));
    const QRegularExpressionMatch match = serverPrefix.match(name);
    if (match.hasMatch()) {
        server = match.captured(0);
        path = name.mid(server.size());
    } else {
        server.clear();
        path = name;
    }
}

bool IsServerName(const QString& name)
{
    QString server, path;
    SplitServerName(name, server, path);
    return !server.isEmpty();
}

QString AsDirectory(const QString& path)
{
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
    QString rootPath;
    SplitServerName(dataRoot.trimmed(), d.DatabaseServer, rootPath);
    d.ProjectsRootDir = (rootPath.isEmpty() ? d.ProgramDir : AsDirectory(rootPath)) + "Projekte/";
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
