#include "ProjectFixture.h"

#include "inventory/Berechnungen.h"

#include <cmath>
#include <limits>

namespace {

// A small network, heights in metres, profiles in millimetres:
//
//   S1 (100, 200), cover (100, 200) at 12.0, invert 10.0
//   S2 (103, 204), cover (103, 204) at 11.8, invert 9.9
//   S3 (0, 0) unknown point, no cover
//   S4 main point and depth: outlet 300 wide at (10, 0) height 11, outlet
//      500 wide at (0, 0) height 0, inlet 100 wide at (20, 4) height 12,
//      inlet 0 wide and 200 high at (5, 1) height 12.5; cover at 15, invert 11.5
//   S5 without inlets and outlets, cover at 10, no invert
//
//   H1 S1 -> S2: outlet (100.5, 200) 10.0, inlet (106.5, 208) 9.9, profile 300
//   H2 S2 -> S3: outlet (103, 204) 9.8, inlet (109, 212) 9.5
//   H3 S1 -> S2: outlet and inlet at the same point (101, 201)
class BerechnungenTest : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        Exec("INSERT INTO SCHACHT (ID, BEZEICH, GKR, GKH, SOHLE) VALUES (1, 'S1', 100, 200, 10.0)");
        Exec("INSERT INTO SCHACHT (ID, BEZEICH, GKR, GKH, SOHLE) VALUES (2, 'S2', 103, 204, 9.9)");
        Exec("INSERT INTO SCHACHT (ID, BEZEICH, GKR, GKH) VALUES (3, 'S3', 0, 0)");
        Exec("INSERT INTO SCHACHT (ID, BEZEICH, GKR, GKH, SOHLE) VALUES (4, 'S4', 1, 1, 11.5)");
        Exec("INSERT INTO SCHACHT (ID, BEZEICH, GKR, GKH, IDGKHER) VALUES (5, 'S5', 1, 2, 3)");
        Exec("INSERT INTO DECKEL (ID, IDSCHACHT, GKR, GKH, GKHOEHE) VALUES (1, 1, 100, 200, 12.0)");
        Exec("INSERT INTO DECKEL (ID, IDSCHACHT, GKR, GKH, GKHOEHE) VALUES (2, 2, 103, 204, 11.8)");
        Exec("INSERT INTO DECKEL (ID, IDSCHACHT, GKR, GKH, GKHOEHE) VALUES (4, 4, 10, 1, 15)");
        Exec("INSERT INTO DECKEL (ID, IDSCHACHT, GKR, GKH, GKHOEHE) VALUES (5, 5, 1, 2, 10)");
        Exec("INSERT INTO HALTUNG (ID, BEZEICH, IDSCHO, IDSCHU, GEFAELLE, UBERDECKUNG) VALUES (1, 'H1', 1, 2, 99, 99)");
        Exec("INSERT INTO HALTUNG (ID, BEZEICH, IDSCHO, IDSCHU, GEFAELLE, UBERDECKUNG, LANGEDECKEL, LANGESCHACHT) "
             "VALUES (2, 'H2', 2, 3, 99, 99, 77, 77)");
        Exec("INSERT INTO HALTUNG (ID, BEZEICH, IDSCHO, IDSCHU, GEFAELLE) VALUES (3, 'H3', 1, 2, 7)");
        Pipe("ABLAUF", 1, 1, 1, 100.5, 200, 10.0, 300, 300);
        Pipe("ZULAUF", 1, 2, 1, 106.5, 208, 9.9, 300, 300);
        Pipe("ABLAUF", 2, 2, 2, 103, 204, 9.8, 300, 300);
        Pipe("ZULAUF", 2, 3, 2, 109, 212, 9.5, 300, 300);
        Pipe("ABLAUF", 3, 1, 3, 101, 201, 10.0, 300, 300);
        Pipe("ZULAUF", 3, 2, 3, 101, 201, 9.9, 300, 300);
        Pipe("ABLAUF", 4, 4, 0, 10, 0, 11, 300, 300);
        Pipe("ABLAUF", 5, 4, 0, 0, 0, 0, 500, 500);
        Pipe("ZULAUF", 4, 4, 0, 20, 4, 12, 100, 100);
        Pipe("ZULAUF", 5, 4, 0, 5, 1, 12.5, 0, 200);
    }

    void Exec(const char* sql) { ProjectTest::Exec(QString::fromUtf8(sql)); }
    void Pipe(
        const char* table, int id, int schacht, int haltung, double r, double h, double hoehe, int breite, int hoehe2)
    {
        ProjectTest::Exec(QStringLiteral("INSERT INTO %1 (ID, IDSCHACHT, IDHALTUNG, GKR, GKH, GKHOEHE, PROFILBREITE, "
                                         "PROFILHOEHE) VALUES (%2, %3, %4, %5, %6, %7, %8, %9)")
                              .arg(QLatin1String(table))
                              .arg(id)
                              .arg(schacht)
                              .arg(haltung)
                              .arg(r)
                              .arg(h)
                              .arg(hoehe)
                              .arg(breite)
                              .arg(hoehe2));
    }
    // A column of one row as a number; NaN for NULL.
    double Num(const char* table, const char* column, int id)
    {
        const QString text = Value(
            QStringLiteral("SELECT %1 FROM %2 WHERE ID = %3").arg(QLatin1String(column), QLatin1String(table)).arg(id));
        return text.isEmpty() ? std::numeric_limits<double>::quiet_NaN() : text.toDouble();
    }
    // The sections or manholes of the network as a browse query would list them.
    static TQuery Filter(const char* table)
    {
        TQuery q;
        q.SetSqlText(QStringLiteral("SELECT ID FROM %1 WHERE ID > 0 ORDER BY ID").arg(QLatin1String(table)));
        q.Open();
        return q;
    }
    static BerechnungsAuswahl Alle()
    {
        BerechnungsAuswahl a;
        a.gesamteSelektion = true;
        return a;
    }
};

