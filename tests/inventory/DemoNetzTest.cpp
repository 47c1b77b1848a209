#include "ProjectFixture.h"

#include "inventory/DemoNetz.h"

#include <QDate>

#include <map>

namespace {

class DemoNetzTest : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        InsertDemoNetz();
    }
    // The number of sections (ID > 0) meeting the condition on H and its
    // joined rows.
    int Sections(const QString& joins, const QString& condition)
    {
        return Value(QStringLiteral("SELECT COUNT(*) FROM HALTUNG H ") + joins + QStringLiteral(" WHERE H.ID > 0 AND ") +
                     condition)
            .toInt();
    }
};

} // namespace

TEST_F(DemoNetzTest, TheNetworkIsATreeOfLinkedSectionsFlowingToOneOutfall)
{
    EXPECT_EQ(Count(QStringLiteral("SCHACHT WHERE ID > 0")), 30);
    EXPECT_EQ(Value("SELECT MIN(BEZEICH) || ' ' || MAX(BEZEICH) FROM SCHACHT WHERE ID > 0"),
              QStringLiteral("S1001 S1030"));
    EXPECT_EQ(Count(QStringLiteral("DECKEL WHERE ID > 0 AND DURCHMESSER = 0.62 AND NR = 1")), 30);
    EXPECT_EQ(Count(QStringLiteral("SCHACHT S WHERE ID > 0 AND (SELECT COUNT(*) FROM DECKEL D WHERE D.IDSCHACHT = S.ID) = 1")),
              30);
    const int sections = Count(QStringLiteral("HALTUNG WHERE ID > 0"));
    EXPECT_EQ(sections, 29);
    EXPECT_EQ(Count(QStringLiteral("ABLAUF WHERE ID > 0")), sections);
    EXPECT_EQ(Count(QStringLiteral("ZULAUF WHERE ID > 0")), sections);
    // Both ends of every section are linked both ways at the right manholes.
    EXPECT_EQ(Sections(QStringLiteral("JOIN ABLAUF A ON A.ID = H.IDABL JOIN ZULAUF Z ON Z.ID = H.IDZUL"),
                       QStringLiteral("A.IDSCHACHT = H.IDSCHO AND A.IDHALTUNG = H.ID AND Z.IDSCHACHT = H.IDSCHU AND "
                                      "Z.IDHALTUNG = H.ID")),
              sections);
    // Sections are named after their manholes, and each pipe end names the
    // manhole at its other end.
    EXPECT_EQ(Sections(QStringLiteral("JOIN SCHACHT O ON O.ID = H.IDSCHO JOIN SCHACHT U ON U.ID = H.IDSCHU "
                                      "JOIN ABLAUF A ON A.ID = H.IDABL JOIN ZULAUF Z ON Z.ID = H.IDZUL"),
                       QStringLiteral("H.BEZEICH = 'H' || SUBSTRING(O.BEZEICH FROM 2) || '-' || SUBSTRING(U.BEZEICH FROM 2) "
                                      "AND A.VSCHACHT = U.BEZEICH AND Z.VSCHACHT = O.BEZEICH")),
              sections);

    // Every manhole but the outfall is the upper end of exactly one
    // section, and going down from any of them ends at the outfall.
    std::map<QString, QString> down;
    TQuery q;
    q.SetSqlText(QStringLiteral("SELECT O.BEZEICH, U.BEZEICH FROM HALTUNG H JOIN SCHACHT O ON O.ID = H.IDSCHO "
                                "JOIN SCHACHT U ON U.ID = H.IDSCHU WHERE H.ID > 0"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const QString upper = q.Fields(0).AsString().trimmed();
        EXPECT_EQ(down.count(upper), 0u) << upper.toStdString() << " has two outgoing sections";
        down[upper] = q.Fields(1).AsString().trimmed();
    }
    EXPECT_EQ(down.size(), 29u);
    EXPECT_EQ(down.count(QStringLiteral("S1012")), 0u);
    for (const QString& manhole : Values(QStringLiteral("SELECT BEZEICH FROM SCHACHT WHERE ID > 0"))) {
        QString at = manhole;
        for (int steps = 0; steps < 30 && down.count(at); ++steps)
            at = down[at];
        EXPECT_EQ(at, QStringLiteral("S1012")) << "from " << manhole.toStdString();
    }
    // The Bahnhofstraße flows into the main line.
    EXPECT_EQ(Value("SELECT H.BEZEICH FROM HALTUNG H JOIN SCHACHT S ON S.ID = H.IDSCHO WHERE S.BEZEICH = 'S1018'"),
              QStringLiteral("H1018-1005"));

    // The streets are in the street list, and every manhole lies in one.
    EXPECT_EQ(Values(QStringLiteral("SELECT NAME FROM STRASSE WHERE ID > 0 ORDER BY SCHLUESSEL")),
              (QStringList{"Hauptstraße", "Bahnhofstraße", "Kirchweg", "Schulstraße"}));
    EXPECT_EQ(Count(QStringLiteral("SCHACHT WHERE ID > 0 AND IDSTRASSE > 0")), 30);
    EXPECT_EQ(Count(QStringLiteral("HALTUNG WHERE ID > 0 AND IDSTRASSE > 0 AND IDMATERIAL > 0 AND IDPROFIL > 0 "
                                   "AND IDKANALART > 0")),
              sections);
}

TEST_F(DemoNetzTest, HeightsAndComputedLengthsAreThoseOfAWorkingSewer)
{
    const int sections = Count(QStringLiteral("HALTUNG WHERE ID > 0"));
    const QString ends = QStringLiteral("JOIN ABLAUF A ON A.ID = H.IDABL JOIN ZULAUF Z ON Z.ID = H.IDZUL "
                                        "JOIN DECKEL DO ON DO.IDSCHACHT = H.IDSCHO JOIN DECKEL DU ON DU.IDSCHACHT = H.IDSCHU");
    struct Case {
        const char* what;
        const char* condition;
    };
    const Case cases[] = {
        {"covers fall along the flow", "DO.GKHOEHE > DU.GKHOEHE"},
        {"the pipe falls along the flow", "A.GKHOEHE > Z.GKHOEHE"},
        {"inverts lie deep below the covers", "DO.GKHOEHE - A.GKHOEHE > 2 AND DU.GKHOEHE - Z.GKHOEHE > 2"},
        {"cover coordinates around 3560000/5700000",
         "DO.GKR BETWEEN 3559500 AND 3561000 AND DO.GKH BETWEEN 5699500 AND 5701000"},
        {"lengths computed", "H.LANGEDECKEL > 20 AND H.LANGESCHACHT = H.LANGEDECKEL AND H.LANGEHALTUNG > 20"},
        {"pipe ends half a metre inside the manholes (points to the cm)", "ABS(H.LANGESCHACHT - 1 - H.LANGEHALTUNG) < 0.02"},
        {"slope computed over the pipe length",
         "ABS(H.GEFAELLE - (A.GKHOEHE - Z.GKHOEHE) / H.LANGEHALTUNG * 1000) < 0.001 AND H.GEFAELLE BETWEEN 3 AND 15"},
        {"cover depth computed", "H.UBERDECKUNG > 1.5"},
        {"profile of the outlet and inlet",
         "H.PROFILBREITE = H.PROFILHOEHE AND H.PROFILBREITE BETWEEN 250 AND 500 AND A.PROFILBREITE = H.PROFILBREITE "
         "AND Z.PROFILHOEHE = H.PROFILHOEHE AND A.IDMATERIAL = H.IDMATERIAL"},
        {"built since 1965", "H.DBAUJAHR BETWEEN '01.01.1965' AND 'TODAY' AND H.BAUJAHR = "
                             "EXTRACT(YEAR FROM H.DBAUJAHR)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sections(ends, QLatin1String(c.condition)), sections) << c.what;
    EXPECT_GT(Count(QStringLiteral("HALTUNG WHERE ID > 0 AND GEWAHRLERST > 0")), 0);
    // The warranty check of a fresh project has sections whose period ends soon.
    const auto inTagen = [](int tage) { return QDate::currentDate().addDays(tage).toString(QStringLiteral("dd.MM.yyyy")); };
    EXPECT_EQ(Count(QStringLiteral("HALTUNG WHERE ID > 0 AND DBAUJAHR + GEWAHRLERST BETWEEN '%1' AND '%2'")
                        .arg(inTagen(1), inTagen(90))),
              6);
    // Side strands enter their manhole above the main line's outlet.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ZULAUF Z JOIN ABLAUF A ON A.IDSCHACHT = Z.IDSCHACHT "
                    "WHERE Z.ID > 0 AND A.ID > 0 AND Z.GKHOEHE <= A.GKHOEHE"),
              QStringLiteral("0"));
    EXPECT_EQ(Count(QStringLiteral("SCHACHT WHERE ID > 0 AND TIEFE > 2")), 30);
}

TEST_F(DemoNetzTest, JunctionsAndLateralsLieOnTheirSections)
{
    const int junctions = Count(QStringLiteral("STUTZEN"));
    EXPECT_GE(junctions, 5);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM STUTZEN S JOIN HALTUNG H ON H.ID = S.IDHALTUNG "
                    "WHERE S.EOS > 0 AND S.EOS < H.LANGEHALTUNG AND S.POS BETWEEN 0 AND 15 AND S.IDSCHACHT = 0"),
              QString::number(junctions));

    const int laterals = Count(QStringLiteral("LEITUNG"));
    EXPECT_GE(laterals, 5);
    EXPECT_LE(laterals, 8);
    EXPECT_EQ(Count(QStringLiteral("ANSCHLUSSPKT WHERE ID > 0")), laterals);
    // Each lateral runs from its own point down to a section that has a
    // junction for it.
    EXPECT_EQ(Value("SELECT COUNT(DISTINCT L.IDANSCHLUSSPKT) FROM LEITUNG L "
                    "JOIN ANSCHLUSSPKT P ON P.ID = L.IDANSCHLUSSPKT JOIN HALTUNG H ON H.ID = L.IDHALTUNG "
                    "WHERE L.VON = P.NAME AND L.BIS = H.BEZEICH AND L.SOHLEVON > L.SOHLEBIS AND P.GKHOEHE > L.SOHLEVON "
                    "AND L.DN = 150 AND L.LANGE > 0 AND P.GKR > 0 AND P.GKH > 0 AND EXISTS "
                    "(SELECT 1 FROM STUTZEN S WHERE S.IDHALTUNG = H.ID)"),
              QString::number(laterals));
}
