#include "base/InternalEditor.h"

#include <gtest/gtest.h>

TEST(InternalEditor, CaptionAndCursorPanel)
{
    EXPECT_EQ(EditorCaption(QStringLiteral("interner Editor"), QString()).toStdString(),
              "interner Editor - unbekannt in []");
    EXPECT_EQ(EditorCaption(QStringLiteral("Liste"), QStringLiteral("/daten/Liste_3.TXT")).toStdString(),
              "Liste - Liste_3.TXT in [/daten]");
    EXPECT_EQ(EditorPosition(3, 1).toStdString(), "Zeile:   3   Spalte:   1");
    EXPECT_EQ(EditorPosition(120, 45).toStdString(), "Zeile: 120   Spalte:  45");
}

TEST(InternalEditor, RulerMarkersAndTheIndentsTheySet)
{
    // First line 18 pt, the other lines 9 pt further in, right indent 12 pt.
    const TLinealEinzuege einzuege{18, 9, 12};
    const TLinealMarken marken = RulerMarkers(einzuege, 600);
    EXPECT_EQ(marken.ersteZeile, 26); // 18 * 4/3 + 2
    EXPECT_EQ(marken.links, 38);      // 27 * 4/3 + 2
    EXPECT_EQ(marken.rechts, 570);    // 600 - 18 * 4/3 - 6

    const TLinealEinzuege links = IndentsFromMarker(TLinealMarke::Links, 46, 600, einzuege);
    EXPECT_DOUBLE_EQ(links.ersteZeile, 18);
    EXPECT_DOUBLE_EQ(links.links, 12); // (46 - 6) * 3/4 - 18
    // Moving the first-line marker keeps the left marker where it is.
    const TLinealEinzuege erste = IndentsFromMarker(TLinealMarke::ErsteZeile, 6, 600, einzuege);
    EXPECT_DOUBLE_EQ(erste.ersteZeile, 0);
    EXPECT_DOUBLE_EQ(erste.links, 27);
    const TLinealEinzuege rechts = IndentsFromMarker(TLinealMarke::Rechts, 558, 600, einzuege);
    EXPECT_DOUBLE_EQ(rechts.rechts, 18); // (600 - 558 - 2) * 3/4 - 12
}
