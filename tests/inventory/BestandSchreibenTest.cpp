/*
 * Tests the inventory write functions that insert and delete manholes, covers, sections, inlets
 * and outlets, laterals, connection points and junctions. Each insert takes a record of strings
 * and turns every field into a column value by its kind. It draws the next ID unless told to keep
 * the record's own, and writes the ID used back into the record. Section and inlet/outlet inserts
 * check and update the links between a section, the outlet at its upper manhole and the inlet at
 * its lower one. Deletes refuse row 0 and rows that are still linked or still hold details, and
 * refused inserts throw AppError, after which the tests check that no row was written.
 */
#include "ProjectFixture.h"

#include "inventory/BestandSchreiben.h"

#include <cmath>

namespace {

// Fixture for the write tests: TwoManholes seeds a small network, Section builds a section record
// on it, and Links, Row and RowValues read stored values back as trimmed strings.
class BestandSchreibenTest : public ProjectTest {
protected:
    // Two manholes, the outlet of the upper and the inlet of the lower one,
    // not yet linked to anything.
    void TwoManholes()
    {
        TSchacht oben;
        oben.ID = QStringLiteral("10");
        oben.Bezeich = QStringLiteral("S10");
        TSchacht unten;
        unten.ID = QStringLiteral("11");
        unten.Bezeich = QStringLiteral("S11");
        // The keep-ID flag makes the IDs 10, 11, 20 and 30 stick, so the tests can refer to them
        // literally.
        InsertSchacht(oben, true);
        InsertSchacht(unten, true);
        TZuAblauf ablauf;
        ablauf.ID = QStringLiteral("20");
        ablauf.IDSchacht = QStringLiteral("10");
        ablauf.NR = QStringLiteral("1");
        TZuAblauf zulauf;
        zulauf.ID = QStringLiteral("30");
        zulauf.IDSchacht = QStringLiteral("11");
        zulauf.NR = QStringLiteral("1");
        // The second argument picks the table: false writes ABLAUF, true writes ZULAUF.
        InsertZuAblauf(ablauf, false, true);
        InsertZuAblauf(zulauf, true, true);
    }
    // Builds a section that runs from manhole 10 down to manhole 11 and names the given outlet and
    // inlet IDs.
    static THaltung Section(const QString& id, const QString& outlet, const QString& inlet)
    {
        THaltung h;
        h.ID = id;
        h.Bezeich = QStringLiteral("H") + id;
        h.IDSchO = QStringLiteral("10");
        h.IDSchU = QStringLiteral("11");
        h.IDAbl = outlet;
        h.IDZul = inlet;
        return h;
    }
    // "IDABL IDZUL" of a section, "IDHALTUNG" of an inlet or outlet.
    QString Links(int section) { return RowValues(Sql("SELECT IDABL, IDZUL FROM HALTUNG WHERE ID = ", section)).join(' '); }
    // The fields are joined with '|' so a row compares as one string, e.g. "S1|NULL|0|0".
    QString Row(const QString& sql) { return RowValues(sql).join(QLatin1Char('|')); }
    // Only the row the query stands on after Open is read; a NULL field becomes the text "NULL"
    // and every other value is trimmed, so NULL can be told apart from an empty string.
    QStringList RowValues(const QString& sql)
    {
        TQuery q;
        q.SetSqlText(sql);
        q.Open();
        QStringList values;
        for (int i = 0; i < q.FieldCount(); ++i)
            values << (q.Fields(i).IsNull() ? QStringLiteral("NULL") : q.Fields(i).AsString().trimmed());
        return values;
    }
    // Appends the ID as a number to an SQL prefix, e.g. ("ZULAUF WHERE ID = ", 5) gives "ZULAUF
    // WHERE ID = 5".
    static QString Sql(const char* text, int id) { return QString::fromUtf8(text) + QString::number(id); }
};

} // namespace

