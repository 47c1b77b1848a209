#pragma once

#include "db/Database.h"
#include "db/TQuery.h"

#include <QStringList>
#include <QTemporaryDir>

// A database of its own for one benchmark, in a temporary folder, connected
// as "DB" and built by the given statements.
class BenchDatabase {
public:
    explicit BenchDatabase(const QStringList& statements)
    {
        const QString file = m_dir.path() + QStringLiteral("/bench.fdb");
        Database::CreateDatabase(file);
        Database::instance().Connect(QStringLiteral("DB"), file);
        TQuery q;
        for (const QString& statement : statements) {
            q.SetSqlText(statement);
            q.ExecSQL();
        }
    }
    ~BenchDatabase() { Database::instance().DisconnectAll(); }
    BenchDatabase(const BenchDatabase&) = delete;
    BenchDatabase& operator=(const BenchDatabase&) = delete;

private:
    QTemporaryDir m_dir;
};
