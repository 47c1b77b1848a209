/*
 * Tests the insert helpers for inspection reports, runs and observations. Each helper takes a
 * value record, writes one row and sets the record's ID, which Row then uses to read columns back
 * as text. The cases cover filled-in profile sizes, default zero IDs and NULLs, year-only dates,
 * quote characters in text columns, decimal commas and an engine error stopping the insert.
 */
#include "ProjectFixture.h"

#include "inspection/BefahrungSchreiben.h"

namespace {

class BefahrungSchreibenTest : public ProjectTest {
protected:
    // The columns of one row as texts, by name.
    QStringList Row(const QString& table, const QString& id, const QStringList& columns)
    {
        TQuery q;
        q.SetSqlText(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + table +
                     QStringLiteral(" WHERE ID = ") + id);
        q.Open();
        QStringList values;
        for (int i = 0; i < q.FieldCount(); ++i)
            values << (q.Fields(i).IsNull() ? QStringLiteral("NULL") : q.Fields(i).AsString());
        return values;
    }
};

// A text with both quote characters and an inch sign, as a remark may hold.
const QString Quoted = QStringLiteral("Rohr 8\" bei O'Brien's Haus \"alt\"");

} // namespace

TEST_F(BefahrungSchreibenTest, AStagedRunTakesItsProfileFromTheOtherMeasureAndEmptyIdsAsZeroOrNull)
{
    const struct {
        const char* breite;
        const char* hohe;
        const char* expected;
    } cases[] = {{"", "300", "300|300"}, {"400", "", "400|400"}, {"", "", "0|0"}, {"250", "300", "250|300"}};
    for (const auto& c : cases) {
        TZWBefahrungWerte r;
        r.PROFILBREITE = QString::fromLatin1(c.breite);
        r.PROFILHOHE = QString::fromLatin1(c.hohe);
        ASSERT_TRUE(InsertZWBefahrung(false, r));
        EXPECT_EQ(Row(QStringLiteral("ZWBEFAHRUNG"), r.ID, {QStringLiteral("PROFILBREITE || '|' || PROFILHOHE")})[0],
                  QString::fromLatin1(c.expected));
        // The record keeps what was given.
        EXPECT_EQ(r.PROFILBREITE, QString::fromLatin1(c.breite));
    }
    // An empty record stores 0 in the ID columns but NULL for the opposite run, the planned length
    // and the date.
    TZWBefahrungWerte r;
    InsertZWBefahrung(false, r);
    EXPECT_EQ(Row(QStringLiteral("ZWBEFAHRUNG"), r.ID,
                  {"IDBERICHT", "IDIMPGRUPPE", "IDHALTUNG", "IDSCHO", "IDSCHU", "IDGEGENBEFAHR", "LANGEPLAN", "DATUM"}),
              (QStringList{"0", "0", "0", "0", "0", "NULL", "NULL", "NULL"}));
    // Given IDs are kept; the next drawn one follows the largest.
    TZWBefahrungWerte given;
    given.ID = QStringLiteral("40");
    // With the flag true a given ID is kept, and the next drawn ID is one above the largest: 40,
    // then 41.
    InsertZWBefahrung(true, given);
    TZWBefahrungWerte next;
    InsertZWBefahrung(true, next);
    EXPECT_EQ(given.ID, QStringLiteral("40"));
    EXPECT_EQ(next.ID, QStringLiteral("41"));
}