constexpr double Null = std::numeric_limits<double>::quiet_NaN();

void ExpectValue(double actual, double expected, const std::string& what)
{
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual)) << what << " should be NULL, is " << actual;
    else
        EXPECT_NEAR(actual, expected, 1e-9) << what;
}

TEST(Strecke, IsUnknownWhenAPointIsTheOrigin)
{
    struct Case {
        double x1, y1, x2, y2;
        bool known;
        double length;
    };
    const Case cases[] = {
        { 100, 200, 103, 204, true, 5 },
        { 103, 204, 100, 200, true, 5 },
        { -1, -1, 2, 3, true, 5 },
        { 5, 5, 5, 5, true, 0 },
        { 0, 0, 3, 4, false, 0 },
        { 3, 4, 0, 0, false, 0 },
        { 0, 7, 0, 0, false, 0 },
        { 0, 7, 24, 0, true, 25 },
    };
    for (const Case& c : cases) {
        double length = -99;
        EXPECT_EQ(Strecke(c.x1, c.y1, c.x2, c.y2, length), c.known)
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
        EXPECT_DOUBLE_EQ(length, c.length);
    }
}

TEST_F(BerechnungenTest, AWholeSectionsPassComputesLengthsCoverDepthAndSlopeOfEverySection)
{
    TQuery haltungen = Filter("HALTUNG");
    BerechnungsAuswahl a = Alle();
    a.gefaelle = true;
    a.gefaelleMit = GefaelleLaenge::Haltung;
    ASSERT_TRUE(BerechneHaltungen(haltungen, a));

    struct Case {
        int id;
        const char* column;
        double expected;
    };
    const Case cases[] = {
        { 1, "LANGEDECKEL", 5 }, // covers (100, 200) and (103, 204)
        { 1, "LANGESCHACHT", 5 }, // the manholes' own points
        { 1, "LANGEHALTUNG", 10 }, // outlet (100.5, 200) to inlet (106.5, 208)
        { 1, "GEFAELLE", 10 }, // falls 0.1 m over 10 m: positive
        { 1, "UBERDECKUNG", 1.65 }, // ((12.0 - 10.0 - 0.3) + (11.8 - 9.9 - 0.3)) / 2
        { 2, "LANGEDECKEL", Null }, // lower manhole without a cover
        { 2, "LANGESCHACHT", Null }, // lower manhole at (0, 0)
        { 2, "LANGEHALTUNG", 10 }, { 2, "GEFAELLE", 30 }, { 2, "UBERDECKUNG", 99 }, // one cover missing: not written
        { 3, "LANGEHALTUNG", 0 }, { 3, "GEFAELLE", 7 }, // length 0: slope unchanged
    };
    for (const Case& c : cases)
        ExpectValue(Num("HALTUNG", c.column, c.id), c.expected, "H" + std::to_string(c.id) + " " + c.column);

    EXPECT_EQ(messages.infos(), QStringList { "Berechnung beendet." });
    EXPECT_EQ(messages.texts("progress"), (QStringList { "Haltungslängen", "Gefälle" }));
    EXPECT_EQ(messages.progressSteps(), 3);
    // The query shows the new values and stays on its record.
    EXPECT_EQ(haltungen.RecordCount(), 3);
}

