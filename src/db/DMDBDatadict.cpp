#include "db/DMDBDatadict.h"

#include "base/AppError.h"
#include "base/Directories.h"
#include "base/FileLookup.h"
#include "base/Formatting.h"
#include "base/Messages.h"
#include "db/Database.h"
#include "db/SqlFunctions.h"
#include "db/TQuery.h"

#include <cmath>
#include <map>

namespace {

QString Key(const QString& name) { return name.trimmed().toUpper(); }

QString Text(const TQuery& q, const char* field) { return q.FieldByName(QString::fromLatin1(field)).AsString().trimmed(); }
int Int(const TQuery& q, const char* field) { return int(q.FieldByName(QString::fromLatin1(field)).AsInteger()); }
bool Flag(const TQuery& q, const char* field) { return q.FieldByName(QString::fromLatin1(field)).AsBoolean(); }

TQuery OpenTable(const QString& sql)
{
    TQuery q(ConnectionDatadict);
    q.SetSqlText(sql);
    q.Open();
    return q;
}

} // namespace

TDMDatadict& DMDatadict()
{
    static TDMDatadict module;
    return module;
}

QString DatadictDatabaseFile() { return ResolveFileName(Dirs().DatadictDir + QStringLiteral("datadict.fdb")); }
QString DatadictSourceFile() { return ResolveFileName(Dirs().DatadictDir + QStringLiteral("Datadict.txt")); }

int VersionHundredths(double version)
{
    // The default rounding mode rounds halves to the even neighbour.
    return int(std::nearbyint(version * 100.0));
}

bool VersionLower(double version, double than) { return VersionHundredths(version) < VersionHundredths(than); }

bool TDMDatadict::OpenDatadict()
{
    CloseDatadict();
    const QString folder = Dirs().DatadictDir;
    try {
        const QString file = DatadictDatabaseFile();
        LockDatadictForUse(m_inUse, file);
        Database::instance().Connect(ConnectionDatadict, file);
        LogAdd(QStringLiteral("Datadict geöffnet."));
        DDictContents contents;
        std::map<int, std::size_t> tableById;
        TQuery t = OpenTable(QStringLiteral("SELECT * FROM DATADI_T ORDER BY TABNAME"));
        for (t.First(); !t.Eof(); t.Next()) {
            DDictTable table;
            table.id = Int(t, "ID");
            table.name = Text(t, "TABNAME");
            table.beschreib = Text(t, "BESCHREIB");
            table.typ = Text(t, "TYP");
            table.praefix = Text(t, "PRAEFIX");
            tableById[table.id] = contents.tables.size();
            contents.tables.push_back(table);
        }
        LogAdd(QStringLiteral("Tabellen geöffnet."));
        TQuery f = OpenTable(QStringLiteral("SELECT * FROM DATADI_F ORDER BY IDTABLE, ID"));
        for (f.First(); !f.Eof(); f.Next()) {
            const auto it = tableById.find(Int(f, "IDTABLE"));
            if (it == tableById.end())
                continue;
            DDictField field;
            field.name = Text(f, "NAME");
            field.typ = Text(f, "TYP");
            field.lange = Int(f, "LANGE");
            field.dec = Int(f, "DEC_");
            field.beschreib = Text(f, "BESCHREIB");
            field.caption = Text(f, "CAPTION");
            field.hint = Text(f, "HINT");
            field.lookupF = Text(f, "LOOKUPF");
            field.lookupD = Text(f, "LOOKUPD");
            field.format = Text(f, "FORMAT");
            field.unique = Flag(f, "UNIQUE_");
            field.lookupS = Text(f, "LOOKUPS");
            field.praefix = Text(f, "PRAEFIX");
            field.defaultValue = f.FieldByName(QStringLiteral("DEFAULT_")).AsString();
            contents.tables[it->second].fields.push_back(field);
        }
        LogAdd(QStringLiteral("Felder geöffnet."));
        TQuery i = OpenTable(QStringLiteral("SELECT * FROM DATADI_I ORDER BY IDTABLE, ID"));
        for (i.First(); !i.Eof(); i.Next()) {
            const auto it = tableById.find(Int(i, "IDTABLE"));
            if (it == tableById.end())
                continue;
            DDictIndex index;
            index.name = Text(i, "NAME");
            index.primary = Flag(i, "PRIMARY_");
            index.unique = Flag(i, "UNIQUE_");
            index.caseSensitive = Flag(i, "CASE_");
            index.ascend = Flag(i, "ASCEND");
            index.felder = Text(i, "FELDER");
            contents.tables[it->second].indexes.push_back(index);
        }
        LogAdd(QStringLiteral("Indexverweise geöffnet."));
        TQuery d = OpenTable(QStringLiteral("SELECT * FROM DATADI_D ORDER BY ID"));
        if (d.IsEmpty())
            throw AppError(QStringLiteral("DATADI_D enthält keine Zeile."));
        contents.struVersion = d.FieldByName(QStringLiteral("STRUVERSION")).AsFloat();
        contents.beschreib = Text(d, "BESCHREIB");
        LogAdd(QStringLiteral("Projektdaten geöffnet."));
        m_contents = std::move(contents);
        m_open = true;
        return true;
    } catch (const AppError& e) {
        LogAdd(QStringLiteral("Datadictfehler: ") + e.message() + CrLf + QStringLiteral("Pfad: ") + folder);
        CloseDatadict();
        return false;
    }
}

