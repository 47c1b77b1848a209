#pragma once

#include "base/Directories.h"
#include "db/DDictPRJ.h"
#include "db/DMDBDatadict.h"
#include "db/Database.h"
#include "db/DatadictSource.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

// A project database with the installation's structure and default lists
// (dictionary source ROHRWELT3_DATADICT_SOURCE), built once per benchmark
// program in a temporary folder; Fresh connects a new copy as "DB" for
// every run. Files a benchmark generates go into Folder().
class BenchProject {
public:
    BenchProject()
    {
        const QString source = QStringLiteral(ROHRWELT3_DATADICT_SOURCE);
        Dirs().DatadictDir = Folder();
        for (const QString& name : {QStringLiteral("Standardlisten.txt"), QStringLiteral("Kurzelliste.txt")})
            QFile::copy(QFileInfo(source).absolutePath() + QLatin1Char('/') + name, Dirs().DatadictDir + name);
        BuildDatadictDatabase(source, DatadictDatabaseFile());
        DMDatadict().OpenDatadict();
        m_template = Folder() + QStringLiteral("vorlage.fdb");
        Database::CreateDatabase(m_template);
        UpdateProjectStructure(m_template);
        Database::instance().DisconnectAll();
    }
    void Fresh()
    {
        Database::instance().Disconnect(QStringLiteral("DB"));
        const QString file = Folder() + QStringLiteral("projekt.fdb");
        QFile::remove(file);
        QFile::copy(m_template, file);
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        Database::instance().Connect(QStringLiteral("DB"), file);
    }
    QString Folder() const { return m_dir.path() + QLatin1Char('/'); }

private:
    QTemporaryDir m_dir;
    QString m_template;
};

// The one project of the benchmark program.
inline BenchProject& TheProject()
{
    static BenchProject project;
    return project;
}
