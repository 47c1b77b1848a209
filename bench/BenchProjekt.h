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
// (the dictionary source is ROHRWELT3_DATADICT_SOURCE of the benchmark),
// built once; Fresh connects a new copy as "DB" for each run.
class BenchProjekt {
public:
    BenchProjekt()
    {
        const QString source = QStringLiteral(ROHRWELT3_DATADICT_SOURCE);
        Dirs().DatadictDir = m_dir.path() + QLatin1Char('/');
        for (const QString& name : {QStringLiteral("Standardlisten.txt"), QStringLiteral("Kurzelliste.txt")})
            QFile::copy(QFileInfo(source).absolutePath() + QLatin1Char('/') + name, Dirs().DatadictDir + name);
        BuildDatadictDatabase(source, DatadictDatabaseFile());
        DMDatadict().OpenDatadict();
        m_template = m_dir.path() + QStringLiteral("/vorlage.fdb");
        Database::CreateDatabase(m_template);
        UpdateProjectStructure(m_template);
    }
    void Fresh()
    {
        Database::instance().Disconnect(QStringLiteral("DB"));
        const QString file = m_dir.path() + QStringLiteral("/projekt.fdb");
        QFile::remove(file);
        QFile::copy(m_template, file);
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        Database::instance().Connect(QStringLiteral("DB"), file);
    }
    // The benchmark's folder, for its input files.
    QString Datei(const QString& name) const { return m_dir.path() + QLatin1Char('/') + name; }

private:
    QTemporaryDir m_dir;
    QString m_template;
};
