#include "ProjectFixture.h"

#include "db/DMDBListe.h"
#include "db/SqlFunctions.h"
#include "db/StandardListen.h"
#include "inventory/DMDBBestand.h"

namespace {

class StandardListenTest : public ProjectTest {
protected:
    void TearDown() override
    {
        InstallTranslator(nullptr);
        ProjectTest::TearDown();
    }
    // NAME, NAMELANG, SCHLUESSEL, IDTYP, IDIMPGRUPPE, ZBRBF of a list row; empty without it.
    QString ListRow(const QString& table, int id)
    {
        TQuery q;
        q.SetSqlText(QStringLiteral("SELECT NAME, NAMELANG, SCHLUESSEL, IDTYP, IDIMPGRUPPE, ZBRBF FROM ") + table +
                     QStringLiteral(" WHERE ID = ") + QString::number(id));
        q.Open();
        QStringList values;
        for (int i = 0; !q.IsEmpty() && i < q.FieldCount(); ++i)
            values << q.Fields(i).AsString();
        return values.join(QLatin1Char('|'));
    }
    // Every row of every table of the dictionary, as text.
    QStringList Snapshot()
    {
        QStringList rows;
        for (const DDictTable& t : DMDatadict().Tables()) {
            TQuery q;
            q.SetSqlText(QStringLiteral("SELECT * FROM ") + t.name + QStringLiteral(" ORDER BY ID"));
            q.Open();
            for (q.First(); !q.Eof(); q.Next()) {
                QString row = t.name;
                for (int i = 0; i < q.FieldCount(); ++i)
                    row += QLatin1Char('|') + q.Fields(i).AsString();
                rows << row;
            }
        }
        return rows;
    }
};

QString English(const QString& source)
{
    if (source == QLatin1String("unbekannt"))
        return QStringLiteral("unknown");
    if (source == QLatin1String("Steinzeug"))
        return QStringLiteral("stoneware");
    return source;
}

} // namespace