TEST_F(BerechnungenTest, TheSlopeUsesTheChosenLengthAsJustComputed)
{
    // Stale lengths that the length pass replaces before the slope is taken.
    Exec("UPDATE HALTUNG SET LANGEHALTUNG = 50, LANGEDECKEL = 50 WHERE ID = 1");
    TQuery haltungen = Filter("HALTUNG");
    BerechnungsAuswahl a = Alle();
    a.gefaelle = true;
    a.gefaelleMit = GefaelleLaenge::Deckel;
    ASSERT_TRUE(BerechneHaltungen(haltungen, a));
    ExpectValue(Num("HALTUNG", "GEFAELLE", 1), 20, "slope over the cover length 5");
    ExpectValue(Num("HALTUNG", "GEFAELLE", 2), 99, "no cover length: unchanged");

    // Only the current record, with the section length.
    Exec("UPDATE HALTUNG SET LANGEHALTUNG = 50, GEFAELLE = 99 WHERE ID = 1");
    a.gesamteSelektion = false;
    a.gefaelleMit = GefaelleLaenge::Haltung;
    haltungen.First();
    ASSERT_TRUE(BerechneHaltungen(haltungen, a));
    ExpectValue(Num("HALTUNG", "GEFAELLE", 1), 10, "slope over the section length 10");
    ExpectValue(Num("HALTUNG", "GEFAELLE", 2), 99, "other sections untouched");
}

TEST_F(BerechnungenTest, OnlyTheChosenLengthsAreWrittenAndTheLastDecidesTheResult)
{
    EXPECT_TRUE(HaltungsLaengen(1, "D"));
    EXPECT_TRUE(std::isnan(Num("HALTUNG", "LANGEHALTUNG", 1)));
    ExpectValue(Num("HALTUNG", "LANGEDECKEL", 1), 5, "D");
    // Order D, S, H: the section length is the last one.
    EXPECT_TRUE(HaltungsLaengen(2, "DHS"));
    EXPECT_FALSE(HaltungsLaengen(2, "DS"));
    EXPECT_FALSE(HaltungsLaengen(2, ""));
    // A section without outlet and inlet rows, or one that does not exist.
    Exec("INSERT INTO HALTUNG (ID, BEZEICH, IDSCHO, IDSCHU, LANGEHALTUNG) VALUES (6, 'H6', 1, 2, 3)");
    EXPECT_FALSE(HaltungsLaengen(6, "H"));
    EXPECT_TRUE(std::isnan(Num("HALTUNG", "LANGEHALTUNG", 6)));
}

TEST_F(BerechnungenTest, ACoordinateOfMinusOneIsAPointAndNotAMissingRow)
{
    Exec("UPDATE DECKEL SET GKR = -1, GKH = -1 WHERE ID = 1");
    Exec("UPDATE DECKEL SET GKR = 2, GKH = 3 WHERE ID = 2");
    EXPECT_TRUE(HaltungsLaengen(1, "D"));
    ExpectValue(Num("HALTUNG", "LANGEDECKEL", 1), 5, "(-1, -1) to (2, 3)");
}

TEST_F(BerechnungenTest, APointAtTheOriginIsUnknownAndGivesNull)
{
    const struct {
        const char* unknown;
        const char* letter;
        const char* column;
    } cases[] = {
        { "UPDATE DECKEL SET GKR = 0, GKH = 0 WHERE ID = 1", "D", "LANGEDECKEL" },
        { "UPDATE SCHACHT SET GKR = NULL, GKH = NULL WHERE ID = 2", "S", "LANGESCHACHT" },
        { "UPDATE ZULAUF SET GKR = 0, GKH = 0 WHERE ID = 1", "H", "LANGEHALTUNG" },
    };
    for (const auto& c : cases) {
        Exec(c.unknown);
        ProjectTest::Exec(QStringLiteral("UPDATE HALTUNG SET %1 = 77 WHERE ID = 1").arg(QLatin1String(c.column)));
        EXPECT_FALSE(HaltungsLaengen(1, QString::fromLatin1(c.letter))) << c.column;
        ExpectValue(Num("HALTUNG", c.column, 1), Null, c.column);
    }
}