TEST_F(BestandSchreibenTest, InsertDrawsTheNextIdUnlessTheRecordKeepsItsOwn)
{
    TSchacht first;
    first.ID = QStringLiteral("7");
    first.Bezeich = QStringLiteral("A");
    // With the keep flag the given ID 7 is written and left in the record.
    InsertSchacht(first, true);
    EXPECT_EQ(first.ID, QStringLiteral("7"));

    // Without the flag a given ID is replaced by the next free one.
    TSchacht drawn;
    drawn.ID = QStringLiteral("7");
    drawn.Bezeich = QStringLiteral("B");
    // Without the flag the 7 is ignored and the next ID after the highest, 8, is written and put
    // back into the record.
    InsertSchacht(drawn, false);
    EXPECT_EQ(drawn.ID, QStringLiteral("8"));
    // With the flag but no ID the record still gets one.
    TSchacht empty;
    empty.Bezeich = QStringLiteral("C");
    // It draws 9, one past the 8 written just before.
    InsertSchacht(empty, true);
    EXPECT_EQ(empty.ID, QStringLiteral("9"));
    // Reading BEZEICH back for the three IDs shows each insert wrote its own row under the ID left
    // in its record.
    EXPECT_EQ(Values("SELECT BEZEICH FROM SCHACHT WHERE ID IN (7, 8, 9) ORDER BY ID"), (QStringList{"A", "B", "C"}));

    TDeckel deckel;

    deckel.ID = QStringLiteral("5");

    deckel.IDSchacht = QStringLiteral("7");
    // Without the flag the 5 is replaced; the drawn ID is the table's new maximum.
    InsertDeckel(deckel, false);
    EXPECT_EQ(deckel.ID, QString::number(Value("SELECT MAX(ID) FROM DECKEL").toInt()));
    deckel.ID = QStringLiteral("5");
    InsertDeckel(deckel, true);
    EXPECT_EQ(deckel.ID, QStringLiteral("5"));
    // The duplicate is refused with AppError and adds no row, so manhole 7 ends up with the two
    // covers written before it.
    EXPECT_THROW(InsertDeckel(deckel, true), AppError) << "the same kept ID twice";
    EXPECT_EQ(Count(QStringLiteral("DECKEL WHERE IDSCHACHT = 7")), 2);

    TZuAblauf zulauf;
    // Empty records are accepted; the second argument sends the first to ZULAUF and the second to
    // ABLAUF, and the count checks below find each under its drawn ID.
    InsertZuAblauf(zulauf, true, false);
    TZuAblauf ablauf;
    InsertZuAblauf(ablauf, false, false);
    EXPECT_EQ(Count(Sql("ZULAUF WHERE ID = ", zulauf.ID.toInt())), 1);
    EXPECT_EQ(Count(Sql("ABLAUF WHERE ID = ", ablauf.ID.toInt())), 1);
}

