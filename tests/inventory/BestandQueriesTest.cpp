#include "ProjectFixture.h"

#include "db/SqlFunctions.h"
#include "inventory/DMDBBestand.h"

namespace {

class BestandTest : public ProjectTest {
protected:
    // Row 0 in every table of the dictionary, as the joins expect it.
    void RowsZero()
    {
        for (const DDictTable& t : DMDatadict().Tables()) {
            if (Count(t.name + QStringLiteral(" WHERE ID = 0")) == 0)
                Exec(QStringLiteral("INSERT INTO ") + t.name + QStringLiteral(" (ID) VALUES (0)"));
        }
    }
    QStringList Column(TQuery& q, const QString& column)
    {
        QStringList values;
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            values << q.FieldByName(column).AsString().trimmed();
        q.Close();
        return values;
    }
};

} // namespace

TEST_F(BestandTest, TheSectionsQueryListsRowZeroAndHidesARowWithANullReference)
{
    RowsZero();
    Exec(QStringLiteral("UPDATE HALTUNG SET BEZEICH = 'unbekannt' WHERE ID = 0"));
    Exec(QStringLiteral("INSERT INTO MATERIAL (ID, NAME) VALUES (30, 'PVC')"));
    Exec(QStringLiteral("INSERT INTO SCHACHT (ID, BEZEICH) VALUES (1, 'S1')"));
    Exec(QStringLiteral("INSERT INTO SCHACHT (ID, BEZEICH) VALUES (2, 'S2')"));
    Exec(QStringLiteral("INSERT INTO HALTUNG (ID, BEZEICH, IDSCHO, IDSCHU, IDMATERIAL) VALUES (1, 'H1', 1, 2, 30)"));
    Exec(QStringLiteral("INSERT INTO HALTUNG (ID, BEZEICH, IDMATERIAL) VALUES (2, 'H2', NULL)"));
    Exec(QStringLiteral("INSERT INTO HALTUNG (ID, BEZEICH, IDMATERIAL) VALUES (3, 'H3', 99)"));

    TQuery& q = DMBestand().QryHaltung;
    EXPECT_EQ(Column(q, QStringLiteral("BEZEICH")), (QStringList{"H1", "unbekannt"}));
    EXPECT_EQ(Count(QStringLiteral("HALTUNG")), 4);
    q.Open();
    ASSERT_TRUE(q.Locate(QStringLiteral("ID"), 1));
    EXPECT_EQ(q.FieldByName(QStringLiteral("SCHACHTOBEN")).AsString(), QStringLiteral("S1"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("SCHACHTUNTEN")).AsString(), QStringLiteral("S2"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("MATERIAL")).AsString(), QStringLiteral("PVC"));
    q.Close();

    // The window's filter replaces the line after WHERE.
    ASSERT_TRUE(SetWhere(q, QStringLiteral("H.BEZEICH = 'H1' AND\n"), false));
    EXPECT_EQ(Column(q, QStringLiteral("BEZEICH")), QStringList{"H1"});
    ASSERT_TRUE(SetWhere(q, QStringLiteral("H.ID >= 0 AND\n"), false));
}

TEST_F(BestandTest, DetailQueriesFollowTheirParentAndJunctionsShowTheirPosition)
{
    RowsZero();
    Exec(QStringLiteral("INSERT INTO HALTUNG (ID, BEZEICH) VALUES (5, 'H5')"));
    Exec(QStringLiteral("INSERT INTO STUTZEN (ID, IDHALTUNG, POS, EOS) VALUES (1, 5, 4, 12.5)"));
    Exec(QStringLiteral("INSERT INTO STUTZEN (ID, IDHALTUNG, POS, EOS) VALUES (2, 5, 16, 3)"));
    Exec(QStringLiteral("INSERT INTO STUTZEN (ID, IDHALTUNG, POS, EOS) VALUES (3, 5, 0, 7)"));
    Exec(QStringLiteral("INSERT INTO STUTZEN (ID, IDHALTUNG, POS, EOS) VALUES (4, 6, 8, 1)"));
    Exec(QStringLiteral("INSERT INTO ZULAUF (ID, IDHALTUNG, NR) VALUES (1, 5, 2)"));
    Exec(QStringLiteral("INSERT INTO ZULAUF (ID, IDHALTUNG, NR) VALUES (2, 5, 1)"));

    TQuery& stutzen = DMBestand().QryStutzen;
    ASSERT_TRUE(SetWhere(stutzen, QStringLiteral("STZ.IDHALTUNG = 5 AND\n"), false));
    EXPECT_EQ(Column(stutzen, QStringLiteral("CALCPOS")), (QStringList{"unbekannt", "oben", "rechts"}));
    EXPECT_EQ(Column(stutzen, QStringLiteral("ID")), (QStringList{"2", "3", "1"}));

    TQuery& zulauf = DMBestand().QryZulauf;
    ASSERT_TRUE(SetWhere(zulauf, QStringLiteral("Z.IDHALTUNG = 5 AND\n"), false));
    EXPECT_EQ(Column(zulauf, QStringLiteral("ID")), (QStringList{"2", "1"}));
}

TEST(ObjectKind, TheKindNameComesFromTheFirstTwoCharactersOfTheKey)
{
    const std::pair<const char*, const char*> cases[] = {
        {"0815", "Haltung"}, {"0715", ""},      {"01", "Schacht"},         {"0200000001", "Deckel"},
        {"03", "Ablauf"},    {"04", "Zulauf"},  {"05", "Ecken"},           {"09", "Leitung"},
        {"20", "Befahrungsereignis"},            {"21", "TV-Befahrung"},    {"8", ""},
        {"", ""},
    };
    for (const auto& [key, name] : cases)
        EXPECT_EQ(TDMBestand::GetObjectKindName(QString::fromUtf8(key)), QString::fromUtf8(name)) << key;
}