TEST_F(BerechnungenTest, AMissingHeightLeavesSlopeAndCoverDepthAsTheyAre)
{
    // Unknown heights must not enter as 0; a missing profile height does.
    const struct {
        const char* change;
        const char* restore;
        double gefaelle;
        double uberdeckung;
    } cases[] = {
        { "UPDATE ZULAUF SET GKHOEHE = NULL WHERE ID = 1", "UPDATE ZULAUF SET GKHOEHE = 9.9 WHERE ID = 1", 99, 99 },
        { "UPDATE ABLAUF SET GKHOEHE = NULL WHERE ID = 1", "UPDATE ABLAUF SET GKHOEHE = 10.0 WHERE ID = 1", 99, 99 },
        { "UPDATE DECKEL SET GKHOEHE = NULL WHERE ID = 2", "UPDATE DECKEL SET GKHOEHE = 11.8 WHERE ID = 2", 10, 99 },
        { "DELETE FROM DECKEL WHERE ID = 1",
            "INSERT INTO DECKEL (ID, IDSCHACHT, GKR, GKH, GKHOEHE) VALUES (1, 1, 100, 200, 12.0)", 10, 99 },
        // ((12.0 - 10.0 - 0) + (11.8 - 9.9 - 0.3)) / 2
        { "UPDATE ABLAUF SET PROFILHOEHE = NULL WHERE ID = 1", "UPDATE ABLAUF SET PROFILHOEHE = 300 WHERE ID = 1", 10,
            1.8 },
    };
    for (const auto& c : cases) {
        Exec("UPDATE HALTUNG SET LANGEHALTUNG = 10, GEFAELLE = 99, UBERDECKUNG = 99 WHERE ID = 1");
        Exec(c.change);
        EXPECT_EQ(HaltungsGefaelle(1, GefaelleLaenge::Haltung), c.gefaelle != 99) << c.change;
        EXPECT_EQ(HaltungsUberdeckung(1), c.uberdeckung != 99) << c.change;
        ExpectValue(Num("HALTUNG", "GEFAELLE", 1), c.gefaelle, c.change);
        ExpectValue(Num("HALTUNG", "UBERDECKUNG", 1), c.uberdeckung, c.change);
        Exec(c.restore);
    }
}

TEST_F(BerechnungenTest, ManholeMainPointAndDepth)
{
    TQuery schaechte = Filter("SCHACHT");
    BerechnungsAuswahl a = Alle();
    a.schachtMitte = true;
    a.schachtTiefe = true;
    ASSERT_TRUE(BerechneSchaechte(schaechte, a));

    struct Case {
        int id;
        const char* column;
        double expected;
    };
    const Case cases[] = {
        // (10 * 300 + 20 * 100 + 5 * 200) / 600 and (0 + 4 * 100 + 1 * 200) / 600; the
        // outlet at (0, 0) has no known position and adds no weight.
        { 4, "GKR", 10 }, { 4, "GKH", 1 }, { 4, "IDGKHER", 12 },
        // Outlets include a height 0, so MIN over them is 0 and they are left out:
        // lowest of inlets 12 and invert 11.5.
        { 4, "TIEFE", 3.5 }, { 5, "GKR", Null }, // no inlets and outlets
        { 5, "GKH", Null }, { 5, "IDGKHER", 12 }, { 5, "TIEFE", Null }, // nothing lower than the cover
        { 3, "TIEFE", Null }, // no cover
        { 1, "TIEFE", 2 }, // cover 12.0 over its outlets' lowest 10.0
    };
    for (const Case& c : cases)
        ExpectValue(Num("SCHACHT", c.column, c.id), c.expected, "S" + std::to_string(c.id) + " " + c.column);
    EXPECT_EQ(messages.texts("progress"), QStringList { "Schachtmitte" });
    EXPECT_EQ(messages.progressSteps(), 5);
    EXPECT_EQ(messages.infos(), QStringList { "Berechnung beendet." });
}

TEST_F(BerechnungenTest, TheDepthCanUseTheCoverShownInTheWindow)
{
    EXPECT_TRUE(SchachtTiefe(4, 14));
    ExpectValue(Num("SCHACHT", "TIEFE", 4), 2.5, "cover 14 over invert 11.5");
    EXPECT_TRUE(SchachtTiefe(4, 11));
    EXPECT_TRUE(std::isnan(Num("SCHACHT", "TIEFE", 4)));
}

