/*
 * Implements the user data module on the system database. A single shared instance, reached
 * through DMAnwender, opens and closes the connection ConnectionAnwender to the system database
 * file. Every query method builds its own TQuery on that connection, so each one relies on Connect
 * having been called first. Users are read with their passwords still scrambled. Project rows are
 * matched by their name, trimmed and in upper case.
 */
#include "shell/DMDBAnwender.h"

#include "base/AppError.h"
#include "base/Directories.h"
#include "base/FileLookup.h"
#include "base/LoginState.h"
#include "db/Database.h"
#include "db/SqlFunctions.h"
#include "db/TQuery.h"

TDMAnwender& DMAnwender()
{
    // A function-local static, created on the first call and shared by every caller. The class has
    // no data members: the connection itself is kept by Database under its name.
    static TDMAnwender module;
    return module;
}

QString TDMAnwender::SystemDatabaseFile()
{
    // Resolved on every call rather than cached, so a file whose letter case differs on disk is
    // still found.
    return ResolveFileName(Dirs().SystemDir + QStringLiteral("kanal_sys.gdb"));
}

void TDMAnwender::Connect()
{
    Database::instance().Connect(ConnectionAnwender, SystemDatabaseFile());
}

void TDMAnwender::Disconnect() { Database::instance().Disconnect(ConnectionAnwender); }

bool TDMAnwender::Connected() const { return Database::instance().IsConnected(ConnectionAnwender); }

std::optional<AnwenderRow> TDMAnwender::FindUser(const QString& name, const QString& password)
{
    TQuery q(ConnectionAnwender);
    q.SetSqlText(QStringLiteral("SELECT ID, NAME, PASSWORT, GRUPPE FROM Anwender"));
    q.Open();
    const QString wantedName = name.toUpper();
    const QString wantedPassword = password.toUpper();
    // The whole table is scanned in storage order and names are compared in upper case in C++. If
    // two rows differ only in case, the first one whose password also matches wins.
    for (q.First(); !q.Eof(); q.Next()) {
        if (q.FieldByName(QStringLiteral("NAME")).AsString().toUpper() != wantedName)
            continue;
        // The stored password is unscrambled before it is compared without
        // regard to case, so that every password written reads back.
        const QString stored = Scramble(q.FieldByName(QStringLiteral("PASSWORT")).AsString());
        if (stored.toUpper() != wantedPassword)
            continue;
        AnwenderRow row;
        row.id = int(q.FieldByName(QStringLiteral("ID")).AsInteger());
        row.name = q.FieldByName(QStringLiteral("NAME")).AsString();
        // The returned row carries the password as stored, still scrambled, not the password that
        // was typed.
        row.passwort = q.FieldByName(QStringLiteral("PASSWORT")).AsString();
        row.gruppe = int(q.FieldByName(QStringLiteral("GRUPPE")).AsInteger());
        return row;
    }
    return std::nullopt;
}

QList<ProjektRow> TDMAnwender::VisibleProjects(bool byName)
{
    TQuery q(ConnectionAnwender);
    // Only rows with SICHTBAR 'T' are read, which is why sichtbar is set to true below without
    // reading the column. Without byName, the rows come in whatever order the database returns
    // them.
    q.SetSqlText(QStringLiteral("SELECT ID, NAME, PFAD, SICHTBAR FROM PROJEKTE WHERE SICHTBAR = 'T'") +
                 (byName ? QStringLiteral(" ORDER BY NAME") : QString()));
    q.Open();
    QList<ProjektRow> rows;
    for (q.First(); !q.Eof(); q.Next()) {
        ProjektRow row;
        row.id = int(q.FieldByName(QStringLiteral("ID")).AsInteger());
        row.name = q.FieldByName(QStringLiteral("NAME")).AsString();
        row.pfad = q.FieldByName(QStringLiteral("PFAD")).AsString();
        row.sichtbar = true;
        rows << row;
    }
    return rows;
}

bool TDMAnwender::ProjectExists(const QString& name)
{
    TQuery q(ConnectionAnwender);
    // Both sides are upper-cased in SQL and the name is trimmed first, so " alpha " matches a
    // stored "ALPHA". Hidden projects count as well.
    q.SetSqlText(QStringLiteral("SELECT ID FROM PROJEKTE WHERE UPPER(NAME) = UPPER(?)"));
    q.SetParams({QVariant(name.trimmed())});
    q.Open();
    return !q.IsEmpty();
}

int TDMAnwender::AddProject(const QString& name)
{
    // The ID is taken from GetNewId before the insert. PFAD is built from DatabaseServer,
    // ProjectsRootDir and the name as given, so the name "P1" ends the path in "P1/".
    const int id = GetNewId(QStringLiteral("PROJEKTE"), ConnectionAnwender);
    TQuery q(ConnectionAnwender);
    q.SetSqlText(QStringLiteral("INSERT INTO PROJEKTE (ID, NAME, PFAD, SICHTBAR) VALUES (?, ?, ?, 'T')"));
    q.SetParams({QVariant(id), QVariant(name), QVariant(Dirs().DatabaseServer + Dirs().ProjectsRootDir + name + QLatin1Char('/'))});
    q.ExecSQL();
    return id;
}

