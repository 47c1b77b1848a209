#include "cli/CliProjekt.h"

#include "base/AppError.h"
#include "base/Directories.h"
#include "base/Formatting.h"
#include "db/DDictPRJ.h"
#include "db/DMDBDatadict.h"
#include "db/Database.h"
#include "shell/Projekte.h"
#include "shell/StartPgm.h"

#include <QFileInfo>

void ConnectProject(const QString& name)
{
    QString database = name;
    if (!database.contains(QLatin1Char('/')) || !DMDatadict().IsOpen()) {
        PrepareStart(DefaultProgramDir());
        if (!database.contains(QLatin1Char('/')))
            database = ProjectDatabaseOf(name);
    }
    QString server, path;
    SplitServerName(database, server, path);
    if (server.isEmpty() && !QFileInfo::exists(path))
        throw AppError(QStringLiteral("Daten nicht gefunden:") + database);
    if (!DMDatadict().IsOpen() && !DMDatadict().OpenDatadict())
        throw AppError(QStringLiteral("Das Datadictionary kann nicht geöffnet werden."));
    Database::instance().Connect(ConnectionDB, database);
    const double project = DMDatadict().GetDBStruVersion();
    const double dictionary = DMDatadict().GetDDictStruVersion();
    if (!VersionLower(project, dictionary))
        return;
    CheckStructure(database);
    if (VersionLower(DMDatadict().GetDBStruVersion(), dictionary)) {
        Database::instance().DisconnectAll();
        throw AppError(QStringLiteral("Die Datenbank des Projekts hat die Strukturversion %1, das Datadictionary %2: "
                                      "das Projekt muß erst upgedatet werden (mit --yes).")
                           .arg(FloatToText(project), FloatToText(dictionary)));
    }
}

ProjectScope::ProjectScope(const QString& name) : m_datadictWarOffen(DMDatadict().IsOpen()) { ConnectProject(name); }

ProjectScope::~ProjectScope()
{
    if (!m_datadictWarOffen)
        DMDatadict().CloseDatadict();
    Database::instance().DisconnectAll();
}