TEST_F(BestandSchreibenTest, EmptyFieldsBecomeZeroNullOrTrimmedTextByTheirKind)
{
    struct Case {
        const char* what;
        QString THaltung::*field;
        QString input;
        const char* column;
        QString stored;
    };
    // The rules the cases show are these. An empty or blank reference becomes 0 and a given one is
    // trimmed. An empty measure becomes NULL while 0 stays 0. Text is trimmed and empty text stays
    // an empty string. A date that is empty or 0 becomes NULL, and a bare year such as 1987
    // becomes 01.01.1987.
    const Case cases[] = {
        {"empty reference", &THaltung::IDMaterial, "", "IDMATERIAL", "0"},
        {"blank reference", &THaltung::IDStrasse, "  ", "IDSTRASSE", "0"},
        {"given reference", &THaltung::IDKanalart, " 4 ", "IDKANALART", "4"},
        {"empty measure", &THaltung::LangeHaltung, "", "LANGEHALTUNG", "NULL"},
        {"blank measure", &THaltung::Gefaelle, "   ", "GEFAELLE", "NULL"},
        {"measure", &THaltung::LangeSchacht, "12.5", "LANGESCHACHT", "12.5"},
        {"measure zero", &THaltung::QT, "0", "QT", "0"},
        {"text trimmed", &THaltung::Bezeich, "  H 1  ", "BEZEICH", "H 1"},
        {"empty text", &THaltung::Strang, "", "STRANG", ""},
        {"empty date", &THaltung::DBaujahr, "", "DBAUJAHR", "NULL"},
        {"date 0", &THaltung::letzteInspektion, "0", "LETZTEINSPEKTION", "NULL"},
        {"bare year", &THaltung::letzteSpulung, "1987", "LETZTESPULUNG", "01.01.1987"},
        {"full date", &THaltung::letzteWartung, "17.03.2001", "LETZTEWARTUNG", "17.03.2001"},
    };
    THaltung h;
    // Each case sets a different field of one record, so a single insert covers all thirteen and
    // each column is then read back by itself.
    for (const Case& c : cases)
        h.*(c.field) = c.input;
    InsertHaltung(h, false);
    for (const Case& c : cases) {
        const QString stored = Row(QStringLiteral("SELECT ") + QLatin1String(c.column) +
                                   QStringLiteral(" FROM HALTUNG WHERE ID = ") + h.ID);
        EXPECT_EQ(stored, c.stored) << c.what;
    }

    TSchacht s;

    s.Bezeich = QStringLiteral(" S1 ");

    // A blank coordinate is a measure and becomes NULL; the references left empty, IDFUNKTION and
    // IDSCHMUTZFANGER, become 0.
    s.GKR = QStringLiteral(" ");
    InsertSchacht(s, false);
    EXPECT_EQ(Row("SELECT BEZEICH, GKR, IDFUNKTION, IDSCHMUTZFANGER FROM SCHACHT WHERE ID = " + s.ID),
              QStringLiteral("S1|NULL|0|0"));
    TDeckel d;
    d.GKHoehe = QStringLiteral("101.25");
    // A null QString is handled like an empty one: LANGE stays NULL, while the unset references
    // IDSCHACHT and IDDECKELART become 0.
    d.Lange = QString();
    InsertDeckel(d, false);
    EXPECT_EQ(Row("SELECT GKHOEHE, LANGE, IDSCHACHT, IDDECKELART FROM DECKEL WHERE ID = " + d.ID),
              QStringLiteral("101.25|NULL|0|0"));
    TZuAblauf z;
    z.VSchacht = QStringLiteral(" S2 ");
    // An empty NR is stored as NULL, while the unset IDHALTUNG and IDSCHACHT become 0; the flag
    // true puts the row in ZULAUF.
    z.NR = QString();
    InsertZuAblauf(z, true, false);
    EXPECT_EQ(Row("SELECT VSCHACHT, NR, IDHALTUNG, IDSCHACHT FROM ZULAUF WHERE ID = " + z.ID),
              QStringLiteral("S2|NULL|0|0"));
}

TEST_F(BestandSchreibenTest, ASectionsMissingProfileSideTakesTheOtherOne)
{
    struct Case {
        QString breite, hoehe, stored;
    };
    // A side that is empty or 0 takes the other side's value, e.g. breite "0" and hoehe "300"
    // store 300 for both; two given sides are kept, and with both empty both stay NULL.
    const Case cases[] = {
        {"", "300", "300|300"}, {"0", "300", "300|300"}, {"400", "", "400|400"},
        {"400", "0", "400|400"}, {"400", "600", "400|600"}, {"", "", "NULL|NULL"},
    };
    for (const Case& c : cases) {
        // A fresh record each round, so each insert draws its own ID and the check reads back only
        // that row.
        THaltung h;
        h.Profilbreite = c.breite;
        h.Profilhoehe = c.hoehe;
        InsertHaltung(h, false);
        EXPECT_EQ(Row("SELECT PROFILBREITE, PROFILHOEHE FROM HALTUNG WHERE ID = " + h.ID), c.stored)
            << c.breite.toStdString() << " / " << c.hoehe.toStdString();
    }
}

