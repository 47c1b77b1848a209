// The guard of the data dictionary: after the structure check of a new
// project every query of the data modules opens, every reference column
// points to a table that exists, every table has its primary index, and
// every list of kind "NL" has the list shape. Every change of the
// dictionary and every new query has to pass it.

#include "ProjectFixture.h"

#include "db/DMDBListe.h"
#include "db/SqlFunctions.h"
#include "inventory/DMDBBestand.h"

#include <set>

namespace {

// The browse and detail queries of every data module.
std::vector<std::pair<QString, TQuery*>> AllQueries()
{
    std::vector<std::pair<QString, TQuery*>> queries;
    for (TQuery* q : DMBestand().Queries())
        queries.emplace_back(QStringLiteral("TDMBestand"), q);
    for (TQuery* q : DMListe().Queries())
        queries.emplace_back(QStringLiteral("TDMListe"), q);
    return queries;
}

// Reference targets of tables that come with their own subsystem later
// (the inspection runs, the rating definitions). Each entry goes when its
// table enters the dictionary.
const std::set<QString> PendingTargets{QStringLiteral("TVBEFAHRUNG"), QStringLiteral("ZB")};

bool IsReference(const DDictField& f)
{
    const QString name = f.name.trimmed().toUpper();
    return name.startsWith(QLatin1String("ID")) && name.size() > 2;
}

} // namespace

TEST_F(ProjectTest, EveryQueryOfEveryDataModulePreparesAndOpensInTheBrowseLayout)
{
    for (const auto& [module, q] : AllQueries()) {
        const std::string name = QString(module + QStringLiteral(": ") + q->SQL.value(q->SQL.indexOf(QStringLiteral("FROM")) + 1))
                                     .toStdString();
        const QStringList& sql = q->SQL;
        // The layout the record windows rely on.
        ASSERT_EQ(sql.value(0), QStringLiteral("SELECT")) << name;
        const int from = int(sql.indexOf(QStringLiteral("FROM")));
        const int where = int(sql.indexOf(QStringLiteral("WHERE")));
        ASSERT_GT(from, 1) << name;
        ASSERT_GT(where, from + 1) << name;
        EXPECT_TRUE(sql[from - 1].isEmpty()) << name;
        EXPECT_TRUE(sql[where - 1].isEmpty()) << name;
        EXPECT_TRUE(sql.value(where + 1).endsWith(QLatin1String("AND"), Qt::CaseInsensitive)) << name;
        const int order = int(sql.indexOf(QStringLiteral("ORDER BY")));
        if (order >= 0) {
            EXPECT_TRUE(sql[order - 1].isEmpty()) << name;
            EXPECT_EQ(order + 2, sql.size()) << name;
        }
        EXPECT_NO_THROW(q->Prepare()) << name;
        EXPECT_NO_THROW(q->Open()) << name << "\n" << q->SqlText().toStdString();
        q->Close();
    }
}

TEST_F(ProjectTest, EveryReferenceColumnDefaultsToZeroAndPointsToAnExistingTable)
{
    ASSERT_TRUE(DMDatadict().IsOpen());
    for (const DDictTable& t : DMDatadict().Tables()) {
        for (const DDictField& f : t.fields) {
            if (!IsReference(f))
                continue;
            const std::string name = QString(t.name + QLatin1Char('.') + f.name).toStdString();
            EXPECT_EQ(f.defaultValue, QStringLiteral("0")) << name;
            const QString target = f.lookupS.trimmed().toUpper();
            ASSERT_FALSE(target.isEmpty()) << name << " hat kein LookupS";
            // "ITEM": the table of the row is named by another column of the row.
            if (PendingTargets.count(target) || target == QLatin1String("ITEM"))
                continue;
            EXPECT_NE(DMDatadict().FindTable(target), nullptr) << name << " -> " << target.toStdString();
            EXPECT_TRUE(TableExists(ConnectionDB, target)) << name << " -> " << target.toStdString();
        }
    }
}

TEST_F(ProjectTest, EveryTableExistsWithItsPrimaryIndexAndItsColumnTypes)
{
    for (const DDictTable& t : DMDatadict().Tables()) {
        const QString table = t.name.trimmed().toUpper();
        const std::vector<DbColumn> columns = ReadTableColumns(ConnectionDB, table);
        ASSERT_EQ(columns.size(), t.fields.size()) << table.toStdString();
        for (const DDictField& f : t.fields) {
            const auto it = std::find_if(columns.begin(), columns.end(),
                                         [&](const DbColumn& c) { return c.name == f.name.trimmed().toUpper(); });
            ASSERT_NE(it, columns.end()) << QString(table + QLatin1Char('.') + f.name).toStdString();
            // L is a text column of length 1.
            const int expectedCode = f.typ == QLatin1String("L") ? 1 : DDictTypeCode(f.typ);
            EXPECT_EQ(it->typeCode, expectedCode) << QString(table + QLatin1Char('.') + f.name).toStdString();
            if (f.typ == QLatin1String("C")) {
                EXPECT_EQ(it->size, f.lange) << QString(table + QLatin1Char('.') + f.name).toStdString();
            }
        }
        bool primary = false;
        for (const DbIndex& x : ReadTableIndexes(ConnectionDB, table))
            primary = primary || (x.name == QStringLiteral("PRIM_") + table && x.fields == QLatin1String("ID"));
        EXPECT_TRUE(primary) << table.toStdString();
    }
}