TEST_F(StandardListenTest, ANewProjectHoldsEveryDefaultRow)
{
    // The upgrade wrote the lists without any message.
    EXPECT_EQ(s_upgradeInfos.size(), 1) << s_upgradeInfos.join(QLatin1Char('\n')).toStdString();

    struct Expected {
        const char* table;
        int id;
        const char* row; // NAME|NAMELANG|SCHLUESSEL|IDTYP|IDIMPGRUPPE|ZBRBF
    } cases[] = {
        {"MATERIAL", 0, "unbekannt|unbekannt|-1|1|1|1"},
        {"MATERIAL", 1, "Stz|Steinzeug|0|1|1|1"},
        {"MATERIAL", 24, "MIX|Es sind unterschiedliche Werkstoffe vorhanden|23|1|1|1"},
        {"PROFIL", 3, "Maul|normales Maulprofil (H/B = 1,66/2)|2|1|1|1"},
        {"KANALART", 2, "KR|Regenwasser Freispiegelkanal|1|1|1|0.5"},
        {"LIV", 8, "GÖ|in Gebäuden öffentlich|7|1|1|1.5"},
        {"WSCHUTZ", 2, "II|Schutzzone II|3|1|1|2.5"},
        {"SCHACHTBAUART", 3, "O|ohne Schachtunterteil|-1|1|1|1"},
        // Rows 0 given in a list are written only where the lists' row 0 is missing.
        {"BAUSTATUS", 0, "unbekannt|unbekannt|-1|1|1|1"},
        {"ENTWGEBIET", 0, "unbekannt|unbekannt|-1|1|1|1"},
        {"ABWASSERART", 4, "Abwasser mit wassergefähr|Abwasser mit wassergefährdenden Stoffen|3|1|1|1"},
        {"GKHERKUNFT", 9, "vermessen|vermessen|101|1|1|1"},
        {"FRDGRABTYP", 0, "unbekannt|unbekannt|-1|1|1|1"},
        {"WASFORMSTUCKTYP", 4, "Be-Entlüftung|Be-Entlüftungseinrichtung|4|1|1|1"},
        {"W2_STZPKTART", 11, "Streckenschieber (Markier|Streckenschieber  (Markiert)|252|1|1|1"},
        {"ADRESSEN", 0, "unbekannt|unbekannt|-1|1|1|1"},
        {"INNENSCHUTZ", 0, "unbekannt|unbekannt|-1|1|1|1"},
        {"INNENSCHUTZ", 1, ""},
    };
    for (const Expected& c : cases)
        EXPECT_EQ(ListRow(QString::fromUtf8(c.table), c.id), QString::fromUtf8(c.row)) << c.table << " " << c.id;
    EXPECT_EQ(Values(QStringLiteral("SELECT SCHLUESSEL FROM MATERIAL WHERE ID > 0 ORDER BY ID")).join(QLatin1Char(',')),
              QStringLiteral("0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23"));
    for (const TListTable& list : ListTables())
        EXPECT_EQ(ListRow(list.table, 0), QStringLiteral("unbekannt|unbekannt|-1|1|1|1")) << list.table.toStdString();

    EXPECT_EQ(Values(QStringLiteral("SELECT ID || ':' || IDIMPGRUPPE FROM TYP ORDER BY ID")),
              (QStringList{"0:1", "1:1", "2:1"}));
    // The system groups with the name prefix of the default options.
    EXPECT_EQ(Values(QStringLiteral("SELECT NAME || ':' || IDTYP FROM IMPGRUPPE ORDER BY ID")),
              (QStringList{"0000 unbekannt:1", "0001 Standard:1", "0002 Eingabe:1", "0003 automatisch:1"}));
    EXPECT_EQ(Value(QStringLiteral("SELECT BEZEICH || ':' || IDIMPGRUPPE FROM SCHACHT WHERE ID = 0")),
              QStringLiteral("unbekannt:1"));
    EXPECT_EQ(Value(QStringLiteral("SELECT TIEFE FROM SCHACHT WHERE ID = 0")), QStringLiteral("0"));
    EXPECT_EQ(Value(QStringLiteral("SELECT DBAUJAHR FROM HALTUNG WHERE ID = 0")), QStringLiteral("01.01.1880"));
    for (const char* table : {"ZULAUF", "ABLAUF", "HAUSAN", "TEINZUG", "ANSCHLUSSPKT", "DIINSTOFFLISTE", "DIINGENTYP",
                              "W2_QUELLE", "W2_PUMPE", "W2_KNOTEN"})
        EXPECT_EQ(Value(QStringLiteral("SELECT IDIMPGRUPPE FROM ") + QString::fromUtf8(table) +
                        QStringLiteral(" WHERE ID = 0")),
                  QStringLiteral("1"))
            << table;
    // Every browse query now lists its row 0.
    EXPECT_EQ(Values(QStringLiteral("SELECT COUNT(*) FROM HALTUNG")), QStringList{"1"});
    TQuery& haltung = DMBestand().QryHaltung;
    haltung.Open();
    EXPECT_EQ(haltung.RecordCount(), 1);
    haltung.Close();
}

TEST_F(StandardListenTest, RunningItAgainAddsOnlyWhatIsMissingAndKeepsTheUsersChanges)
{
    const QStringList before = Snapshot();
    InitLists();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(messages.infos().isEmpty());

    Exec(QStringLiteral("UPDATE MATERIAL SET NAME = 'Beton neu' WHERE ID = 2"));
    Exec(QStringLiteral("DELETE FROM MATERIAL WHERE ID = 5"));
    Exec(QStringLiteral("DELETE FROM HALTUNG WHERE ID = 0"));
    InitLists();
    EXPECT_EQ(ListRow(QStringLiteral("MATERIAL"), 2), QStringLiteral("Beton neu|Beton|1|1|1|1"));
    // The missing row comes back with the next free key.
    EXPECT_EQ(ListRow(QStringLiteral("MATERIAL"), 5), QStringLiteral("CNS|Edelstahl|24|1|1|1"));
    EXPECT_EQ(Count(QStringLiteral("HALTUNG WHERE ID = 0")), 1);
    EXPECT_TRUE(messages.infos().isEmpty());
}