TEST_F(BestandSchreibenTest, NamesWithQuotesAreStoredAsTheyAre)
{
    TSchacht s;
    // Quotes, a doubled quote and text that reads like SQL are stored and read back character for
    // character, and the SCHACHT row is still there to be read afterwards.
    s.Bezeich = QStringLiteral("O'Brien's");
    s.Bezeich2 = QStringLiteral("'); DELETE FROM SCHACHT--");
    InsertSchacht(s, false);
    THaltung h;
    h.Bezeich = QStringLiteral("Kirchstr.'1");
    h.Markierung = QStringLiteral("''");
    InsertHaltung(h, false);
    TZuAblauf z;
    z.VSchacht = QStringLiteral("S'3");
    // False sends this record to ABLAUF, which is where it is read back.
    InsertZuAblauf(z, false, false);
    EXPECT_EQ(Row("SELECT BEZEICH, BEZEICH2 FROM SCHACHT WHERE ID = " + s.ID),
              QStringLiteral("O'Brien's|'); DELETE FROM SCHACHT--"));
    EXPECT_EQ(Row("SELECT BEZEICH, MARKIERUNG FROM HALTUNG WHERE ID = " + h.ID), QStringLiteral("Kirchstr.'1|''"));
    EXPECT_EQ(Row("SELECT VSCHACHT FROM ABLAUF WHERE ID = " + z.ID), QStringLiteral("S'3"));
}

TEST_F(BestandSchreibenTest, ValuesTheEngineCannotTakeAreRefusedAndNothingIsWritten)
{
    const int before = Count(QStringLiteral("HALTUNG"));
    THaltung badMeasure;
    // A measure that is not a number and a reference with trailing text are both refused with
    // AppError, and the row count of HALTUNG stays as it was.
    badMeasure.LangeHaltung = QStringLiteral("zwölf");
    EXPECT_THROW(InsertHaltung(badMeasure, false), AppError);
    THaltung badReference;
    badReference.IDSchO = QStringLiteral("1; DROP TABLE HALTUNG");
    EXPECT_THROW(InsertHaltung(badReference, false), AppError);
    EXPECT_EQ(Count(QStringLiteral("HALTUNG")), before);
}

TEST_F(BestandSchreibenTest, ASectionInsertedBetweenTwoManholesTakesOverItsOutletAndInlet)
{
    TwoManholes();
    THaltung h = Section(QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("30"));
    // With the keep flag section 1 takes outlet 20 and inlet 30, and both partners get IDHALTUNG
    // 1, so the link is stored on both sides.
    InsertHaltung(h, true);
    EXPECT_EQ(Links(1), QStringLiteral("20 30"));
    EXPECT_EQ(Value("SELECT IDHALTUNG FROM ABLAUF WHERE ID = 20"), QStringLiteral("1"));
    EXPECT_EQ(Value("SELECT IDHALTUNG FROM ZULAUF WHERE ID = 30"), QStringLiteral("1"));
    // The outlet lies at the upper manhole, the inlet at the lower one.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM HALTUNG H, ABLAUF A, ZULAUF Z WHERE H.ID = 1 AND A.ID = H.IDABL AND "
                    "A.IDSCHACHT = H.IDSCHO AND Z.ID = H.IDZUL AND Z.IDSCHACHT = H.IDSCHU"),
              QStringLiteral("1"));
}

TEST_F(BestandSchreibenTest, ASectionIsRefusedAPartnerAtTheWrongManholeOrLinkedElsewhere)
{
    TwoManholes();
    struct Case {
        const char* what;
        QString outlet, inlet;
    };
    // Outlet 20 lies at the upper manhole, inlet 30 at the lower one.
    const Case cases[] = {
        {"missing outlet", "99", "30"},
        {"missing inlet", "20", "99"},
        {"outlet given as inlet", "20", "20"},
        {"inlet given as outlet", "30", "30"},
    };
    // Each case fails on its own: 99 exists in neither table, 20 is an outlet and no inlet at the
    // lower manhole, and 30 is an inlet and no outlet at the upper one; no refusal writes section
    // 2.
    for (const Case& c : cases) {
        THaltung h = Section(QStringLiteral("2"), c.outlet, c.inlet);
        EXPECT_THROW(InsertHaltung(h, true), AppError) << c.what;
    }
    EXPECT_EQ(Count(QStringLiteral("HALTUNG WHERE ID = 2")), 0);

    THaltung first = Section(QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("30"));
    InsertHaltung(first, true);
    THaltung second = Section(QStringLiteral("2"), QStringLiteral("20"), QString());
    // Outlet 20 already belongs to section 1, so section 2 is refused and outlet 20 keeps
    // IDHALTUNG 1.
    EXPECT_THROW(InsertHaltung(second, true), AppError) << "outlet already taken";
    EXPECT_EQ(Count(QStringLiteral("HALTUNG WHERE ID = 2")), 0);
    EXPECT_EQ(Value("SELECT IDHALTUNG FROM ABLAUF WHERE ID = 20"), QStringLiteral("1"));
}

