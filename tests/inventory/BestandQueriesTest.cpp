/*
 * Tests the inventory data module's read side. They cover the section query with its joins and
 * filter, and the inlet, outlet, junction and cover queries that follow the current section or
 * manhole. They also cover locating records outside the active filter and the object kind named by
 * a key. Before its own data, each test seeds row 0 in every dictionary table, and Column opens a
 * query, collects one trimmed column and closes it again. The queries belong to the shared
 * DMBestand object, so a test that narrows a WHERE clause or sets a callback widens or clears it
 * again before it ends.
 */
#include "ProjectFixture.h"
#include "ScriptedMessages.h"

#include "db/SqlFunctions.h"
#include "inventory/DMDBBestand.h"

namespace {

class BestandTest : public ProjectTest {
protected:
    // Row 0 in every table of the dictionary, as the joins expect it.
    void RowsZero()
    {
        // Checking with Count first lets RowsZero run on tables that already hold a row 0 without
        // inserting a second row with that ID.
        for (const DDictTable& t : DMDatadict().Tables()) {
            if (Count(t.name + QStringLiteral(" WHERE ID = 0")) == 0)
                Exec(QStringLiteral("INSERT INTO ") + t.name + QStringLiteral(" (ID) VALUES (0)"));
        }
    }
    // The query is walked from First to Eof and closed at the end, so the caller gets it back
    // closed, whatever state it was in before.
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
    // Naming row 0 makes it visible in the BEZEICH column, where it shows up as "unbekannt" next
    // to H1.
    Exec(QStringLiteral("UPDATE HALTUNG SET BEZEICH = 'unbekannt' WHERE ID = 0"));
    Exec(QStringLiteral("INSERT INTO MATERIAL (ID, NAME) VALUES (30, 'PVC')"));
    Exec(QStringLiteral("INSERT INTO SCHACHT (ID, BEZEICH) VALUES (1, 'S1')"));
    Exec(QStringLiteral("INSERT INTO SCHACHT (ID, BEZEICH) VALUES (2, 'S2')"));
    Exec(QStringLiteral("INSERT INTO HALTUNG (ID, BEZEICH, IDSCHO, IDSCHU, IDMATERIAL) VALUES (1, 'H1', 1, 2, 30)"));
    // H2 has a NULL material and H3 points at material 99, which does not exist; with row 0 the
    // table holds four rows, yet the query returns neither H2 nor H3.
    Exec(QStringLiteral("INSERT INTO HALTUNG (ID, BEZEICH, IDMATERIAL) VALUES (2, 'H2', NULL)"));
    Exec(QStringLiteral("INSERT INTO HALTUNG (ID, BEZEICH, IDMATERIAL) VALUES (3, 'H3', 99)"));

    TQuery& q = DMBestand().QryHaltung;
    EXPECT_EQ(Column(q, QStringLiteral("BEZEICH")), (QStringList{"H1", "unbekannt"}));
    EXPECT_EQ(Count(QStringLiteral("HALTUNG")), 4);
    q.Open();
    // Locate on the open query makes H1 current so its joined columns can be read: IDSCHO 1 and
    // IDSCHU 2 resolve to the names S1 and S2, IDMATERIAL 30 to PVC.
    ASSERT_TRUE(q.Locate(QStringLiteral("ID"), 1));
    EXPECT_EQ(q.FieldByName(QStringLiteral("SCHACHTOBEN")).AsString(), QStringLiteral("S1"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("SCHACHTUNTEN")).AsString(), QStringLiteral("S2"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("MATERIAL")).AsString(), QStringLiteral("PVC"));
    q.Close();