TEST_F(StandardListenTest, NamesAreTranslatedExceptTheRowsZeroOfTheLists)
{
    InstallTranslator(&English);
    Exec(QStringLiteral("DELETE FROM MATERIAL"));
    Exec(QStringLiteral("DELETE FROM SCHACHT"));
    InitLists();
    EXPECT_EQ(ListRow(QStringLiteral("MATERIAL"), 0), QStringLiteral("unbekannt|unbekannt|-1|1|1|1"));
    EXPECT_EQ(ListRow(QStringLiteral("MATERIAL"), 1), QStringLiteral("Stz|stoneware|0|1|1|1"));
    EXPECT_EQ(Value(QStringLiteral("SELECT BEZEICH FROM SCHACHT WHERE ID = 0")), QStringLiteral("unknown"));
}

TEST_F(StandardListenTest, AFailingListRowIsSilentAndAnyOtherFailureEndsTheInitialisation)
{
    // List rows that cannot be written are passed over.
    Exec(QStringLiteral("DELETE FROM MATERIAL"));
    Exec(QStringLiteral("DELETE FROM PROFIL WHERE ID = 4"));
    Exec(QStringLiteral("ALTER TABLE MATERIAL DROP NAMELANG"));
    Exec(QStringLiteral("DELETE FROM W2_KNOTEN"));
    InitLists();
    EXPECT_TRUE(messages.infos().isEmpty()) << messages.infos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Count(QStringLiteral("MATERIAL")), 0);
    EXPECT_EQ(ListRow(QStringLiteral("PROFIL"), 4), QStringLiteral("Rechteck|Rechteckprofil (geschlossen)|3|1|1|1"));
    EXPECT_EQ(Count(QStringLiteral("W2_KNOTEN")), 1);

    // The rating defaults fail: the steps after them are not run.
    Exec(QStringLiteral("DELETE FROM ZBGRUPPE1"));
    Exec(QStringLiteral("ALTER TABLE ZBGRUPPE1 DROP BENUTZEN"));
    Exec(QStringLiteral("DELETE FROM W2_KNOTEN"));
    Exec(QStringLiteral("DELETE FROM PROFIL WHERE ID = 4"));
    InitLists();
    ASSERT_EQ(messages.infos().size(), 1);
    EXPECT_TRUE(messages.infos()[0].startsWith(QStringLiteral("Fehler: Fehler beim Ausführen eines SQL Befehls: ")))
        << messages.infos()[0].toStdString();
    EXPECT_TRUE(messages.infos()[0].contains(QStringLiteral("ZBGRUPPE1")));
    EXPECT_EQ(ListRow(QStringLiteral("PROFIL"), 4), QStringLiteral("Rechteck|Rechteckprofil (geschlossen)|3|1|1|1"));
    EXPECT_EQ(Count(QStringLiteral("W2_KNOTEN")), 0);
}

TEST(StandardListsFile, AFaultyLineIsReportedWithItsNumber)
{
    TestDir dir;
    const QString file = dir.write(QStringLiteral("listen.txt"), "LISTE MATERIAL Faktor=1\n  1 Stz Steinzeug next\n\n"
                                                                 "  2 B Beton\n");
    try {
        ReadStandardLists(file);
        FAIL() << "kein Fehler";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral(" Zeile 4: "))) << e.message().toStdString();
    }
    dir.write(QStringLiteral("listen.txt"), "LISTE KANALART\n  2 KR \"Regen wasser\" next 0.5\n  3 KS = 7\n");
    const std::vector<TStandardList> lists = ReadStandardLists(file);
    ASSERT_EQ(lists.size(), 1u);
    ASSERT_EQ(lists[0].rows.size(), 2u);
    EXPECT_EQ(lists[0].rows[0].nameLang, QStringLiteral("Regen wasser"));
    EXPECT_TRUE(lists[0].rows[0].key.isEmpty());
    EXPECT_EQ(lists[0].rows[0].factor, 0.5);
    EXPECT_EQ(lists[0].rows[1].nameLang, QStringLiteral("KS"));
    EXPECT_EQ(lists[0].rows[1].key, QStringLiteral("7"));
    EXPECT_EQ(lists[0].rows[1].factor, 1.0);
}

