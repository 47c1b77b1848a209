#include "DatadictFixture.h"

#include "base/AppError.h"
#include "db/Database.h"

#include <QFile>

TEST(DatadictVersion, VersionsCompareAsHundredthsRoundedHalfToEven)
{
    struct Case {
        double version;
        int hundredths;
    } cases[] = {
        {1.03, 103}, {1.04, 104}, {1.034, 103},
        {1.035, 103}, // 103.49999999999999 in binary
        {0.125, 12},  // exactly halfway: to the even neighbour
        {0.375, 38},  {0.01, 1},   {-1, -100}, {0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VersionHundredths(c.version), c.hundredths) << c.version;
    EXPECT_TRUE(VersionLower(1.03, 1.04));
    EXPECT_FALSE(VersionLower(1.034, 1.035));
    EXPECT_FALSE(VersionLower(1.04, 1.04));
}

TEST(DatadictSource, ReadsBlocksAndSortsTablesByName)
{
    const DDictContents d = ReadDatadictSource(DatadictTestData() + QStringLiteral("Basis.txt"));
    EXPECT_DOUBLE_EQ(d.struVersion, 1.0);
    EXPECT_EQ(d.beschreib, QStringLiteral("Testdictionary Basis"));
    ASSERT_EQ(d.tables.size(), 3u);
    EXPECT_EQ(d.tables[0].name, QStringLiteral("HALTUNG"));
    EXPECT_EQ(d.tables[2].name, QStringLiteral("SYSTEM"));
    const DDictTable& h = d.tables[0];
    ASSERT_EQ(h.fields.size(), 12u);
    EXPECT_EQ(h.fields[1].name, QStringLiteral("BEZEICH"));
    EXPECT_EQ(h.fields[1].typ, QStringLiteral("C"));
    EXPECT_EQ(h.fields[1].lange, 25);
    EXPECT_EQ(h.fields[1].defaultValue, QStringLiteral("H"));
    EXPECT_EQ(h.fields[4].lookupS, QStringLiteral("SCHACHT"));
    EXPECT_EQ(h.fields[8].dec, 2);
    ASSERT_EQ(h.indexes.size(), 4u);
    EXPECT_TRUE(h.indexes[0].primary);
    EXPECT_TRUE(h.indexes[1].caseSensitive);
    EXPECT_FALSE(h.indexes[2].ascend);
    EXPECT_EQ(h.indexes[3].felder, QStringLiteral("BEZEICH, IDMATERIAL"));
}

TEST(DatadictSource, AFaultyLineNamesItsNumberAndTheFault)
{
    TestDir dir;
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"STRUVERSION 1\nTABELLE T\n  FELD A X\n", "Zeile 3: falscher Typ: X"},
        {"STRUVERSION 1\nTABELLE T\n  FELD A C\n", "Zeile 3: Länge fehlt: C"},
        {"STRUVERSION 1\nTABELLE T\n  FELD A I10\n", "Zeile 3: nur Textfelder haben eine Länge: I10"},
        {"STRUVERSION 1\nTABELLE T\n  FELD A I\n  FELD a F\n", "Zeile 4: Feld doppelt: a"},
        {"STRUVERSION 1\nTABELLE T\nTABELLE t\n", "Zeile 3: Tabelle doppelt: t"},
        {"STRUVERSION 1\nTABELLE T\n  FELD A I Vorgabe=1\n", "Zeile 3: unbekannte Angabe: Vorgabe=1"},
        {"STRUVERSION 1\nTABELLE T Caption=\"offen\n", "Zeile 2: Anführungszeichen nicht geschlossen"},
        {"STRUVERSION 1\n  FELD A I\n", "Zeile 2: FELD vor der ersten TABELLE"},
        {"STRUVERSION 1\nTABELLE T\n  INDEX X A Absteigend\n", "Zeile 3: unbekannte Indexangabe: Absteigend"},
        {"TABELLE T\n", "STRUVERSION fehlt"},
        {"STRUVERSION eins\n", "Zeile 1: STRUVERSION Zahl erwartet"},
    };
    for (const Case& c : cases) {
        const QString file = dir.write(QStringLiteral("fehler.txt"), c.text);
        try {
            ReadDatadictSource(file);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const AppError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Fehler im Datadictionary ") + file)) << e.message().toStdString();
            EXPECT_TRUE(e.message().endsWith(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
    }
    EXPECT_EQ(ReadDatadictSourceVersion(dir.file(QStringLiteral("fehlt.txt"))), -1);
}

TEST(DatadictSource, QuotedValuesKeepBlanksAndQuotes)
{
    TestDir dir;
    const QString file = dir.write(QStringLiteral("q.txt"), "STRUVERSION 2.5\nTABELLE T Beschreib=\"zwei Worte\"\n"
                                                             "  FELD A C10 Default=\"sagt \"\"ja\"\"\" Hint=x=y\n");
    const DDictContents d = ReadDatadictSource(file);
    EXPECT_EQ(d.tables[0].beschreib, QStringLiteral("zwei Worte"));
    EXPECT_EQ(d.tables[0].fields[0].defaultValue, QStringLiteral("sagt \"ja\""));
    EXPECT_EQ(d.tables[0].fields[0].hint, QStringLiteral("x=y"));
}

TEST_F(DatadictTest, OpeningLogsEachStepAndAnswersTheDictionaryQueries)
{
    UseDictionary(QStringLiteral("Basis.txt"));
    EXPECT_EQ(messages.logLines(), (QStringList{"Datadict geöffnet.", "Tabellen geöffnet.", "Felder geöffnet.",
                                                "Indexverweise geöffnet.", "Projektdaten geöffnet."}));
    TDMDatadict& d = DMDatadict();
    EXPECT_DOUBLE_EQ(d.GetDDictStruVersion(), 1.0);

    EXPECT_EQ(d.GetPraefixFromDictionary(QStringLiteral(" haltung ")), QStringLiteral("H"));
    EXPECT_EQ(d.FindPraefixInDictionary(QStringLiteral("material")), QStringLiteral("M"));
    EXPECT_EQ(d.FindPraefixInDictionary(QStringLiteral("FEHLT")), QString());
    EXPECT_TRUE(messages.infos().isEmpty());
    EXPECT_EQ(d.GetPraefixFromDictionary(QStringLiteral("FEHLT")), QString());
    EXPECT_EQ(messages.infos(), QStringList{"Fehler: GetPraefixFromDictionary hat Tabelle nicht gefunden: FEHLT"});

    struct FieldCase {
        const char* field;
        const char* typeName;
        int width;
        bool exists;
        const char* lookup;
    } fields[] = {
        {"BEZEICH", "ftString", 25, true, "ZEICH"},
        {"ID", "ftInteger", 8, true, ""},
        {"LAENGE", "ftFloat", 8, true, "ENGE"},
        {"DATUM", "ftDateTime", 10, true, "TUM"},
        {"BAUJAHR", "ftSmallInt", 8, true, "UJAHR"},
        {"FOTO", "ftUnknown", 8, true, "TO"},
        {" idmaterial ", "ftInteger", 8, true, "material"},
        {"IDSCHO", "ftInteger", 8, true, "SCHACHT"},
        {"IDFEHLT", "ftUnknown", 8, false, "FEHLT"},
    };
    for (const FieldCase& c : fields) {
        const QString field = QString::fromUtf8(c.field);
        EXPECT_EQ(d.GetFieldTypeName(QStringLiteral("HALTUNG"), field), QString::fromUtf8(c.typeName)) << c.field;
        EXPECT_EQ(d.GetFieldDisplayWidth(QStringLiteral("HALTUNG"), field), c.width) << c.field;
        EXPECT_EQ(d.FieldExistsInDictionary(QStringLiteral("haltung"), field), c.exists) << c.field;
        EXPECT_EQ(d.GetLookupTable(QStringLiteral("HALTUNG"), field), QString::fromUtf8(c.lookup)) << c.field;
    }
    EXPECT_EQ(d.GetFieldTypeName(QStringLiteral("MATERIAL"), QStringLiteral("AKTIV")), QStringLiteral("ftString"));
    EXPECT_EQ(d.GetFieldTypeName(QStringLiteral("FEHLT"), QStringLiteral("ID")), QStringLiteral("ftUnknown"));

    QStringList names, types;
    ASSERT_TRUE(d.GetFieldList(QStringLiteral("Material"), names, types));
    EXPECT_EQ(names, (QStringList{"ID", "NAME", "NAMELANG", "ZBRBF", "AKTIV"}));
    EXPECT_EQ(types, (QStringList{"I", "C", "C", "F", "L"}));
    EXPECT_FALSE(d.GetFieldList(QStringLiteral("FEHLT"), names, types));

    QStringList tables;
    QString name, typ, praefix;
    d.FirstTable();
    while (d.NextTable(name, typ, praefix))
        tables << name + QLatin1Char('/') + typ + QLatin1Char('/') + praefix;
    EXPECT_EQ(tables, (QStringList{"HALTUNG/BST/H", "MATERIAL/LST/M", "SYSTEM/SYS/SYS"}));
}

TEST_F(DatadictTest, AnUnreadableDictionaryIsLoggedAndHasVersionMinusOne)
{
    struct Case {
        const char* what;
        QByteArray content; // empty: no file at all
    } cases[] = {{"missing", {}}, {"broken", QByteArray(8192, 'x')}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        QFile::remove(DatadictDatabaseFile());
        if (!c.content.isEmpty())
            dir.write(QStringLiteral("datadict.fdb"), c.content);
        EXPECT_FALSE(DMDatadict().OpenDatadict());
        ASSERT_EQ(messages.logLines().size(), 1);
        EXPECT_TRUE(messages.logLines()[0].startsWith(QStringLiteral("Datadictfehler: ")));
        EXPECT_TRUE(messages.logLines()[0].endsWith(QStringLiteral("\r\nPfad: ") + dir.path()));
        EXPECT_EQ(DMDatadict().GetDDictStruVersion(), -1);
        EXPECT_FALSE(Database::instance().IsConnected(ConnectionDatadict));
        // No upgrade is offered (a question would fail the test).
        CheckStructure(db.file());
        EXPECT_TRUE(Database::instance().IsConnected(ConnectionDB));
    }
}

TEST_F(DatadictTest, TheDatabaseVersionFollowsTheSystemTableRules)
{
    TDMDatadict& d = DMDatadict();
    EXPECT_EQ(d.GetDBStruVersion(), 0); // no table SYSTEM
    EXPECT_FALSE(d.SetDBStruVersion(1.5));

    Exec(QStringLiteral("CREATE TABLE SYSTEM (ID INTEGER, STRUVERSION DOUBLE PRECISION)"));
    EXPECT_DOUBLE_EQ(d.GetDBStruVersion(), 0.01); // no row
    Exec(QStringLiteral("INSERT INTO SYSTEM VALUES (-3, 9)"));
    EXPECT_DOUBLE_EQ(d.GetDBStruVersion(), 0.01); // negative IDs are removed first
    EXPECT_EQ(Values(QStringLiteral("SELECT ID FROM SYSTEM")), QStringList());

    EXPECT_TRUE(d.SetDBStruVersion(1.25));
    EXPECT_EQ(Values(QStringLiteral("SELECT ID FROM SYSTEM")), QStringList{"1"});
    EXPECT_DOUBLE_EQ(d.GetDBStruVersion(), 1.25);
    Exec(QStringLiteral("INSERT INTO SYSTEM VALUES (-1, 7)"));
    EXPECT_TRUE(d.SetDBStruVersion(2));
    EXPECT_EQ(Values(QStringLiteral("SELECT ID FROM SYSTEM")), QStringList{"1"});
    EXPECT_DOUBLE_EQ(d.GetDBStruVersion(), 2);

    EXPECT_TRUE(ResetDBZumUpdate());
    EXPECT_DOUBLE_EQ(d.GetDBStruVersion(), -1);
}

TEST_F(DatadictTest, ExistingColumnsMapToTheDictionaryTypeCodes)
{
    Exec(QStringLiteral("CREATE TABLE ALLE (V VARCHAR(7), C CHAR(3), S SMALLINT, I INTEGER, D DOUBLE PRECISION, "
                        "F FLOAT, T DATE, B BLOB, N NUMERIC(15,2), Z NUMERIC(4,1), W BOOLEAN)"));
    QStringList seen;
    for (const DbColumn& c : ReadTableColumns(QStringLiteral("DB"), QStringLiteral("alle")))
        seen << QStringLiteral("%1 %2 %3").arg(c.name).arg(c.typeCode).arg(c.size);
    EXPECT_EQ(seen, (QStringList{"V 1 7", "C 1 3", "S 2 0", "I 3 0", "D 6 0", "F 6 0", "T 11 0", "B 15 0", "N 6 0",
                                 "Z 6 0", "W 5 0"}));
    EXPECT_TRUE(ReadTableColumns(QStringLiteral("DB"), QStringLiteral("FEHLT")).empty());
}
