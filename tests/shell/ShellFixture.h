#pragma once

#include "ScriptedMessages.h"
#include "TestDirs.h"
#include "shell/DMDBAnwender.h"
#include "base/Directories.h"
#include "base/IniFile.h"
#include "base/LoginState.h"
#include "base/SettingsFiles.h"
#include "shell/LoginCheck.h"
#include "shell/StartPgm.h"
#include "shell/haupt_Util.h"
#include "base/Formatting.h"
#include "db/DMDBDatadict.h"
#include "db/DatadictSource.h"
#include "db/Database.h"
#include "db/TQuery.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLockFile>

#include <gtest/gtest.h>

#include <algorithm>

// Copies the files below one folder into another, keeping their relative paths.
inline void CopyFolder(const QString& source, const QString& target)
{
    QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString copy = target + QDir(source).relativeFilePath(file);
        QDir().mkpath(QFileInfo(copy).absolutePath());
        QFile::copy(file, copy);
    }
}

// The files below the folder that builds under a temporary name left
// behind (see ReplacementFile), relative to it.
inline QStringList BuildLeftovers(const QString& folder)
{
    QStringList found;
    for (QDirIterator it(folder, {QStringLiteral("*.neu"), QStringLiteral("*.neu-*")}, QDir::Files | QDir::Hidden,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        found << QDir(folder).relativeFilePath(it.next());
    return found;
}

// A fresh installation as the first start leaves it: the installation files
// of data/ and the databases generated from them (the system database with
// the user "gast" and the demo project, whose database gets the dictionary's
// structure and the demo network). Generating takes seconds, far more when
// the disks are busy, so it runs once per state of the test program and of
// data/, into a folder beside the test program; every test copies that
// folder. Test programs run one process per test, in parallel too: a lock
// file lets one of them build while the others wait.
inline QString InstallationTemplate()
{
    static QString folder;
    if (!folder.isEmpty())
        return folder;
    const QString source = QStringLiteral(ROHRWELT3_DATA);
    const QFileInfo program(QCoreApplication::applicationFilePath());
    qint64 newest = program.lastModified().toMSecsSinceEpoch();
    for (QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        it.next();
        newest = std::max(newest, it.fileInfo().lastModified().toMSecsSinceEpoch());
    }
    const QByteArray stand = QByteArray::number(program.size()) + ' ' + QByteArray::number(newest);
    const QString base = program.absolutePath() + QLatin1Char('/') + program.completeBaseName() +
                         QStringLiteral("-installation");
    QLockFile lock(base + QStringLiteral(".lock"));
    lock.setStaleLockTime(0); // only the end of the building process frees it
    lock.lock();
    const QString built = base + QStringLiteral("/.stand");
    QFile standFile(built);
    if (!standFile.open(QIODevice::ReadOnly) || standFile.readAll() != stand) {
        standFile.close();
        QDir(base).removeRecursively();
        const QString target = base + QLatin1Char('/');
        CopyFolder(source + QLatin1Char('/'), target);
        PrepareStart(target);
        Database::instance().DisconnectAll();
        QFile out(built);
        if (out.open(QIODevice::WriteOnly))
            out.write(stand);
    }
    folder = base + QLatin1Char('/');
    return folder;
}

// The login as the dialog does it with name, password and project given.
inline LoginDialogRunner LoginAs(const QString& name, const QString& password, const QString& project)
{
    return [=] {
        TLoginCheck check(TLoginCheck::ChooseProject);
        if (!check.CheckUser(name, password))
            return false;
        for (int i = 0; i < check.projects().size(); ++i) {
            if (check.projects()[i].name == project)
                check.setCurrentProject(i);
        }
        return check.Confirm(name, password);
    };
}


// A fresh installation folder per test, copied from the installation
// template, then the start steps that need no window.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CopyFolder(InstallationTemplate(), dir.path());
        PrepareStart(dir.path());
    }
    void TearDown() override { Database::instance().DisconnectAll(); }

    // Runs a statement on the system database.
    void SystemSql(const QString& sql)
    {
        Database::instance().Connect(QStringLiteral("SYSTEST"), TDMAnwender::SystemDatabaseFile());
        TQuery q(QStringLiteral("SYSTEST"));
        q.SetSqlText(sql);
        q.ExecSQL();
        Database::instance().Disconnect(QStringLiteral("SYSTEST"));
    }

    // The structure version of the installed dictionary as the log writes it.
    static QString InstalledVersionText() { return FloatToText(ReadDatadictSourceVersion(DatadictSourceFile())); }

    TestDir dir;
};
