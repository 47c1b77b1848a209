#include "base/TextEncoding.h"
#include "base/TextUtil.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

TEST(TextUtil, DosUmlautsBecomeUmlautsAndBack)
{
    // The DOS bytes of "Müller Straße, Öl, Äste, Übung, ä, ö" read as Windows-1252.
    const QByteArray dos = "M\x81ller Stra\xE1" "e, \x99l, \x8E" "ste, \x9A" "bung, \x84, \x94";
    const QString text = DosToWindows(DecodeWindows1252(dos));
    EXPECT_EQ(text, QStringLiteral("Müller Straße, Öl, Äste, Übung, ä, ö"));
    EXPECT_EQ(EncodeWindows1252(WindowsToDos(text)), dos);
}

TEST(TextUtil, PaddingAndTrimming)
{
    EXPECT_EQ(TrimBlanks(QStringLiteral("  a b \t ")), QStringLiteral("a b \t"));
    EXPECT_EQ(TrimBlanks(QStringLiteral("\ta  ")), QStringLiteral("\ta"));
    EXPECT_EQ(TrimBlanks(QStringLiteral("   ")), QString());

    EXPECT_EQ(ZeroPad(7, 3), QStringLiteral("007"));
    EXPECT_EQ(ZeroPad(12345, 3), QStringLiteral("345"));
    EXPECT_EQ(ZeroPad(QString(), 4), QStringLiteral("0000"));
    EXPECT_EQ(ZeroPad(QStringLiteral("AB"), 4), QStringLiteral("00AB"));
    EXPECT_EQ(ZeroPad(5, 0), QString());

    EXPECT_EQ(PadRight(QStringLiteral("ab"), 4), QStringLiteral("ab  "));
    EXPECT_EQ(PadLeft(QStringLiteral("ab"), 4), QStringLiteral("  ab"));
    EXPECT_EQ(PadRight(QStringLiteral("abcdef"), 4), QStringLiteral("abcd"));
    EXPECT_EQ(PadLeft(QStringLiteral("abcdef"), 4), QStringLiteral("abcd"));
}

TEST(TextUtil, QuoteSafeReplacesOrRemovesBothQuotes)
{
    const QString text = QStringLiteral("O'Brien \"Nord\"");
    EXPECT_EQ(QuoteSafe(text, true), QStringLiteral("O´Brien ´Nord´"));
    EXPECT_EQ(QuoteSafe(text, false), QStringLiteral("OBrien Nord"));
}

TEST(TextUtil, NumbersFromTextOrZero)
{
    struct Case {
        const char* text;
        int asInt;
        double asFloat;
    };
    const Case cases[] = {
        {"42", 42, 42.0},   {" -3 ", -3, -3.0}, {"", 0, 0.0},   {"   ", 0, 0.0}, {"1.5", 0, 1.5},
        {"1,25", 0, 1.25},  {"abc", 0, 0.0},    {"12a", 0, 0.0}, {"nan", 0, 0.0}, {"1e3", 0, 1000.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextToIntOrZero(QString::fromUtf8(c.text)), c.asInt) << c.text;
        EXPECT_DOUBLE_EQ(TextToFloatOrZero(QString::fromUtf8(c.text)), c.asFloat) << c.text;
    }
}
