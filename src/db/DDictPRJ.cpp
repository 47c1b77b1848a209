#include "db/DDictPRJ.h"

#include "base/AppError.h"
#include "base/Formatting.h"
#include "base/Messages.h"
#include "db/BatchTransaction.h"
#include "db/Connection.h"
#include "db/DMDBDatadict.h"
#include "db/Database.h"
#include "db/SqlFunctions.h"
#include "db/StandardListen.h"
#include "db/TQuery.h"

#include <QRegularExpression>

#include <map>

namespace {

const QString UpdateConnection = QStringLiteral("DDictUpdatePrj");

void ShowAndLog(const QString& text)
{
    ShowInfo(text);
    LogAdd(text);
}

// Runs one statement on the update connection; raises AppError with the
// engine's message.
void Execute(const QString& sql)
{
    // A structure change must not meet statements of this connection that
    // are still prepared on the same table.
    Database::instance().connection(UpdateConnection).forgetPreparedStatements();
    TQuery q(UpdateConnection);
    q.SetSqlText(sql);
    q.ExecSQL();
}

QString Upper(const QString& text) { return text.trimmed().toUpper(); }

// Column type when a table is created, by type letter.
QString CreateType(const QString& letter)
{
    static const std::map<QString, QString> types{
        {"C", "VARCHAR"}, {"S", "SMALLINT"}, {"I", "INTEGER"}, {"L", "VARCHAR"}, {"F", "DOUBLE PRECISION"},
        {"N", "DOUBLE PRECISION"}, {"D", "DATE"}, {"@", "DATE"}, {"B", "BLOB"}};
    const auto it = types.find(letter);
    return it == types.end() ? QString() : it->second;
}

// The name of an existing column's type, by type code.
QString ExistingTypeName(int code)
{
    switch (code) {
    case 1: return QStringLiteral("varchar");
    case 2: return QStringLiteral("smallint");
    case 3: return QStringLiteral("integer");
    case 6: return QStringLiteral("double precision");
    case 9: return QStringLiteral("date");
    case 11: return QStringLiteral("datetime");
    case 15: return QStringLiteral("blob");
    default: return QStringLiteral("unbekannt");
    }
}

// A text as string literal in double quotes (SQL dialect 1).
QString Quoted(const QString& text)
{
    QString inner = text;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

// The length of a field as the column size it needs: Lange for "C", 1 for
// "L", 0 for the other letters.
int LengthNumber(const DDictField& f)
{
    const QString letter = Upper(f.typ);
    if (letter == QLatin1String("L"))
        return 1;
    return letter == QLatin1String("C") ? f.lange : 0;
}

// The column of a new table: name, type, length and default. Text and
// logical fields always get a default, the empty string when the dictionary
// gives none, so that rows inserted with a partial column list hold "" there.
QString ColumnDefinition(const DDictField& f)
{
    const QString letter = Upper(f.typ);
    QString column = f.name.trimmed() + QLatin1Char(' ') + CreateType(letter);
    const int length = LengthNumber(f);
    if (length > 0)
        column += QLatin1Char('(') + QString::number(length) + QLatin1Char(')');
    if (letter == QLatin1String("C") || letter == QLatin1String("L"))
        column += QStringLiteral(" DEFAULT ") + Quoted(f.defaultValue);
    else if (!f.defaultValue.trimmed().isEmpty() && letter != QLatin1String("D") && letter != QLatin1String("@") &&
             letter != QLatin1String("B"))
        column += QStringLiteral(" DEFAULT ") + f.defaultValue.trimmed();
    return column;
}

const DbColumn* FindColumn(const std::vector<DbColumn>& columns, const QString& name)
{
    for (const DbColumn& c : columns) {
        if (c.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

// Rebuilds a column with a new length through a copy column N + "T". Each
// failing statement is shown. The statements after a failure that would
// lose the values do not run: when the copy cannot be filled (values longer
// than the new length) the copy is dropped again and the column keeps its
// values and length; when the column cannot be filled back, the values stay
// in the copy. False when the rebuild did not complete.
bool RebuildColumn(const QString& table, const QString& name, const QString& type, const QString& lengthPart)
{
    // The server refuses to drop a column that an index uses. Such indexes
    // are dropped first; the index steps of this pass create them again.
    const QRegularExpression word(QStringLiteral("\\b") + QRegularExpression::escape(name) + QStringLiteral("\\b"),
                                  QRegularExpression::CaseInsensitiveOption);
    for (const DbIndex& index : ReadTableIndexes(UpdateConnection, table)) {
        if (index.constraint || !QString(index.fields + QLatin1Char(' ') + index.expression).contains(word))
            continue;
        try {
            Execute(QStringLiteral("DROP INDEX ") + index.name);
            LogAdd(QStringLiteral("Index gelöscht: ") + index.name);
        } catch (const AppError&) {
            // The copy statements below show what still stands in the way.
        }
    }
    const QString copy = name + QStringLiteral("T");
    const QString statements[6] = {
        QStringLiteral("alter table ") + table + QStringLiteral(" add ") + copy + QLatin1Char(' ') + type +
            QLatin1Char(' ') + lengthPart,
        QStringLiteral("update ") + table + QStringLiteral(" set ") + copy + QLatin1Char('=') + name,
        QStringLiteral("alter table ") + table + QStringLiteral(" drop ") + name,
        QStringLiteral("alter table ") + table + QStringLiteral(" add ") + name + QLatin1Char(' ') + type +
            QLatin1Char(' ') + lengthPart,
        QStringLiteral("update ") + table + QStringLiteral(" set ") + name + QLatin1Char('=') + copy,
        QStringLiteral("alter table ") + table + QStringLiteral(" drop ") + copy,
    };
    for (int i = 0; i < 6; ++i) {
        Database::instance().connection(UpdateConnection).forgetPreparedStatements();
        if (TryExecSql(UpdateConnection, statements[i], nullptr, true))
            continue;
        if (i == 1 || i == 2)
            TryExecSql(UpdateConnection, statements[5], nullptr, true);
        if (i == 3 || i == 4)
            LogAdd(QStringLiteral("Die Werte des Feldes %1 stehen im Feld %2.").arg(name, copy));
        LogAdd(QStringLiteral("Feldupdate abgebrochen: Name:") + name);
        return false;
    }
    return true;
}

// Adds missing fields and rebuilds fields whose length changed; type
// changes are only reported. False when a difference remains.
bool UpdateFields(const DDictTable& t, const std::vector<DbColumn>& columns)
{
    bool resolved = true;
    const QString table = t.name.trimmed();
    for (const DDictField& f : t.fields) {
        const QString name = f.name.trimmed();
        const QString letter = Upper(f.typ);
        if (!IsDDictTypeLetter(letter)) {
            resolved = false; // shown when the table's fields were checked
            continue;
        }
        try {
            const int length = LengthNumber(f);
            QString type;
            QString lengthPart;
            if (letter == QLatin1String("C")) {
                type = QStringLiteral("varchar");
                lengthPart = QStringLiteral(" (") + QString::number(length) + QLatin1Char(')');
            } else if (letter == QLatin1String("L")) {
                type = QStringLiteral("varchar");
                lengthPart = QStringLiteral(" (1) ");
            } else {
                type = CreateType(letter).toLower();
                lengthPart = QStringLiteral(" ");
            }
            QString defaultClause;
            if (!f.defaultValue.isEmpty()) {
                defaultClause = QStringLiteral(" DEFAULT ") + (letter == QLatin1String("C") || letter == QLatin1String("L")
                                                                   ? Quoted(f.defaultValue)
                                                                   : f.defaultValue);
            }
            const DbColumn* column = FindColumn(columns, name);
            if (column) {
                const bool logicalOnText = letter == QLatin1String("L") && column->typeCode == 1 && column->size == 1;
                if (column->typeCode != DDictTypeCode(letter) && !logicalOnText) {
                    LogAdd(QStringLiteral("Feldtyp hat sich geändert: Feld: ") + name + QStringLiteral(" Typ: ") + letter +
                           QStringLiteral(" -> ") + ExistingTypeName(column->typeCode));
                    resolved = false;
                } else if (column->typeCode == 1 && column->size != length) {
                    // Only text columns have a length to compare; a type
                    // change is never carried out through a rebuild.
                    LogAdd(QStringLiteral("Feldupdate: Name:") + name + QStringLiteral(" Typ: ") + letter);
                    if (!RebuildColumn(table, name, type, lengthPart))
                        resolved = false;
                }
            } else {
                LogAdd(QStringLiteral("Feldneu: Name:") + name + QStringLiteral(" Typ: ") + letter);
                Execute(QStringLiteral("alter table ") + table + QStringLiteral(" add ") + name + QLatin1Char(' ') + type +
                        QLatin1Char(' ') + lengthPart + QLatin1Char(' ') + defaultClause);
            }
        } catch (const AppError& e) {
            LogAdd(QStringLiteral("Fehler ") + e.message());
            resolved = false;
        }
    }
    return resolved;
}

void UpdateTables(const std::vector<DDictTable>& tables)
{
    for (const DDictTable& t : tables) {
        const QString table = t.name.trimmed();
        QStringList columns;
        for (const DDictField& f : t.fields) {
            // A field with an unknown letter has no column definition; the
            // table is created without it.
            if (!IsDDictTypeLetter(f.typ))
                ShowInfo(QStringLiteral("Fehler im DDIct: falscher Typ: ") + f.typ);
            else
                columns << ColumnDefinition(f);
        }
        try {
            const std::vector<DbColumn> existing = ReadTableColumns(UpdateConnection, table);
            if (!existing.empty()) {
                // Firebird has no exclusive opening of a table; nothing else
                // uses the project while it is upgraded.
                LogAdd(QStringLiteral("bearbeite Tabelle :") + table);
                if (!UpdateFields(t, existing))
                    LogAdd(QStringLiteral("Tabelle kann nicht upgedatet werden:") + table);
            } else {
                LogAdd(QStringLiteral("neue Tabelle:") + table);
                Execute(QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
                        QLatin1Char(')'));
            }
        } catch (const AppError& e) {
            ShowAndLog(QStringLiteral("Fehler beim Aktualisieren der Tabellenstruktur: ") + e.message());
        }
    }
}

void DropIndexes(const std::vector<DDictTable>& tables)
{
    for (const DDictTable& t : tables) {
        try {
            for (const DbIndex& index : ReadTableIndexes(UpdateConnection, t.name.trimmed())) {
                // Indexes of constraints cannot be dropped and stay.
                if (index.constraint)
                    continue;
                try {
                    Execute(QStringLiteral("DROP INDEX ") + index.name);
                    LogAdd(QStringLiteral("Index gelöscht: ") + index.name);
                } catch (const AppError&) {
                    // Without a message, as for the indexes of constraints.
                }
            }
        } catch (const AppError& e) {
            ShowAndLog(QStringLiteral("Fehler beim Löschen der Indexe: ") + e.message());
        }
    }
}

// The statement of a dictionary index. Firebird has no case-insensitive
// option on a plain index: a case-insensitive index over one text column
// becomes an expression index on UPPER(column), which serves the program's
// comparisons "UPPER(column) = ..." and makes a unique index unique without
// regard to case; over several columns or a non-text column the index is a
// plain one.
QString IndexStatement(const QString& table, const DDictIndex& x, const std::vector<DbColumn>& columns)
{
    QString sql = QStringLiteral("CREATE ");
    if (x.unique)
        sql += QStringLiteral("UNIQUE ");
    sql += x.ascend ? QStringLiteral("ASCENDING ") : QStringLiteral("DESCENDING ");
    sql += QStringLiteral("INDEX ") + x.name.trimmed() + QStringLiteral(" ON ") + table;
    const QString felder = x.felder.trimmed();
    const DbColumn* single = felder.contains(QLatin1Char(',')) ? nullptr : FindColumn(columns, felder);
    if (!x.caseSensitive && single && single->typeCode == 1)
        return sql + QStringLiteral(" COMPUTED BY (UPPER(") + single->name + QStringLiteral("))");
    return sql + QStringLiteral(" (") + felder + QLatin1Char(')');
}

void CreateIndexes(const std::vector<DDictTable>& tables)
{
    for (const DDictTable& t : tables) {
        const QString table = t.name.trimmed();
        try {
            const std::vector<DbColumn> columns = ReadTableColumns(UpdateConnection, table);
            for (const DDictIndex& x : t.indexes) {
                const std::vector<DbIndex> existing = ReadTableIndexes(UpdateConnection, table);
                bool exists = false;
                bool hasPrimaryKey = false;
                for (const DbIndex& index : existing) {
                    exists = exists || index.name.compare(x.name.trimmed(), Qt::CaseInsensitive) == 0;
                    hasPrimaryKey = hasPrimaryKey || index.name.left(11).toUpper() == QLatin1String("RDB$PRIMARY");
                }
                if (exists)
                    continue;
                if (x.primary) {
                    if (hasPrimaryKey)
                        continue;
                    try {
                        Execute(QStringLiteral("CREATE UNIQUE ASCENDING INDEX PRIM_") + table + QStringLiteral(" ON ") +
                                table + QStringLiteral(" (ID)"));
                    } catch (const AppError& e) {
                        LogAdd(QStringLiteral("Fehler bei Primärindexerzeugung: ") + e.message());
                    }
                    continue;
                }
                LogAdd(QStringLiteral("Weiteren Index erzeugt: ") + x.name.trimmed() + QStringLiteral("  ") + table);
                try {
                    Execute(IndexStatement(table, x, columns));
                } catch (const AppError& e) {
                    // One failing index does not keep the table's other indexes.
                    LogAdd(QStringLiteral("Fehler beim Erzeugen der Indexe: ") + e.message());
                }
            }
        } catch (const AppError& e) {
            LogAdd(QStringLiteral("Fehler beim Erzeugen der Indexe: ") + e.message());
        }
    }
}

// One plain index per reference field ("ID" + target, or the target named
// in LookupS), for joins and reference checks; none for "ITEM".
void ReferenceIndexes(const std::vector<DDictTable>& tables)
{
    for (const DDictTable& t : tables) {
        const QString table = t.name.trimmed();
        try {
            for (const DDictField& f : t.fields) {
                const QString name = f.name.trimmed();
                if (!name.toUpper().startsWith(QLatin1String("ID")) || name.size() <= 2)
                    continue;
                const QString target = (f.lookupS.trimmed().isEmpty() ? name.mid(2) : f.lookupS.trimmed()).toUpper();
                if (target == QLatin1String("ITEM"))
                    continue;
                const QString index = QString(QStringLiteral("FRGN_") + table + target).left(30);
                const QString sql =
                    QStringLiteral("CREATE ASCENDING INDEX ") + index + QStringLiteral(" ON ") + table + QStringLiteral(" (") + name + QLatin1Char(')');
                try {
                    Execute(sql);
                    LogAdd(QStringLiteral("Fremdschlüssel erzeugt: ") + table + QStringLiteral(" auf: ") + target);
                } catch (const AppError& e) {
                    // The index exists already (InterBase's and Firebird's words).
                    if (e.message().contains(QLatin1String("attempt to store duplicate value"), Qt::CaseInsensitive) ||
                        e.message().contains(QLatin1String("already exists"), Qt::CaseInsensitive))
                        continue;
                    LogAdd(QStringLiteral("Fehler bei Fremdschlüssel erzeugen: ") + table + QStringLiteral(" auf: ") + target);
                    LogAdd(e.message());
                    LogAdd(QStringLiteral("SQL: ") + sql);
                }
            }
        } catch (const AppError& e) {
            ShowAndLog(QStringLiteral("Fehler beim Erstellen der Fremdschlüssel: ") + e.message());
        }
    }
}

int TypeCode(int firebirdType, int scale)
{
    switch (firebirdType) {
    case 14: // CHAR
    case 37: // VARCHAR
    case 40: // CSTRING
        return 1;
    case 7: // SMALLINT
        return scale < 0 ? 6 : 2;
    case 8: // INTEGER
        return scale < 0 ? 6 : 3;
    case 16: // BIGINT, NUMERIC
        return scale < 0 ? 6 : 0;
    case 23: // BOOLEAN
        return 5;
    case 10: // FLOAT
    case 11: // D_FLOAT
    case 27: // DOUBLE PRECISION
        return 6;
    case 12: // a date without time (DATE of SQL dialect 3)
        return 9;
    case 35: // TIMESTAMP: DATE of SQL dialect 1
        return 11;
    case 261: // BLOB
        return 15;
    default:
        return 0;
    }
}

} // namespace

std::vector<DbColumn> ReadTableColumns(const QString& connection, const QString& table)
{
    TQuery q(connection);
    q.SetSqlText(QStringLiteral(
        "SELECT RF.RDB$FIELD_NAME AS NAME, F.RDB$FIELD_TYPE AS FTYPE, F.RDB$FIELD_SCALE AS FSCALE, "
        "F.RDB$CHARACTER_LENGTH AS CLEN, F.RDB$FIELD_LENGTH AS FLEN "
        "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE RF.RDB$RELATION_NAME = ? ORDER BY RF.RDB$FIELD_POSITION"));
    q.SetParams({Upper(table)});
    q.Open();
    std::vector<DbColumn> columns;
    for (q.First(); !q.Eof(); q.Next()) {
        DbColumn c;
        c.name = q.FieldByName(QStringLiteral("NAME")).AsString().trimmed();
        c.typeCode = TypeCode(int(q.FieldByName(QStringLiteral("FTYPE")).AsInteger()),
                              int(q.FieldByName(QStringLiteral("FSCALE")).AsInteger()));
        if (c.typeCode == 1) {
            const TField length = q.FieldByName(QStringLiteral("CLEN"));
            c.size = int(length.IsNull() ? q.FieldByName(QStringLiteral("FLEN")).AsInteger() : length.AsInteger());
        }
        columns.push_back(c);
    }
    return columns;
}

std::vector<DbIndex> ReadTableIndexes(const QString& connection, const QString& table)
{
    TQuery q(connection);
    q.SetSqlText(QStringLiteral(
        "SELECT I.RDB$INDEX_NAME AS NAME, I.RDB$EXPRESSION_SOURCE AS EXPR, "
        "(SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS C WHERE C.RDB$INDEX_NAME = I.RDB$INDEX_NAME) AS CONSTR "
        "FROM RDB$INDICES I WHERE I.RDB$RELATION_NAME = ? ORDER BY I.RDB$INDEX_NAME"));
    q.SetParams({Upper(table)});
    q.Open();
    std::vector<DbIndex> indexes;
    std::map<QString, std::size_t> byName;
    for (q.First(); !q.Eof(); q.Next()) {
        DbIndex index;
        index.name = q.FieldByName(QStringLiteral("NAME")).AsString().trimmed();
        index.expression = q.FieldByName(QStringLiteral("EXPR")).AsString().trimmed();
        index.constraint = q.FieldByName(QStringLiteral("CONSTR")).AsInteger() > 0;
        byName[index.name] = indexes.size();
        indexes.push_back(index);
    }
    q.SetSqlText(QStringLiteral(
        "SELECT S.RDB$INDEX_NAME AS NAME, S.RDB$FIELD_NAME AS FIELD FROM RDB$INDEX_SEGMENTS S "
        "JOIN RDB$INDICES I ON I.RDB$INDEX_NAME = S.RDB$INDEX_NAME "
        "WHERE I.RDB$RELATION_NAME = ? ORDER BY S.RDB$INDEX_NAME, S.RDB$FIELD_POSITION"));
    q.SetParams({Upper(table)});
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const auto it = byName.find(q.FieldByName(QStringLiteral("NAME")).AsString().trimmed());
        if (it == byName.end())
            continue;
        QString& fields = indexes[it->second].fields;
        if (!fields.isEmpty())
            fields += QStringLiteral(", ");
        fields += q.FieldByName(QStringLiteral("FIELD")).AsString().trimmed();
    }
    return indexes;
}

void DDictUpdatePrj(const QString& dbFile, int pass)
{
    try {
        Database::instance().Connect(UpdateConnection, dbFile);
    } catch (const AppError& e) {
        ShowAndLog(QStringLiteral("Fehler beim Aktualisieren der Tabellenstruktur: ") + e.message());
        return;
    }
    const std::vector<DDictTable>& tables = DMDatadict().Tables();
    {
        // Reads and data copies share one transaction; every structure
        // change commits at once.
        BatchTransaction batch(UpdateConnection);
        if (pass == 1) {
            UpdateTables(tables);
            DropIndexes(tables);
            CreateIndexes(tables);
        } else {
            ReferenceIndexes(tables);
        }
    }
    Database::instance().Disconnect(UpdateConnection);
}

namespace {
DefaultListsFiller g_defaultListsFiller = nullptr;
} // namespace

void SetDefaultListsFiller(DefaultListsFiller filler) { g_defaultListsFiller = filler; }

void FillDefaultLists()
{
    if (g_defaultListsFiller)
        g_defaultListsFiller();
    else
        InitLists();
}

void UpdateProjectStructure(const QString& dbFile)
{
    DDictUpdatePrj(dbFile, 1);
    Database::instance().Connect(ConnectionDB, dbFile);
    LogAdd(QStringLiteral("initialisiere Listen ..."));
    FillDefaultLists();
    Database::instance().Disconnect(ConnectionDB);
    DDictUpdatePrj(dbFile, 2);
}

void CheckStructure(const QString& dbFile)
{
    TDMDatadict& dictionary = DMDatadict();
    const double dbVersion = dictionary.GetDBStruVersion();
    const double ddVersion = dictionary.GetDDictStruVersion();
    if (!VersionLower(dbVersion, ddVersion))
        return;
    const QString oldText = FloatToText(dbVersion);
    const QString newText = FloatToText(ddVersion);
    ShowInfo(QStringLiteral("Die Datenbank wird von Version: %1 auf Version %2 upgedatet.").arg(oldText, newText));
    if (!AskYesNo(QStringLiteral("Diese Projekt muß upgedatet werden. Jetzt updaten ?"))) {
        ShowInfo(QStringLiteral("Sie können nun mit den Daten arbeiten. Es kann jedoch je nach Größe und Art der Differenz "
                                "in der Datenstruktur zu Abstürzen kommen."));
        return;
    }
    ShowStatus(QStringLiteral("Projektstruktur wird erneuert"), 3);
    Database::instance().Disconnect(ConnectionDB);
    LogOpen(QStringLiteral("bitte warten..."));
    LogAdd(QStringLiteral("Datenbank wird upgedatet:"));
    LogAdd(QStringLiteral("DDict Strukturversion:") + newText);
    LogAdd(QStringLiteral("Datenbank Strukturversion:") + oldText);
    UpdateProjectStructure(dbFile);
    LogFinish();
    LogAdd(QStringLiteral("Die Datenbank wurde von Version: %1 auf Version %2 upgedatet.").arg(oldText, newText));
    // The project stays open on "DB" after its upgrade.
    Database::instance().Connect(ConnectionDB, dbFile);
    if (!dictionary.SetDBStruVersion(ddVersion))
        ShowAndLog(QStringLiteral("Die Versionsnummer konnte nicht in die Datenbankstruktur geschrieben werden. Bitte "
                                  "fordern Sie ein neues Datadictionary an."));
}

bool ResetDBZumUpdate()
{
    return TryExecSql(ConnectionDB, QStringLiteral("update system set struversion = -1"), nullptr, true);
}