TEST_F(BefahrungSchreibenTest, DatesGivenAsAYearStandForItsFirstOfJanuary)
{
    // A two- or four-digit year becomes 1 January of that year ("97" is 1997), while empty or "0"
    // stores NULL.
    const std::pair<const char*, const char*> cases[] = {
        {"97", "01.01.1997"}, {"1997", "01.01.1997"}, {"12.06.2023", "12.06.2023"}, {"", "NULL"}, {"0", "NULL"}};
    for (const auto& [given, stored] : cases) {
        TBerichtWerte report;
        report.DATUM = QString::fromLatin1(given);
        InsertTVBericht(false, report);
        TZWBefahrungWerte run;
        run.DATUM = QString::fromLatin1(given);
        InsertZWBefahrung(false, run);
        EXPECT_EQ(Row(QStringLiteral("TVBERICHT"), report.ID, {"DATUM"})[0], QString::fromLatin1(stored)) << given;
        EXPECT_EQ(Row(QStringLiteral("ZWBEFAHRUNG"), run.ID, {"DATUM"})[0], QString::fromLatin1(stored)) << given;
    }
}

TEST_F(BefahrungSchreibenTest, AQuoteInEveryTextColumnIsStoredAsGiven)
{
    // Each text column gets the quoted text, cut to its width.
    const auto check = [this](const QString& table, const QString& id, const QStringList& columns) {
        const QStringList values = Row(table, id, columns);
        for (int i = 0; i < columns.size(); ++i) {
            TQuery q;
            q.SetSqlText(QStringLiteral("SELECT ") + columns[i] + QStringLiteral(" FROM ") + table);
            q.Open();
            EXPECT_EQ(values[i], Quoted.left(q.Fields(0).Size())) << table.toStdString() << "." << columns[i].toStdString();
        }
    };
    TBerichtWerte b;
    b.NAME = b.KLISTE = b.GRUND = b.FOTOPFAD = b.DURCHGEFIN = b.ANWESENDE = Quoted;
    for (const bool staged : {true, false}) {
        TBerichtWerte r = b;
        r.NAME = Quoted.left(25);
        r.KLISTE = Quoted.left(20);
        staged ? InsertZWBericht(false, r) : InsertTVBericht(false, r);
        check(staged ? QStringLiteral("ZWBERICHT") : QStringLiteral("TVBERICHT"), r.ID,
              {"NAME", "KLISTE", "GRUND", "FOTOPFAD", "DURCHGEFIN", "ANWESENDE"});
    }
    TZWBefahrungWerte zb;
    for (QString* t : {&zb.ANMABSCHACHT, &zb.ANMZUSCHACHT, &zb.ANMBEFAHRER, &zb.BEFAHRER, &zb.VIDEOBAND, &zb.ZUSTAND,
                       &zb.SCHACHTBEZ, &zb.SCHACHTUNT, &zb.STRASSE, &zb.ORTSLAGE, &zb.PROFILARTTEXT, &zb.MATERIAL,
                       &zb.KANALART, &zb.LIVK, &zb.LIV, &zb.HBEZAUSDATEI, &zb.BEFRICHTUNG, &zb.GEREINIGT})
        *t = Quoted;
    // The engine refuses a text longer than its column; the importers cut.
    zb.BEFAHRER = Quoted.left(40);
    // Each field cut to its column width, so the insert is not refused.
    for (auto [t, n] : {std::pair{&zb.VIDEOBAND, 10}, {&zb.ZUSTAND, 5}, {&zb.SCHACHTBEZ, 25}, {&zb.SCHACHTUNT, 25},
                        {&zb.STRASSE, 25}, {&zb.ORTSLAGE, 30}, {&zb.PROFILARTTEXT, 25}, {&zb.MATERIAL, 10},
                        {&zb.KANALART, 3}, {&zb.LIVK, 2}, {&zb.HBEZAUSDATEI, 25}, {&zb.BEFRICHTUNG, 1},
                        {&zb.GEREINIGT, 1}})
        *t = Quoted.left(n);
    InsertZWBefahrung(false, zb);
    check(QStringLiteral("ZWBEFAHRUNG"), zb.ID,
          {"ANMABSCHACHT", "ANMZUSCHACHT", "ANMBEFAHRER", "BEFAHRER", "VIDEOBAND", "ZUSTAND", "SCHACHTBEZ",
           "SCHACHTUNT", "STRASSE", "ORTSLAGE", "PROFILARTTEXT", "MATERIAL", "KANALART", "LIVK", "LIV", "HBEZAUSDATEI"});

    TZWEreignisWerte ze;
    ze.ANMERKUNG = ze.DIGIFOTO = Quoted;
    ze.A3 = Quoted.left(1);
    ze.BANDSTELLE = Quoted.left(8);
    ze.NEGAFOTO = ze.VIDEOBAND = ze.KURZEL = Quoted.left(10);
    InsertZWEreignis(false, ze);
    check(QStringLiteral("ZWEREIGNIS"), ze.ID, {"ANMERKUNG", "DIGIFOTO", "BANDSTELLE", "NEGAFOTO", "VIDEOBAND", "KURZEL"});

    TTVBefahrungWerte tb;
    tb.ANMABSCHACHT = tb.ANMZUSCHACHT = tb.ANMBEFAHRER = Quoted;
    tb.BEFAHRER = Quoted.left(40);
    tb.VIDEOBAND = Quoted.left(10);
    tb.ZUSTAND = Quoted.left(5);
    InsertTVBefahrung(false, tb);
    check(QStringLiteral("TVBEFAHRUNG"), tb.ID, {"ANMABSCHACHT", "ANMZUSCHACHT", "ANMBEFAHRER", "BEFAHRER", "VIDEOBAND",
                                                 "ZUSTAND"});

    TTVEreignisWerte te;
    te.ANMERKUNG = te.DIGIFOTO = Quoted;
    te.BANDSTELLE = Quoted.left(8);
    te.NEGAFOTO = te.VIDEOBAND = Quoted.left(10);
    InsertTVEreignis(false, te);
    check(QStringLiteral("TVEREIGNIS"), te.ID, {"ANMERKUNG", "DIGIFOTO", "BANDSTELLE", "NEGAFOTO", "VIDEOBAND"});
}

