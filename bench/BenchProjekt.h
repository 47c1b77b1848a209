#pragma once

#include "base/Directories.h"
#include "db/DDictPRJ.h"
#include "db/DMDBDatadict.h"
#include "db/Database.h"
#include "db/DatadictSource.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// A project database with the installation's structure and default lists
// (the benchmark is built with ROHRWELT3_DATADICT_SOURCE), built once into
// a template; every run works on a fresh copy connected as "DB".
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
        Database::instance().DisconnectAll();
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
    // A file in the benchmark's folder.
    QString Datei(const QString& name) const { return m_dir.path() + QLatin1Char('/') + name; }

private:
    QTemporaryDir m_dir;
    QString m_template;
};

// The one project of a benchmark program, built at its first use.
template <class P = BenchProjekt>
P& EinProjekt()
{
    static P projekt;
    return projekt;
}

// Runs the body once per iteration, each time on a fresh copy of the
// project made outside the measured time.
template <class P, class F>
void AufFrischerKopie(benchmark::State& state, P& projekt, F body)
{
    for (auto _ : state) {
        state.PauseTiming();
        projekt.Fresh();
        state.ResumeTiming();
        body();
    }
}