TEST_F(ProjectTest, EveryListTableHasTheListShapeAndTheDictionaryKnowsExactlyTheseLists)
{
    const std::vector<std::pair<QString, QString>> shape{
        {"ID", "I"}, {"IDIMPGRUPPE", "I"}, {"IDTYP", "I"}, {"NAME", "C25"},
        {"NAMELANG", "C200"}, {"SCHLUESSEL", "I"}, {"ZBRBF", "F"}};
    std::set<QString> nlTables;
    for (const DDictTable& t : DMDatadict().Tables()) {
        if (t.typ.trimmed().toUpper() != QLatin1String("NL"))
            continue;
        nlTables.insert(t.name.trimmed().toUpper());
        for (const auto& [name, typ] : shape) {
            const DDictField* f = DMDatadict().FindField(t.name, name);
            ASSERT_NE(f, nullptr) << t.name.toStdString() << "." << name.toStdString();
            const QString letter = f->typ + (f->lange > 0 ? QString::number(f->lange) : QString());
            EXPECT_EQ(letter, typ) << t.name.toStdString() << "." << name.toStdString();
        }
        EXPECT_EQ(DMDatadict().FindField(t.name, QStringLiteral("ZBRBF"))->defaultValue, QStringLiteral("1"));
    }
    std::set<QString> known;
    for (const TListTable& list : ListTables()) {
        known.insert(list.table);
        EXPECT_EQ(DMDatadict().FindPraefixInDictionary(list.table), list.alias) << list.table.toStdString();
    }
    EXPECT_EQ(nlTables, known);
}

TEST_F(ProjectTest, TheNewProjectHoldsTheColumnsOfTheCoreSchema)
{
    // Column counts and a sample of types as Firebird's system tables give them.
    EXPECT_EQ(ReadTableColumns(ConnectionDB, QStringLiteral("HALTUNG")).size(), 54u);
    EXPECT_EQ(ReadTableColumns(ConnectionDB, QStringLiteral("SCHACHT")).size(), 40u);
    struct ColumnCase {
        const char* table;
        const char* column;
        int typeCode;
        int size;
    } cases[] = {
        {"HALTUNG", "BEZEICH", 1, 25},       {"HALTUNG", "DBAUJAHR", 11, 0},       {"HALTUNG", "GEFAELLE", 6, 0},
        {"HALTUNG", "IDSCHO", 3, 0},         {"SCHACHT", "KONUS", 1, 1},           {"SCHACHT", "STEIGEISENGANGE", 2, 0},
        {"LEITUNG", "IDHOEHERSOHLEBIS", 6, 0}, {"LEITUNG", "DN", 2, 0},           {"ANSCHLUSSPKT", "KENNUNG", 1, 2},
        {"ADRESSEN", "TELEFONPRIVAT", 1, 40}, {"ADRESSEN", "GBTAG", 11, 0},        {"ECKEN", "ART", 1, 10},
        {"WASFORMSTUCKTYP", "LWINKEL", 2, 0}, {"IMPGRUPPE", "NAMELANG", 1, 200},   {"BEFEREIG", "BANDSTELLE", 1, 7},
        {"TVBEF", "BEFAHRER", 1, 40},         {"STUTZEN", "POS", 2, 0},            {"HAUSAN", "IDEL_GKHER", 3, 0},
    };
    for (const ColumnCase& c : cases) {
        DbColumn found;
        for (const DbColumn& col : ReadTableColumns(ConnectionDB, QString::fromUtf8(c.table))) {
            if (col.name == QLatin1String(c.column))
                found = col;
        }
        EXPECT_EQ(found.typeCode, c.typeCode) << c.table << "." << c.column;
        EXPECT_EQ(found.size, c.size) << c.table << "." << c.column;
    }
    // A reference left out of an insert is 0, a text column "".
    Exec(QStringLiteral("INSERT INTO HALTUNG (ID) VALUES (7)"));
    EXPECT_EQ(Value(QStringLiteral("SELECT IDMATERIAL FROM HALTUNG WHERE ID = 7")), QStringLiteral("0"));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM HALTUNG WHERE ID = 7 AND BEZEICH2 = '' AND IDSCHU = 0")),
              QStringLiteral("1"));
}
