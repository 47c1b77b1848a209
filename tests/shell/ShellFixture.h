#pragma once

#include "ScriptedMessages.h"
#include "TestDirs.h"
#include "app/DMDBAnwender.h"
#include "app/Directories.h"
#include "app/IniFile.h"
#include "app/LoginState.h"
#include "app/SettingsFiles.h"
#include "app/StartPgm.h"
#include "app/Formatting.h"
#include "db/DMDBDatadict.h"
#include "db/DatadictSource.h"
#include "db/Database.h"
#include "db/TQuery.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

// A fresh installation folder per test: the installation files of data/
// copied in, then the start steps that need no window (which generate the
// system database with the user "gast" and the demo project).
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString source = QStringLiteral(ROHRWELT3_DATA);
        QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString target = dir.path() + QDir(source).relativeFilePath(file);
            QDir().mkpath(QFileInfo(target).absolutePath());
            QFile::copy(file, target);
        }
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
