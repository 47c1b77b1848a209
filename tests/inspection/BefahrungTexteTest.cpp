#include "inspection/BefahrungTexte.h"

#include <gtest/gtest.h>

TEST(LangtextBer, TheFirstPlaceholderInTheOrderOfTheRuleTakesTheExtent)
{
    const struct {
        const char* langtext;
        QVariant a21;
        const char* format;
        const char* expected;
    } cases[] = {
        // "##.##" wins over "#" wherever each stands, and its five
        // characters are replaced as a whole.
        {"Riss # breit ##.## mm", 2.5, "0.00", "Riss # breit 2.50 mm"},
        {"Riss ##.## mm, Nr. #", 2.5, "0.0", "Riss 2.5 mm, Nr. #"},
        {"Versatz #### mm und ##", 20.0, "0", "Versatz 20 mm und ##"},
        {"Wurzeln ## %", 15.0, "0", "Wurzeln 15 %"},
        {"Foto #", 7.0, "", "Foto 7"},
        {"Abzweig links", 3.0, "0.00", "Abzweig links"},
        // No extent counts as 0; a format that cannot be applied gives "???".
        {"Länge ##.## m", QVariant(), "0.00", "Länge 0.00 m"},
        {"Länge ##.## m", 4.2, "0,00 m", "Länge ??? m"},
        {"Breite ### mm", QStringLiteral("abc"), "0", "Breite ??? mm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LangtextBer(QString::fromUtf8(c.langtext), c.a21, QString::fromLatin1(c.format)),
                  QString::fromUtf8(c.expected))
            << c.langtext;
}

TEST(FormatA21, ZerosAreAlwaysShownHashesOnlyWhenNeeded)
{
    const struct {
        double value;
        const char* format;
        const char* expected;
    } cases[] = {
        {2.5, "0.00", "2.50"}, {2.5, "#.##", "2.5"}, {2.0, "#.##", "2"},    {0.5, "#.#", ".5"},
        {3.456, "0", "3"},     {3.6, "0", "4"},      {7.0, "000", "007"},  {-1.25, "0.0", "-1.3"},
        {-0.01, "0.0", "0.0"}, {12.0, "", "12"},
    };
    for (const auto& c : cases) {
        QString text;
        ASSERT_TRUE(FormatA21(c.value, QString::fromLatin1(c.format), text)) << c.format;
        EXPECT_EQ(text, QString::fromLatin1(c.expected)) << c.value << " " << c.format;
    }
    QString untouched = QStringLiteral("x");
    EXPECT_FALSE(FormatA21(1.0, QStringLiteral("0.0 mm"), untouched));
    EXPECT_EQ(untouched, QStringLiteral("x"));
}

TEST(BefahrungTexte, DirectionCleaningAndTheCodeShownForARun)
{
    for (const char* with : {"I", "i", " i "}) {
        EXPECT_TRUE(InFliessrichtung(QString::fromLatin1(with)));
        EXPECT_EQ(BefRichtungCalc(QString::fromLatin1(with)), QStringLiteral("in"));
        EXPECT_EQ(KurzelBer(QStringLiteral("AR-L"), QStringLiteral("AR-R"), QString::fromLatin1(with)),
                  QStringLiteral("AR-L"));
    }
    for (const char* against : {"G", "", "U"}) {
        EXPECT_EQ(BefRichtungCalc(QString::fromLatin1(against)), QStringLiteral("gegen"));
        EXPECT_EQ(KurzelBer(QStringLiteral("AR-L"), QStringLiteral("AR-R"), QString::fromLatin1(against)),
                  QStringLiteral("AR-R"));
    }
    EXPECT_EQ(GereinigtCalc(QStringLiteral("j")), QStringLiteral("Ja"));
    EXPECT_EQ(GereinigtCalc(QStringLiteral("N")), QStringLiteral("Nein"));
    EXPECT_EQ(GereinigtCalc(QString()), QStringLiteral("Nein"));
}