TEST_F(BestandSchreibenTest, AnInletOrOutletNamingASectionBecomesItsPartnerAndFreesThePreviousOne)
{
    TwoManholes();
    THaltung h = Section(QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("30"));
    InsertHaltung(h, true);

    TZuAblauf zulauf;

    zulauf.ID = QStringLiteral("31");

    zulauf.IDHaltung = QStringLiteral("1");

    zulauf.IDSchacht = QStringLiteral("11");
    // Inlet 31 at the lower manhole names section 1, so it becomes the section's IDZUL and inlet
    // 30 drops back to IDHALTUNG 0; outlet 21 at the upper manhole does the same for IDABL and
    // outlet 20.
    InsertZuAblauf(zulauf, true, true);
    TZuAblauf ablauf;
    ablauf.ID = QStringLiteral("21");
    ablauf.IDHaltung = QStringLiteral("1");
    ablauf.IDSchacht = QStringLiteral("10");
    InsertZuAblauf(ablauf, false, true);
    EXPECT_EQ(Links(1), QStringLiteral("21 31"));
    EXPECT_EQ(Values("SELECT IDHALTUNG FROM ZULAUF WHERE ID IN (30, 31) ORDER BY ID"), (QStringList{"0", "1"}));
    EXPECT_EQ(Values("SELECT IDHALTUNG FROM ABLAUF WHERE ID IN (20, 21) ORDER BY ID"), (QStringList{"0", "1"}));

    // An inlet belongs to the lower manhole, an outlet to the upper one.
    TZuAblauf wrongInlet;
    wrongInlet.IDHaltung = QStringLiteral("1");
    wrongInlet.IDSchacht = QStringLiteral("10");
    EXPECT_THROW(InsertZuAblauf(wrongInlet, true, false), AppError);
    TZuAblauf wrongOutlet;
    wrongOutlet.IDHaltung = QStringLiteral("1");
    wrongOutlet.IDSchacht = QStringLiteral("11");
    EXPECT_THROW(InsertZuAblauf(wrongOutlet, false, false), AppError);
    TZuAblauf noSection;
    noSection.IDHaltung = QStringLiteral("77");
    noSection.IDSchacht = QStringLiteral("11");
    // Section 77 does not exist; like the two wrong manholes above, it is refused, nothing is
    // written and section 1 keeps the partners 21 and 31.
    EXPECT_THROW(InsertZuAblauf(noSection, true, false), AppError);
    EXPECT_EQ(Count(QStringLiteral("ZULAUF WHERE ID > 31")), 0);
    EXPECT_EQ(Count(QStringLiteral("ABLAUF WHERE ID > 21")), 0);
    EXPECT_EQ(Links(1), QStringLiteral("21 31"));
}