    // The window's filter replaces the line after WHERE.
    ASSERT_TRUE(SetWhere(q, QStringLiteral("H.BEZEICH = 'H1' AND\n"), false));
    EXPECT_EQ(Column(q, QStringLiteral("BEZEICH")), QStringList{"H1"});
    // Sets a filter that every ID from 0 up passes, so later tests on the shared query are not
    // limited to H1.
    ASSERT_TRUE(SetWhere(q, QStringLiteral("H.ID >= 0 AND\n"), false));
}

TEST_F(BestandTest, DetailQueriesFollowTheirParentAndJunctionsShowTheirPosition)
{
    RowsZero();
    Exec(QStringLiteral("INSERT INTO HALTUNG (ID, BEZEICH) VALUES (5, 'H5')"));
    // Three junctions of section 5 with positions 4, 16 and 0 and distances 12.5, 3 and 7;
    // junction 4 belongs to section 6 and must stay out.
    Exec(QStringLiteral("INSERT INTO STUTZEN (ID, IDHALTUNG, POS, EOS) VALUES (1, 5, 4, 12.5)"));
    Exec(QStringLiteral("INSERT INTO STUTZEN (ID, IDHALTUNG, POS, EOS) VALUES (2, 5, 16, 3)"));
    Exec(QStringLiteral("INSERT INTO STUTZEN (ID, IDHALTUNG, POS, EOS) VALUES (3, 5, 0, 7)"));
    Exec(QStringLiteral("INSERT INTO STUTZEN (ID, IDHALTUNG, POS, EOS) VALUES (4, 6, 8, 1)"));
    Exec(QStringLiteral("INSERT INTO ZULAUF (ID, IDHALTUNG, NR) VALUES (1, 5, 2)"));
    Exec(QStringLiteral("INSERT INTO ZULAUF (ID, IDHALTUNG, NR) VALUES (2, 5, 1)"));

    TQuery& stutzen = DMBestand().QryStutzen;
    ASSERT_TRUE(SetWhere(stutzen, QStringLiteral("STZ.IDHALTUNG = 5 AND\n"), false));
    // The rows come in the order of EOS (3, 7, 12.5), giving IDs 2, 3, 1; CALCPOS turns position
    // 16 into "unbekannt", 0 into "oben" and 4 into "rechts".
    EXPECT_EQ(Column(stutzen, QStringLiteral("CALCPOS")), (QStringList{"unbekannt", "oben", "rechts"}));
    EXPECT_EQ(Column(stutzen, QStringLiteral("ID")), (QStringList{"2", "3", "1"}));

    TQuery& zulauf = DMBestand().QryZulauf;
    ASSERT_TRUE(SetWhere(zulauf, QStringLiteral("Z.IDHALTUNG = 5 AND\n"), false));
    // Inlet 2 has NR 1 and comes before inlet 1 with NR 2.
    EXPECT_EQ(Column(zulauf, QStringLiteral("ID")), (QStringList{"2", "1"}));
}

TEST_F(BestandTest, DetailQueriesFollowTheCurrentSectionAndManholeWithoutRecursion)
{
    RowsZero();
    Exec(QStringLiteral("INSERT INTO SCHACHT (ID, BEZEICH) VALUES (1, 'S1')"));
    Exec(QStringLiteral("INSERT INTO SCHACHT (ID, BEZEICH) VALUES (2, 'S2')"));
    Exec(QStringLiteral("INSERT INTO DECKEL (ID, IDSCHACHT, NR) VALUES (7, 2, 1)"));
    Exec(QStringLiteral("INSERT INTO HALTUNG (ID, BEZEICH) VALUES (5, 'H5')"));
    Exec(QStringLiteral("INSERT INTO HALTUNG (ID, BEZEICH) VALUES (6, 'H6')"));
    Exec(QStringLiteral("INSERT INTO ZULAUF (ID, IDHALTUNG, NR) VALUES (1, 5, 1)"));
    Exec(QStringLiteral("INSERT INTO ABLAUF (ID, IDHALTUNG, NR) VALUES (2, 6, 1)"));
    Exec(QStringLiteral("INSERT INTO STUTZEN (ID, IDHALTUNG, POS, EOS) VALUES (3, 6, 4, 1)"));

    TDMBestand& bestand = DMBestand();
    // IDs are read by row index through Value instead of moving the cursor, so collecting them
    // does not change the current record; an empty result gives an empty string.
    auto ids = [](TQuery& q) {
        QStringList values;
        for (int row = 0; row < q.RecordCount(); ++row)
            values << q.Value(row, q.FieldIndex(QStringLiteral("ID"))).toString();
        return values.join(QLatin1Char(','));
    };
    // Expected detail IDs per section, comma-separated; section 0 sees the row 0 that RowsZero put
    // into each detail table.
    const struct {
        int section;
        const char* inlets;
        const char* outlets;
        const char* junctions;
    } sectionCases[] = {{5, "1", "", ""}, {6, "", "2", "3"}, {0, "0", "0", "0"}}; // the rows 0 belong to section 0
    TQuery& sections = bestand.QryHaltung;
    sections.Open();
    for (const auto& c : sectionCases) {
        // The detail queries are read right after LocateHaltung returns, so they must already have
        // followed the new current section.
        ASSERT_TRUE(bestand.LocateHaltung(c.section));
        EXPECT_EQ(ids(bestand.QryZulauf), QString::fromUtf8(c.inlets)) << c.section;
        EXPECT_EQ(ids(bestand.QryAblauf), QString::fromUtf8(c.outlets)) << c.section;
        EXPECT_EQ(ids(bestand.QryStutzen), QString::fromUtf8(c.junctions)) << c.section;
    }

    // A change of the current section while the window follows the last
    // one is processed after it, not inside it.
    int depth = 0;
    QList<int> seen;
    // The depth counter fails the test if the callback is entered again while it runs; the first
    // call moves the query to section 6 from inside the callback, which must lead to a second,
    // separate call.
    bestand.HaltungGeaendert = [&] {
        ++depth;
        EXPECT_EQ(depth, 1);
        seen << bestand.HaltungId();
        if (seen.size() == 1)
            sections.Locate(QStringLiteral("ID"), 6);
        --depth;
    };
    ASSERT_TRUE(bestand.LocateHaltung(5));
    bestand.HaltungGeaendert = nullptr;
    // Both sections were reported in order, and the details end on section 6, whose outlet is 2.
    EXPECT_EQ(seen, (QList<int>{5, 6}));
    EXPECT_EQ(ids(bestand.QryAblauf), QStringLiteral("2"));

    // While the controls are disabled the details stay; enabling them
    // catches up once.
    sections.DisableControls();
    // Moving to section 5 with controls disabled leaves the outlets of section 6 in the detail
    // query.
    sections.Locate(QStringLiteral("ID"), 5);
    EXPECT_EQ(ids(bestand.QryAblauf), QStringLiteral("2"));
    // Enabling the controls brings the details to section 5, whose inlet is 1.
    sections.EnableControls();
    EXPECT_EQ(ids(bestand.QryZulauf), QStringLiteral("1"));

    TQuery& manholes = bestand.QrySchacht;
    manholes.Open();
    ASSERT_TRUE(bestand.LocateSchacht(2));
    EXPECT_EQ(ids(bestand.QryDeckel), QStringLiteral("7"));
    ASSERT_TRUE(bestand.LocateSchacht(1));
    EXPECT_EQ(ids(bestand.QryDeckel), QString());

    // Refreshing keeps the record and the details see new rows.
    Exec(QStringLiteral("INSERT INTO DECKEL (ID, IDSCHACHT, NR) VALUES (8, 1, 1)"));
    // Cover 8 was inserted outside the query; after the refresh manhole 1 is still current and its
    // detail query returns the new cover.
    bestand.RefreshSchacht(true);
    EXPECT_EQ(bestand.SchachtId(), 1);
    EXPECT_EQ(ids(bestand.QryDeckel), QStringLiteral("8"));
    sections.Close();
    manholes.Close();
}

TEST_F(BestandTest, LocatingOutsideTheFilterStaysAndNamesTheFilter)
{
    RowsZero();
    Exec(QStringLiteral("INSERT INTO SCHACHT (ID, BEZEICH) VALUES (1, 'S1')"));
    Exec(QStringLiteral("INSERT INTO SCHACHT (ID, BEZEICH) VALUES (2, 'S2')"));
    Exec(QStringLiteral("INSERT INTO ZULAUF (ID, IDSCHACHT, NR) VALUES (4, 2, 1)"));
    Exec(QStringLiteral("INSERT INTO ZULAUF (ID, IDSCHACHT, NR) VALUES (5, 1, 1)"));
    Exec(QStringLiteral("INSERT INTO HALTUNG (ID, BEZEICH) VALUES (5, 'H5')"));
    TDMBestand& bestand = DMBestand();
    bestand.HaltungFilterTitel = [] { return QStringLiteral("nur H5"); };
    bestand.SchachtFilterTitel = [] { return QStringLiteral("nur S2"); };
    // Only manhole 2 passes the manhole filter; the titles set just above are what the info
    // messages quote.
    ASSERT_TRUE(SetWhere(bestand.QrySchacht, QStringLiteral("S.ID = 2 AND\n"), true));
    bestand.QryHaltung.Open();
    ASSERT_TRUE(bestand.LocateHaltung(5));

    ScriptedMessages messages;
    // Section 99 is not in the section filter, so LocateHaltung returns false and section 5 stays
    // current.
    EXPECT_FALSE(bestand.LocateHaltung(99));
    EXPECT_EQ(bestand.HaltungId(), 5);
    // Inlet 4 sits at manhole 2, inside the filter, and is found; inlet 5 sits at manhole 1,
    // outside it, and is refused with the manhole filter's title.
    EXPECT_TRUE(bestand.LocateZuAblauf(4, true));
    EXPECT_EQ(bestand.QrySchachtZulauf.FieldByName(QStringLiteral("ID")).AsInteger(), 4);
    EXPECT_FALSE(bestand.LocateZuAblauf(5, true));
    EXPECT_FALSE(bestand.LocateSchacht(1));
    EXPECT_EQ(bestand.SchachtId(), 2);
    // One message per refused locate, in call order; each names the kind of record and the title
    // of the filter that left it out.
    EXPECT_EQ(messages.infos(),
              (QStringList{"Die Haltung ist nicht in diesem Filter enthalten.\r\n\r\nAktueller Haltungsfilter: nur H5",
                           "Der Zu/Ablauf ist nicht in diesem Filter enthalten.\r\n\r\nAktueller Schachtfilter: nur S2",
                           "Der Schacht ist nicht in diesem Filter enthalten.\r\n\r\nAktueller Schachtfilter: nur S2"}));
    bestand.HaltungFilterTitel = nullptr;
    bestand.SchachtFilterTitel = nullptr;
    // Widens the manhole filter again after the title callbacks are cleared, so later tests see
    // unfiltered queries.
    ASSERT_TRUE(SetWhere(bestand.QrySchacht, QStringLiteral("S.ID >= 0 AND\n"), false));
    bestand.QryHaltung.Close();
}

// Only the first two characters count: "0200000001" still names "Deckel", an unknown prefix such
// as "07" gives an empty name, and so does a key shorter than two characters such as "8" or "".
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
