#include "BewertungFixture.h"

#include "assessment/ZBBereich.h"
#include "assessment/ZBTabellen.h"

namespace {

// The result of the first matching range, or -1 when none matches.
double Ergebnis(const std::vector<TZBBereich>& bereiche, double x)
{
    const TZBBereich* b = BereichSuchen(bereiche, x);
    return b ? b->wert : -1;
}

} // namespace

TEST(ZBBereich, EachOperatorHoldsWithVonOnTheLeftAndXOnTheLeftOfBis)
{
    const struct {
        TZBBereich bereich;
        double x;
        bool passt;
    } faelle[] = {
        {{0, "<=", "<", 100, 1}, 0, true},    {{0, "<=", "<", 100, 1}, 100, false},
        {{0, "<", "<=", 10, 1}, 0, false},    {{0, "<", "<=", 10, 1}, 10, true},
        {{1500, "<", "", 0, 6}, 1500, false}, {{1500, "<", "", 0, 6}, 1501, true},
        {{0, "=", "", 0, 0}, 0, true},        {{0, "=", " ", 0, 0}, 0.001, false},
        {{5, ">", "", 0, 0}, 4, true},        {{5, ">=", ">=", 1, 0}, 5, true},
        {{0, "=<", "", 0, 0}, 1, false},      {{0, "<=", "!=", 10, 0}, 1, false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(BereichPasst(f.bereich, f.x), f.passt)
            << f.bereich.von << f.bereich.vergleich1.toStdString() << f.x << f.bereich.vergleich2.toStdString();
}

TEST(ZBBereich, ReportNumbersAreShortOrFixedToTwoDecimals)
{
    EXPECT_EQ(ZahlKurz(500), QStringLiteral("500"));
    EXPECT_EQ(ZahlKurz(0.5), QStringLiteral("0.5"));
    EXPECT_EQ(ZahlKurz(85), QStringLiteral("85"));
    EXPECT_EQ(Zahl2(0.5), QStringLiteral("0.50"));
    EXPECT_EQ(BereichBeschreibung({300, "<=", "<", 350, 1.167}, 315), QStringLiteral(" Vergleich: 300<= 315.00 <350"));
}

// The defaults written by the list initialisation, read as the engine reads them.
TEST_F(ProjectTest, TheDefaultRatingTablesGiveTheDocumentedClassesAndFactors)
{
    const TZBTabellen t = TZBTabellen::Lesen();
    ASSERT_EQ(t.gruppen.size(), 3);
    EXPECT_EQ(t.gruppen[2].name, QStringLiteral("Umweltbelastung"));
    EXPECT_EQ(t.gruppen[1].felder.size(), 3u);
    EXPECT_EQ(t.gruppen[2].felder.size(), 5u);
    EXPECT_EQ(t.gruppen[2].felder[1].verwtabelle, QStringLiteral("GRUNDWZONE"));

    const std::pair<double, double> schaden[] = {{0, 0}, {99.99, 1}, {100, 2}, {999.99, 4}, {1000, 5}};
    for (const auto& [p, klasse] : schaden)
        EXPECT_EQ(Ergebnis(t.schadenpunkte, p), klasse) << p;
    const std::pair<double, double> zustand[] = {{0, 0}, {1999, 1}, {2000, 2}, {8000, 5}};
    for (const auto& [summe, klasse] : zustand)
        EXPECT_EQ(Ergebnis(t.zustandpunkte, summe), klasse) << summe;
    const std::pair<double, double> prozent[] = {{0, -1}, {10, 1}, {85, 10}, {90, 10}, {95, 25}, {100, 25}, {101, -1}};
    for (const auto& [x, punkte] : prozent)
        EXPECT_EQ(Ergebnis(t.ausmass.value(QStringLiteral("%")), x), punkte) << x;
    EXPECT_EQ(Ergebnis(t.ausmass.value(QStringLiteral("CM")), 9), 1);
    const std::vector<TZBBereich> breite = t.gruppen.value(1).felder[1].bereiche;
    const std::pair<double, double> breiten[] = {{0, 0.5}, {500, 1.883}, {1499, 5}, {1500, -1}, {1501, 6}};
    for (const auto& [x, faktor] : breiten)
        EXPECT_EQ(Ergebnis(breite, x), faktor) << x;
    EXPECT_TRUE(t.gruppen.value(1).felder[2].bereiche.empty());
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM ZBGRUPPE3 WHERE ID = 0")), QStringLiteral("1"));
}