TEST_F(BestandSchreibenTest, DeletesRefuseSystemEntriesAndLinkedRowsAndFreeTheOtherEnds)
{
    TwoManholes();
    THaltung h = Section(QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("30"));
    InsertHaltung(h, true);
    TDeckel d;
    d.ID = QStringLiteral("40");
    d.IDSchacht = QStringLiteral("10");
    InsertDeckel(d, true);

    QString refusal;
    const QString system = QStringLiteral("Dies ist ein Systemeintrag und kann daher nicht gelöscht werden.");
    // Row 0 is a system entry: each of these deleters returns false for ID 0 and fills the refusal
    // text with the same message; as plain function pointers they share the signature bool(int,
    // QString*).
    for (bool (*remove)(int, QString*) : {&DeleteHaltung, &DeleteDeckel, &DeleteSchacht, &DeleteBauwerk}) {
        refusal.clear();
        EXPECT_FALSE(remove(0, &refusal));
        EXPECT_EQ(refusal, system);
    }
    // Inlet 0 is refused as well.
    EXPECT_FALSE(DeleteZuAblauf(0, true, &refusal));

    // Linked inlets and outlets stay until their section is gone.
    EXPECT_FALSE(DeleteZuAblauf(30, true, &refusal));
    EXPECT_EQ(refusal, QStringLiteral("Zuerst muß die verknüpfte Haltung gelöscht werden."));
    // Outlet 20 is linked to section 1 in the same way and stays too.
    EXPECT_FALSE(DeleteZuAblauf(20, false, &refusal));
    // A manhole with details stays and names them.
    EXPECT_FALSE(DeleteSchacht(10, &refusal));
    // Manhole 10 holds cover 40 and outlet 20, so the text counts 1 Deckel and 1 Abläufe.
    EXPECT_EQ(refusal, QStringLiteral("Dieser Schacht hat folgende Detaills:\r\n1 Deckel\r\n1 Abläufe\r\n"
                                      "Löschen Sie zuerst diese Elemente bevor der Schacht gelöscht werden kann."));
    EXPECT_EQ(Count(QStringLiteral("SCHACHT WHERE ID = 10")), 1);

    // Deleting section 1 sets IDHALTUNG of outlet 20 and inlet 30 back to 0. That is what lets
    // both, then cover 40 and finally manhole 10 be deleted below. The refusal argument can be
    // left out.
    EXPECT_TRUE(DeleteHaltung(1));
    EXPECT_EQ(Count(QStringLiteral("HALTUNG WHERE ID = 1")), 0);
    EXPECT_EQ(Value("SELECT IDHALTUNG FROM ABLAUF WHERE ID = 20"), QStringLiteral("0"));
    EXPECT_EQ(Value("SELECT IDHALTUNG FROM ZULAUF WHERE ID = 30"), QStringLiteral("0"));
    EXPECT_TRUE(DeleteZuAblauf(30, true));
    EXPECT_TRUE(DeleteZuAblauf(20, false));
    EXPECT_TRUE(DeleteDeckel(40));
    EXPECT_TRUE(DeleteSchacht(10));
    EXPECT_EQ(Count(QStringLiteral("SCHACHT WHERE ID = 10")), 0);
}

TEST_F(BestandSchreibenTest, DeletingAWholeStructureTakesItsSectionsAndFreesTheirFarEnds)
{
    TwoManholes();
    THaltung h = Section(QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("30"));
    InsertHaltung(h, true);
    TDeckel d;
    d.ID = QStringLiteral("40");
    d.IDSchacht = QStringLiteral("10");
    InsertDeckel(d, true);
    TDeckel other;
    other.ID = QStringLiteral("41");
    other.IDSchacht = QStringLiteral("11");
    InsertDeckel(other, true);

    // One call removes manhole 10 together with section 1, cover 40 and outlet 20, where
    // DeleteSchacht above refuses a manhole that has details.
    EXPECT_TRUE(DeleteBauwerk(10));
    EXPECT_EQ(Count(QStringLiteral("SCHACHT WHERE ID = 10")), 0);
    EXPECT_EQ(Count(QStringLiteral("HALTUNG WHERE ID = 1")), 0);
    EXPECT_EQ(Count(QStringLiteral("DECKEL WHERE IDSCHACHT = 10")), 0);
    EXPECT_EQ(Count(QStringLiteral("ABLAUF WHERE IDSCHACHT = 10")), 0);
    // The lower manhole keeps its cover and its inlet, now free.
    EXPECT_EQ(Count(QStringLiteral("DECKEL WHERE ID = 41")), 1);
    EXPECT_EQ(Value("SELECT IDHALTUNG FROM ZULAUF WHERE ID = 30"), QStringLiteral("0"));
}