TEST_F(BefahrungSchreibenTest, ObservationsAndFinalRunsGetTheirDefaults)
{
    TZWEreignisWerte ze;
    // A blank flag stores 0, like the unset A22; " 3 " is trimmed to 3, and the unset EOSVID stays
    // NULL.
    ze.A21 = QStringLiteral("  ");
    ze.K1B5 = QStringLiteral(" 3 ");
    ze.ENTF_SCHO = QStringLiteral("12.5");
    InsertZWEreignis(false, ze);
    EXPECT_EQ(Row(QStringLiteral("ZWEREIGNIS"), ze.ID,
                  {"IDBEFAHRUNG", "IDBERICHT", "IDIMPGRUPPE", "IDKURZEL", "IDSANIERTMIT", "IDSANIERTVON", "A21", "A22",
                   "K1B5", "ENTF_SCHO", "EOSVID"}),
              (QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "3", "12.5", "NULL"}));

    // A decimal comma is stored as a point and surrounding blanks dropped; an empty length stores
    // 0.
    const std::pair<const char*, const char*> lengths[] = {{" 12,5 ", "12.5"}, {"", "0"}, {"7.25", "7.25"}};
    for (const auto& [given, stored] : lengths) {
        TTVBefahrungWerte tb;
        tb.LANGEPLAN = QString::fromLatin1(given);
        InsertTVBefahrung(false, tb);
        EXPECT_EQ(Row(QStringLiteral("TVBEFAHRUNG"), tb.ID, {"LANGEPLAN"})[0], QString::fromLatin1(stored)) << given;
    }
    // A value the engine cannot take stops the insert with its message.
    TTVEreignisWerte te;
    te.ENTF_SCHO = QStringLiteral("zwölf");
    // The failed insert throws AppError and leaves no row behind.
    EXPECT_THROW(InsertTVEreignis(false, te), AppError);
    EXPECT_EQ(Count(QStringLiteral("TVEREIGNIS")), 0);
}
