#include "cli/CliProjekt.h"

#include "base/AppError.h"
#include "base/Directories.h"
#include "db/DMDBDatadict.h"
#include "db/Database.h"
#include "shell/Projekte.h"
#include "shell/StartPgm.h"

#include <QFileInfo>

ProjectScope::ProjectScope(const QString& name, bool dictionary)
{
    PrepareStart(DefaultProgramDir());
    const QString database = name.contains(QLatin1Char('/')) ? name : ProjectDatabaseOf(name);
    QString server, path;
    SplitServerName(database, server, path);
    if (!QFileInfo::exists(path))
        throw AppError(QStringLiteral("Daten nicht gefunden:") + database);
    Database::instance().Connect(ConnectionDB, database);
    if (dictionary && !DMDatadict().OpenDatadict())
        throw AppError(QStringLiteral("Das Datadictionary kann nicht geöffnet werden."));
}

ProjectScope::~ProjectScope()
{
    DMDatadict().CloseDatadict();
    Database::instance().DisconnectAll();
}