void TDMAnwender::RemoveProject(const QString& name)
{
    TQuery q(ConnectionAnwender);
    // Deletes every matching row, unlike SetProjectVisible, which changes only the first one.
    q.SetSqlText(QStringLiteral("DELETE FROM PROJEKTE WHERE UPPER(NAME) = UPPER(?)"));
    q.SetParams({QVariant(name.trimmed())});
    q.ExecSQL();
}

namespace {

// The first row of that name in storage order; nullopt when there is none.
std::optional<ProjektRow> FirstProjectRow(const QString& name)
{
    TQuery q(ConnectionAnwender);
    q.SetSqlText(QStringLiteral("SELECT ID, NAME, SICHTBAR FROM PROJEKTE WHERE UPPER(NAME) = UPPER(?)"));
    q.SetParams({QVariant(name.trimmed())});
    q.Open();
    // Only the first row of the result is read; other rows with the same name are ignored.
    if (q.IsEmpty())
        return std::nullopt;
    ProjektRow row;
    row.id = int(q.FieldByName(QStringLiteral("ID")).AsInteger());
    row.name = q.FieldByName(QStringLiteral("NAME")).AsString();
    // The value is trimmed before the comparison, so a padded 'T' still counts as visible. Any
    // other value reads as hidden.
    row.sichtbar = q.FieldByName(QStringLiteral("SICHTBAR")).AsString().trimmed() == QLatin1String("T");
    return row;
}

} // namespace

bool TDMAnwender::IsVisibleProject(const QString& name)
{
    TQuery q(ConnectionAnwender);
    q.SetSqlText(QStringLiteral("SELECT ID FROM PROJEKTE WHERE UPPER(NAME) = UPPER(?) AND SICHTBAR = 'T'"));
    q.SetParams({QVariant(name.trimmed())});
    q.Open();
    return !q.IsEmpty();
}

bool TDMAnwender::ProjectRowExists(const QString& name) { return FirstProjectRow(name).has_value(); }

bool TDMAnwender::SetProjectVisible(const QString& name, bool visible)
{
    try {
        // The row is looked up first so that the update can use its ID. If two rows share one
        // name, only the first one changes.
        const std::optional<ProjektRow> row = FirstProjectRow(name);
        if (!row)
            return false;
        TQuery q(ConnectionAnwender);
        q.SetSqlText(QStringLiteral("UPDATE PROJEKTE SET SICHTBAR = ? WHERE ID = ?"));
        q.SetParams({QVariant(visible ? QStringLiteral("T") : QStringLiteral("F")), QVariant(row->id)});
        q.ExecSQL();
        return true;
    } catch (const AppError&) {
        return false;
    }
}

void TDMAnwender::RenameProjectRow(int id, const QString& name)
{
    TQuery q(ConnectionAnwender);
    q.SetSqlText(QStringLiteral("UPDATE PROJEKTE SET NAME = ? WHERE ID = ?"));
    q.SetParams({QVariant(name), QVariant(id)});
    q.ExecSQL();
}

QList<AnwenderRow> TDMAnwender::Users()
{
    TQuery q(ConnectionAnwender);
    // The same columns as FindUser, and the passwords stay scrambled here too.
    q.SetSqlText(QStringLiteral("SELECT ID, NAME, PASSWORT, GRUPPE FROM Anwender"));
    q.Open();
    QList<AnwenderRow> rows;
    for (q.First(); !q.Eof(); q.Next()) {
        AnwenderRow row;
        row.id = int(q.FieldByName(QStringLiteral("ID")).AsInteger());
        row.name = q.FieldByName(QStringLiteral("NAME")).AsString();
        row.passwort = q.FieldByName(QStringLiteral("PASSWORT")).AsString();
        row.gruppe = int(q.FieldByName(QStringLiteral("GRUPPE")).AsInteger());
        rows << row;
    }
    return rows;
}

int TDMAnwender::AddUser(const AnwenderRow& row)
{
    // The ID is taken before the insert. SaveUser stores it back into its row.
    const int id = GetNewId(QStringLiteral("Anwender"), ConnectionAnwender);
    TQuery q(ConnectionAnwender);
    q.SetSqlText(QStringLiteral("INSERT INTO Anwender (ID, NAME, PASSWORT, GRUPPE) VALUES (?, ?, ?, ?)"));
    q.SetParams({QVariant(id), QVariant(row.name), QVariant(row.passwort), QVariant(row.gruppe)});
    q.ExecSQL();
    return id;
}

void TDMAnwender::UpdateUser(const AnwenderRow& row)
{
    TQuery q(ConnectionAnwender);
    // The row is found only by its ID, so an ID that does not exist updates no row.
    q.SetSqlText(QStringLiteral("UPDATE Anwender SET NAME = ?, PASSWORT = ?, GRUPPE = ? WHERE ID = ?"));
    q.SetParams({QVariant(row.name), QVariant(row.passwort), QVariant(row.gruppe), QVariant(row.id)});
    q.ExecSQL();
}

void TDMAnwender::DeleteUser(int id)
{
    TQuery q(ConnectionAnwender);
    q.SetSqlText(QStringLiteral("DELETE FROM Anwender WHERE ID = ?"));
    q.SetParams({QVariant(id)});
    q.ExecSQL();
}