TEST_F(BerechnungenTest, AnErrorInTheLengthPassEndsItThereAndIsShown)
{
    Exec("CREATE EXCEPTION GESPERRT 'Haltung gesperrt'");
    Exec("CREATE TRIGGER HALTUNG_SPERRE FOR HALTUNG BEFORE UPDATE AS BEGIN IF (NEW.ID = 2) THEN EXCEPTION GESPERRT; "
         "END");
    TQuery haltungen = Filter("HALTUNG");
    haltungen.Last();
    EXPECT_FALSE(BerechneHaltungen(haltungen, Alle()));
    ASSERT_EQ(messages.infos().size(), 1);
    EXPECT_TRUE(messages.infos().first().startsWith("Fehler beim Ausführen eines SQL Befehls: "));
    EXPECT_TRUE(messages.infos().first().contains("UPDATE HALTUNG SET LANGEDECKEL=NULL WHERE ID =2"));
    EXPECT_TRUE(messages.infos().first().contains("Haltung gesperrt"));
    // What was written before the error stays written; the rest is untouched.
    ExpectValue(Num("HALTUNG", "LANGEHALTUNG", 1), 10, "H1 before the error");
    EXPECT_TRUE(std::isnan(Num("HALTUNG", "LANGEHALTUNG", 3)));
    // The query is reread and back on its record.
    EXPECT_EQ(haltungen.FieldByName("ID").AsInteger(), 3);
}

TEST_F(BerechnungenTest, ErrorsOfTheDepthsAreSwallowedAndThePassGoesOn)
{
    Exec("CREATE EXCEPTION GESPERRT 'Schacht gesperrt'");
    Exec("CREATE TRIGGER SCHACHT_SPERRE FOR SCHACHT BEFORE UPDATE AS BEGIN IF (NEW.ID = 1) THEN EXCEPTION GESPERRT; "
         "END");
    Exec("CREATE TRIGGER HALTUNG_SPERRE FOR HALTUNG BEFORE UPDATE AS BEGIN "
         "IF (NEW.UBERDECKUNG IS DISTINCT FROM OLD.UBERDECKUNG AND NEW.ID = 1) THEN EXCEPTION GESPERRT; END");
    TQuery schaechte = Filter("SCHACHT");
    BerechnungsAuswahl a = Alle();
    a.schachtMitte = false;
    a.schachtTiefe = true;
    EXPECT_TRUE(BerechneSchaechte(schaechte, a));
    ExpectValue(Num("SCHACHT", "TIEFE", 4), 3.5, "S4 after the failing S1");

    TQuery haltungen = Filter("HALTUNG");
    a.langeDeckel = a.langeSchacht = false;
    EXPECT_TRUE(BerechneHaltungen(haltungen, a));
    ExpectValue(Num("HALTUNG", "UBERDECKUNG", 1), 99, "H1 refused");
    ExpectValue(Num("HALTUNG", "LANGEHALTUNG", 3), 0, "H3 after it");
    EXPECT_EQ(messages.infos(), (QStringList { "Berechnung beendet.", "Berechnung beendet." }));
}

TEST_F(BerechnungenTest, APassWithoutARecordSaysThatThereIsNothingToCompute)
{
    const struct {
        const char* what;
        const char* table;
        const char* condition;
        bool all;
        const char* message;
    } cases[] = {
        {"no current section", "HALTUNG", "ID < 0", false,
         "Es gibt keine aktuelle Haltung, daher wird nichts berechnet."},
        {"only the system section", "HALTUNG", "ID = 0", false,
         "Es gibt keine aktuelle Haltung, daher wird nichts berechnet."},
        {"empty section filter", "HALTUNG", "ID < 0", true,
         "Der Filter enthält keine Haltung, daher wird nichts berechnet."},
        {"no current manhole", "SCHACHT", "ID < 0", false,
         "Es gibt keinen aktuellen Schacht, daher wird nichts berechnet."},
        {"empty manhole filter", "SCHACHT", "ID < 0", true,
         "Der Filter enthält keinen Schacht, daher wird nichts berechnet."},
    };
    for (const auto& c : cases) {
        messages.clear();
        TQuery q;
        q.SetSqlText(QStringLiteral("SELECT ID FROM %1 WHERE %2").arg(QLatin1String(c.table), QLatin1String(c.condition)));
        q.Open();
        BerechnungsAuswahl a = Alle();
        a.gesamteSelektion = c.all;
        const bool done = QLatin1String(c.table) == QLatin1String("HALTUNG") ? BerechneHaltungen(q, a)
                                                                              : BerechneSchaechte(q, a);
        EXPECT_FALSE(done) << c.what;
        EXPECT_EQ(messages.infos(), QStringList{QString::fromUtf8(c.message)}) << c.what;
    }
}

} // namespace