TEST_F(BestandSchreibenTest, LateralsAndConnectionPointsStoreEmptyFieldsByTheirKind)
{
    struct LeitungCase {
        const char* what;
        QString TLeitung::*field;
        QString input;
        const char* column;
        QString stored;
    };
    // Laterals follow the same kinds as sections: DN, inverts and length are measures that become
    // NULL when empty or blank, names and remark are trimmed, and a bare year becomes 01.01.1987.
    const LeitungCase leitung[] = {
        {"empty DN", &TLeitung::DN, "", "DN", "NULL"},
        {"empty invert at the point", &TLeitung::SOHLEVON, " ", "SOHLEVON", "NULL"},
        {"invert at the section", &TLeitung::SOHLEBIS, "98.35", "SOHLEBIS", "98.35"},
        {"empty length", &TLeitung::LANGE, "", "LANGE", "NULL"},
        {"bare year", &TLeitung::DBaujahr, "1987", "DBAUJAHR", "01.01.1987"},
        {"name trimmed", &TLeitung::NAME, "  L 7 ", "NAME", "L 7"},
        {"point name trimmed", &TLeitung::VON, " HA 12", "VON", "HA 12"},
        {"section name trimmed", &TLeitung::BIS, "H1001-1002  ", "BIS", "H1001-1002"},
        {"remark trimmed", &TLeitung::ANMERKUNG, " Hof ", "ANMERKUNG", "Hof"},
        {"given material", &TLeitung::IDMATERIAL, " 3 ", "IDMATERIAL", "3"},
    };
    // Every reference left empty becomes 0.
    const char* const leitungRefs[] = {"IDMATERIAL", "IDABWASSERART", "IDBAUSTATUS", "IDHOEHERSOHLEBIS",
                                       "IDHOEHERSOHLEVON", "IDANSCHLUSSPKT", "IDAPHALTUNG", "IDHALTUNG", "IDIMPGRUPPE"};
    TLeitung l;
    for (const LeitungCase& c : leitung)
        l.*(c.field) = c.input;
    InsertLeitung(l, false);
    for (const LeitungCase& c : leitung)
        EXPECT_EQ(Row(QStringLiteral("SELECT %1 FROM LEITUNG WHERE ID = %2").arg(QLatin1String(c.column), l.ID)),
                  c.stored)
            << c.what;
    TLeitung empty;
    // A lateral with no field set: each reference in leitungRefs reads back 0, DN and DBAUJAHR are
    // NULL and NAME is an empty string, not NULL.
    InsertLeitung(empty, false);
    for (const char* column : leitungRefs)
        EXPECT_EQ(Row(QStringLiteral("SELECT %1 FROM LEITUNG WHERE ID = %2").arg(QLatin1String(column), empty.ID)),
                  QStringLiteral("0"))
            << column;
    EXPECT_EQ(Row("SELECT DN, DBAUJAHR, NAME FROM LEITUNG WHERE ID = " + empty.ID), QStringLiteral("NULL|NULL|"));

    struct APCase {
        const char* what;
        QString TAP::*field;
        QString input;
        const char* column;
        QString stored;
    };
    // Coordinates and height are measures that become NULL when empty or blank, date 0 becomes
    // NULL, texts are trimmed and empty references become 0.
    const APCase ap[] = {
        {"empty easting", &TAP::GKR, "", "GKR", "NULL"},
        {"northing", &TAP::GKH, "5700123.5", "GKH", "5700123.5"},
        {"empty height", &TAP::GKHoehe, "  ", "GKHOEHE", "NULL"},
        {"date 0", &TAP::DBaujahr, "0", "DBAUJAHR", "NULL"},
        {"name trimmed", &TAP::Name, " HA 12 ", "NAME", "HA 12"},
        {"historic name trimmed", &TAP::Name2, " alt ", "NAME2", "alt"},
        {"mark trimmed", &TAP::Kennung, " H", "KENNUNG", "H"},
        {"remark trimmed", &TAP::Anmerkung, "Garage  ", "ANMERKUNG", "Garage"},
        {"empty coordinate origin", &TAP::IDGKHerkunft, "", "IDGKHERKUNFT", "0"},
        {"empty height origin", &TAP::IDHoeheHerkunft, "", "IDHOEHEHERKUNFT", "0"},
        {"empty import group", &TAP::IDImpGruppe, "", "IDIMPGRUPPE", "0"},
    };
    TAP a;
    for (const APCase& c : ap)
        a.*(c.field) = c.input;
    InsertAP(a, false);
    for (const APCase& c : ap)
        EXPECT_EQ(Row(QStringLiteral("SELECT %1 FROM ANSCHLUSSPKT WHERE ID = %2").arg(QLatin1String(c.column), a.ID)),
                  c.stored)
            << c.what;
    TAP dated;
    // A full date is stored unchanged.
    dated.DBaujahr = QStringLiteral("17.03.2001");
    InsertAP(dated, false);
    EXPECT_EQ(Row("SELECT DBAUJAHR FROM ANSCHLUSSPKT WHERE ID = " + dated.ID), QStringLiteral("17.03.2001"));
}

