#include "base/FontText.h"
#include "base/WidgetSettings.h"
#include "QtPrinters.h"

#include <QPalette>
#include <gtest/gtest.h>

TEST(FontText, WritesTheStoredFormatWithItsStrikeOutQuirk)
{
    FontDescription font;
    font.bold = true;
    EXPECT_EQ(FontToText(font), DefaultOptionFontText);

    FontDescription all{QStringLiteral("Courier New"), 12, 255, true, true, true, true};
    EXPECT_EQ(FontToText(all), QStringLiteral("Courier New,12,255,1,1,1,1"));
}

TEST(FontText, ReadsBackWhatWasWrittenForEveryStyleCombination)
{
    for (int styles = 0; styles < 16; ++styles) {
        const FontDescription written{QStringLiteral("Times"), 9, 16776960, (styles & 1) != 0, (styles & 2) != 0,
                                      (styles & 4) != 0, (styles & 8) != 0};
        FontDescription read{QStringLiteral("Arial"), 10, 0, true, true, true, true};
        TextToFont(FontToText(written), read);
        EXPECT_EQ(read.name, written.name);
        EXPECT_EQ(read.size, 9);
        EXPECT_EQ(read.colour, 16776960);
        EXPECT_EQ(read.bold, written.bold) << styles;
        EXPECT_EQ(read.italic, written.italic) << styles;
        EXPECT_EQ(read.underline, written.underline) << styles;
        EXPECT_EQ(read.strikeOut, written.strikeOut) << styles;
    }
}

TEST(FontText, FieldsAreTrimmedAndOnlyExactlyOneSetsAStyle)
{
    FontDescription font;
    TextToFont(QStringLiteral(" Arial , 14 , -2147483640 , 1 , 2,true,01"), font);
    EXPECT_EQ(font.name, QStringLiteral("Arial"));
    EXPECT_EQ(font.size, 14);
    EXPECT_EQ(font.colour, -2147483640);
    EXPECT_TRUE(font.bold);
    EXPECT_FALSE(font.italic);
    EXPECT_FALSE(font.underline);
    EXPECT_FALSE(font.strikeOut);

    // A damaged text keeps what it cannot say and switches styles off.
    FontDescription kept{QStringLiteral("Times"), 8, 5, true, true, false, false};
    TextToFont(QStringLiteral(",x"), kept);
    EXPECT_EQ(kept.name, QStringLiteral("Times"));
    EXPECT_EQ(kept.size, 8);
    EXPECT_EQ(kept.colour, 5);
    EXPECT_FALSE(kept.bold);
}

TEST(FontTextWidget, ConvertsToQFontAndWindowsColourNumbers)
{
    FontDescription font{QStringLiteral("Arial"), 11, 0x0000FF, true, true, false, true};
    const QFont q = ToQFont(font);
    EXPECT_EQ(q.family(), QStringLiteral("Arial"));
    EXPECT_EQ(q.pointSize(), 11);
    EXPECT_TRUE(q.bold() && q.italic() && q.strikeOut() && !q.underline());
    const FontDescription back = FromQFont(q, font.colour);
    EXPECT_EQ(FontToText(back), FontToText(font));

    // Colour numbers are 0x00BBGGRR; negative numbers are system colours.
    EXPECT_EQ(ColorFromNumber(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(ColorFromNumber(0xFF8000), QColor(0, 0x80, 0xFF));
    EXPECT_EQ(NumberFromColor(QColor(0, 0x80, 0xFF)), 0xFF8000);
    QPalette palette;
    palette.setColor(QPalette::WindowText, Qt::darkGreen);
    palette.setColor(QPalette::ToolTipBase, Qt::yellow);
    EXPECT_EQ(ColorFromNumber(-2147483640, palette), QColor(Qt::darkGreen));     // window text
    EXPECT_EQ(ColorFromNumber(static_cast<int>(0x80000018u), palette), QColor(Qt::yellow));   // info background
}
