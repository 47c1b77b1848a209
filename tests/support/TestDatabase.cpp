#include "TestDatabase.h"

#include "base/AppError.h"
#include "db/Database.h"
#include "db/TQuery.h"

#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace {

// One template per distinct set of statements, for the whole test binary.
QString TemplateFor(const QStringList& statements)
{
    static std::map<QStringList, QString> templates;
    static QTemporaryDir folder;
    const auto it = templates.find(statements);
    if (it != templates.end())
        return it->second;
    const QString file = folder.path() + QStringLiteral("/template%1.fdb").arg(templates.size());
    Database::CreateDatabase(file);
    Database::instance().Connect(QStringLiteral("TEMPLATE"), file);
    TQuery query(QStringLiteral("TEMPLATE"));
    for (const QString& statement : statements) {
        query.SetSqlText(statement);
        query.ExecSQL();
    }
    Database::instance().Disconnect(QStringLiteral("TEMPLATE"));
    templates[statements] = file;
    return file;
}

} // namespace

TestDatabase::TestDatabase(const QStringList& setupStatements, const QString& connection)
{
    m_file = m_dir.file(QStringLiteral("Kanal.gdb"));
    if (!QFile::copy(TemplateFor(setupStatements), m_file))
        throw AppError(QStringLiteral("Testdatenbank nicht kopierbar: ") + m_file);
    QFile::setPermissions(m_file, QFile::ReadOwner | QFile::WriteOwner);
    Database::instance().Connect(connection, m_file);
}

TestDatabase::~TestDatabase() { Database::instance().DisconnectAll(); }

QStringList FirstColumnValues(const QString& sql, const QString& connection)
{
    TQuery q(connection);
    q.SetSqlText(sql);
    q.Open();
    QStringList values;
    for (q.First(); !q.Eof(); q.Next())
        values << q.Fields(0).AsString().trimmed();
    return values;
}

QStringList RowValues(const QString& sql, const QString& connection)
{
    TQuery q(connection);
    q.SetSqlText(sql);
    q.Open();
    QStringList rows;
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList values;
        for (int i = 0; i < q.FieldCount(); ++i)
            values << (q.Fields(i).IsNull() ? QStringLiteral("NULL") : q.Fields(i).AsString());
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}