TEST_F(StandardListenTest, DeleteProjectDataRemovesTheInventoryButItsRowsZero)
{
    Exec(QStringLiteral("INSERT INTO SCHACHT (ID, BEZEICH) VALUES (1, 'S1')"));
    Exec(QStringLiteral("INSERT INTO SCHACHT (ID, BEZEICH) VALUES (2, 'S2')"));
    Exec(QStringLiteral("INSERT INTO HALTUNG (ID, BEZEICH, IDSCHO, IDSCHU) VALUES (1, 'H1', 1, 2)"));
    Exec(QStringLiteral("INSERT INTO ZULAUF (ID, IDSCHACHT, IDHALTUNG) VALUES (1, 2, 1)"));
    Exec(QStringLiteral("INSERT INTO ABLAUF (ID, IDSCHACHT, IDHALTUNG) VALUES (1, 1, 1)"));
    Exec(QStringLiteral("INSERT INTO DECKEL (ID, IDSCHACHT) VALUES (1, 1)"));
    Exec(QStringLiteral("INSERT INTO ECKEN (ID, IDSCHACHT) VALUES (1, 1)"));
    Exec(QStringLiteral("INSERT INTO WEHR (ID, IDSCHACHT) VALUES (1, 1)"));
    Exec(QStringLiteral("INSERT INTO STUTZEN (ID, IDHALTUNG) VALUES (1, 1)"));
    Exec(QStringLiteral("INSERT INTO LEITUNG (ID, IDHALTUNG) VALUES (1, 1)"));

    messages.expectQuestion(QStringLiteral("Projektdaten wirklich löschen?"), false);
    EXPECT_FALSE(DeleteProjectData());
    EXPECT_EQ(Count(QStringLiteral("HALTUNG")), 2);

    TQuery& haltung = DMBestand().QryHaltung;
    haltung.Open();
    EXPECT_EQ(haltung.RecordCount(), 2);
    messages.expectQuestion(QStringLiteral("Projektdaten wirklich löschen?"), true);
    EXPECT_TRUE(DeleteProjectData());
    EXPECT_TRUE(messages.allQuestionsAsked());
    EXPECT_EQ(messages.logLines(), (QStringList{"Lösche Deckel. ", "Lösche Ecken. ", "Lösche Wehre. ", "Lösche Schacht. ",
                                                "Lösche Zulauf. ", "Lösche Ablauf. ", "Lösche Haltung. "}));
    EXPECT_EQ(haltung.RecordCount(), 1); // reread
    haltung.Close();
    const std::pair<const char*, int> counts[] = {{"SCHACHT", 1}, {"HALTUNG", 1}, {"ZULAUF", 0},  {"ABLAUF", 0},
                                                  {"DECKEL", 0},  {"ECKEN", 0},   {"WEHR", 0},    {"STUTZEN", 1},
                                                  {"LEITUNG", 1}, {"MATERIAL", 25}, {"IMPGRUPPE", 4}};
    for (const auto& [table, count] : counts)
        EXPECT_EQ(Count(QString::fromUtf8(table)), count) << table;
    // The next initialisation brings the rows 0 of inlets and outlets back.
    InitLists();
    EXPECT_EQ(Count(QStringLiteral("ZULAUF")), 1);
    EXPECT_EQ(Count(QStringLiteral("ABLAUF")), 1);
}