void TDMDatadict::CloseDatadict()
{
    Database::instance().Disconnect(ConnectionDatadict);
    m_inUse.Unlock();
    m_contents = DDictContents();
    m_open = false;
    m_tableCursor = 0;
}

double TDMDatadict::GetDBStruVersion(const QString& connection)
{
    if (!TryExecSql(connection, QStringLiteral("DELETE FROM SYSTEM WHERE ID < 0")))
        return 0;
    double version = 0.01;
    try {
        TQuery q(connection);
        q.SetSqlText(QStringLiteral("SELECT STRUVERSION FROM SYSTEM"));
        q.Open();
        if (!q.IsEmpty())
            version = q.FieldByName(QStringLiteral("STRUVERSION")).AsFloat();
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
    }
    return version;
}

bool TDMDatadict::SetDBStruVersion(double version, const QString& connection)
{
    if (!TryExecSql(connection, QStringLiteral("DELETE FROM SYSTEM WHERE ID < 0")))
        return false;
    const QString text = FloatToText(version);
    const int rows = GetAnzahl(connection, QStringLiteral("SELECT * FROM SYSTEM"));
    if (rows < 0)
        return false;
    if (rows > 0)
        return TryExecSql(connection, QStringLiteral("UPDATE SYSTEM SET STRUVERSION = ") + text);
    return TryExecSql(connection, QStringLiteral("INSERT INTO SYSTEM (ID, STRUVERSION) VALUES(1,") + text + QStringLiteral(")"));
}

const DDictTable* TDMDatadict::FindTable(const QString& table) const
{
    const QString key = Key(table);
    for (const DDictTable& t : m_contents.tables) {
        if (t.name.toUpper() == key)
            return &t;
    }
    return nullptr;
}

const DDictField* TDMDatadict::FindField(const QString& table, const QString& field) const
{
    const DDictTable* t = FindTable(table);
    if (!t)
        return nullptr;
    const QString key = Key(field);
    for (const DDictField& f : t->fields) {
        if (f.name.toUpper() == key)
            return &f;
    }
    return nullptr;
}

QString TDMDatadict::GetPraefixFromDictionary(const QString& table) const
{
    const DDictTable* t = FindTable(table);
    if (!t) {
        ShowInfo(QStringLiteral("Fehler: GetPraefixFromDictionary hat Tabelle nicht gefunden: ") + table);
        return QString();
    }
    return t->praefix;
}

QString TDMDatadict::FindPraefixInDictionary(const QString& table) const
{
    const DDictTable* t = FindTable(table);
    return t ? t->praefix : QString();
}

QString TDMDatadict::GetFieldTypeName(const QString& table, const QString& field) const
{
    const DDictField* f = FindField(table, field);
    const QString t = f ? f->typ.toUpper() : QString();
    if (t == QLatin1String("C") || t == QLatin1String("L"))
        return FieldTypeName(FieldType::String);
    if (t == QLatin1String("I"))
        return FieldTypeName(FieldType::Integer);
    if (t == QLatin1String("N") || t == QLatin1String("F"))
        return FieldTypeName(FieldType::Float);
    if (t == QLatin1String("@"))
        return FieldTypeName(FieldType::DateTime);
    if (t == QLatin1String("S"))
        return FieldTypeName(FieldType::SmallInt);
    return FieldTypeName(FieldType::Unknown);
}

int TDMDatadict::GetFieldDisplayWidth(const QString& table, const QString& field) const
{
    const DDictField* f = FindField(table, field);
    if (!f)
        return 8;
    if (f->lange > 0)
        return f->lange;
    return f->typ == QLatin1String("@") ? 10 : 8;
}

bool TDMDatadict::FieldExistsInDictionary(const QString& table, const QString& field) const
{
    return FindField(table, field) != nullptr;
}

bool TDMDatadict::GetFieldList(const QString& table, QStringList& names, QStringList& types) const
{
    names.clear();
    types.clear();
    const DDictTable* t = FindTable(table);
    if (!t)
        return false;
    for (const DDictField& f : t->fields) {
        names << f.name;
        types << f.typ;
    }
    return true;
}

QString TDMDatadict::GetLookupTable(const QString& table, const QString& field) const
{
    const DDictField* f = FindField(table, field);
    if (f && !f->lookupS.trimmed().isEmpty())
        return f->lookupS.trimmed();
    return field.trimmed().mid(2);
}

bool TDMDatadict::NextTable(QString& name, QString& typ, QString& praefix)
{
    if (m_tableCursor >= m_contents.tables.size())
        return false;
    const DDictTable& t = m_contents.tables[m_tableCursor++];
    name = t.name;
    typ = t.typ;
    praefix = t.praefix;
    return true;
}