TEST_F(BestandSchreibenTest, LateralsPointsAndJunctionsKeepTheirIdOnlyWithTheFlag)
{
    struct Case {
        const char* table;
        // Inserts with the given ID and flag; returns the ID written.
        QString (*insert)(const QString& id, bool keepId);
    };
    // Each lambda puts one insert behind a common signature; InsertStutzen takes the flag and the
    // ID as its first two arguments and returns the ID used instead of writing it into a record.
    const Case cases[] = {
        {"LEITUNG",
         [](const QString& id, bool keepId) {
             TLeitung l;
             l.ID = id;
             InsertLeitung(l, keepId);
             return l.ID;
         }},
        {"ANSCHLUSSPKT",
         [](const QString& id, bool keepId) {
             TAP a;
             a.ID = id;
             InsertAP(a, keepId);
             return a.ID;
         }},
        {"STUTZEN",
         [](const QString& id, bool keepId) {
             return QString::number(InsertStutzen(keepId, id.toInt(), 1, 3, 2.5, 4, 0));
         }},
    };
    for (const Case& c : cases) {
        const QString table = QLatin1String(c.table);
        // Per table: 40 is kept with the flag, then 40 without the flag becomes 41, and 7 without
        // the flag becomes 42, one past the highest ID rather than reusing 7.
        EXPECT_EQ(c.insert(QStringLiteral("40"), true), QStringLiteral("40")) << c.table;
        // Without the flag the given ID gives way to the next free one.
        EXPECT_EQ(c.insert(QStringLiteral("40"), false), QStringLiteral("41")) << c.table;
        EXPECT_EQ(c.insert(QStringLiteral("7"), false), QStringLiteral("42")) << c.table;
        // A second kept 40 throws and writes nothing, so exactly three rows carry the IDs 40, 41
        // and 42.
        EXPECT_THROW(c.insert(QStringLiteral("40"), true), AppError) << c.table << ": the same kept ID twice";
        EXPECT_EQ(Count(table + QStringLiteral(" WHERE ID IN (40, 41, 42)")), 3) << c.table;
    }
    // A lateral or point with the flag but without an ID still gets one.
    TLeitung l;
    InsertLeitung(l, true);
    // 43 follows the 42 drawn above in LEITUNG.
    EXPECT_EQ(l.ID, QStringLiteral("43"));
}

TEST_F(BestandSchreibenTest, AJunctionIsWrittenWithItsSectionPositionAndDistance)
{
    // The read-back maps the arguments: IDIMPGRUPPE 3, EOS 17.25 and IDHAAN 5, the two 12s land in
    // IDHALTUNG and POS, and IDSCHACHT is 0.
    const int id = InsertStutzen(false, 0, 12, 3, 17.25, 12, 5);
    EXPECT_EQ(Row(Sql("SELECT IDHALTUNG, IDHAAN, POS, EOS, IDIMPGRUPPE, IDSCHACHT FROM STUTZEN WHERE ID = ", id)),
              QStringLiteral("12|5|12|17.25|3|0"));

    const int before = Count(QStringLiteral("STUTZEN"));
    // A NaN or infinite distance is refused with AppError, and the count check shows neither call
    // left a row.
    EXPECT_THROW(InsertStutzen(false, 0, 12, 3, std::nan(""), 0, 0), AppError);
    EXPECT_THROW(InsertStutzen(false, 0, 12, 3, HUGE_VAL, 0, 0), AppError);
    EXPECT_EQ(Count(QStringLiteral("STUTZEN")), before);
}
