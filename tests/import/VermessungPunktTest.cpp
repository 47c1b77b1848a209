/*
 * Tests the survey-point readers: PunktkennungLesen splits a point code into a kind, a letter and
 * two numbers, KoordinateLesen turns coordinate text into a dot-decimal value and writes faults
 * into a list, and MKWMaterial and MKWKanalart map MKW codes to list row IDs. Each case table is
 * walked with SCOPED_TRACE or a streamed code, so a failing row names its input.
 */
#include "import/MKWImport.h"
#include "import/VermessungPunkt.h"

#include <gtest/gtest.h>

TEST(VermessungPunkt, PointCodesGiveKindAndNumbers)
{
    using A = TPunktArt;
    // One expected reading. zahl1 and zahl2 are the numbers before and after the dot: "E2.7" gives
    // 2 and 7, while "E7" gives 0 and 7. The table also shows that a lowercase letter comes back
    // upper-cased ("b1.12" gives "B"), and that "P200" is topographic only when the flag is set.
    struct Fall {
        const char* code;
        bool topographie;
        A art;
        const char* buchstabe;
        int zahl1, zahl2;
        bool ersterDeckel;
    } faelle[] = {
        {"E2.7", false, A::Ecke, "E", 2, 7, false},
        {"E7", false, A::Ecke, "E", 0, 7, false},
        {"E.", false, A::Ecke, "E", 0, 0, false},
        {"b1.12", false, A::Ecke, "B", 1, 12, false},
        {"K3", false, A::Ecke, "K", 0, 3, false},
        {"D", false, A::Deckel, "D", 0, 0, true},
        {"D2", false, A::Deckel, "D", 0, 2, false},
        {"Z1", false, A::Zulauf, "Z", 0, 1, false},
        {"A0.3", false, A::Ablauf, "A", 0, 3, false},
        {"WA", false, A::WehrAnfang, "WA", 0, 0, false},
        {"WE1", false, A::WehrEnde, "WE", 0, 1, false},
        {"S", false, A::Sonderpunkt, "S", 0, 0, false},
        {"SI12", false, A::Sonderpunkt, "S", 0, 0, false},
        {"P200", true, A::Topographisch, "P", 0, 0, false},
        {"P200", false, A::Unbekannt, "", 0, 0, false},
        {"X1", false, A::Unbekannt, "", 0, 0, false},
        {"Z1a", false, A::Unbekannt, "", 0, 0, false},
        {"E1.2.3", false, A::Unbekannt, "", 0, 0, false},
        {"", false, A::Unbekannt, "", 0, 0, false},
    };
    for (const Fall& f : faelle) {
        const TPunktkennung k = PunktkennungLesen(QString::fromLatin1(f.code), f.topographie);
        SCOPED_TRACE(f.code);
        EXPECT_EQ(k.art, f.art);
        // For an unknown code only the kind is specified, so the other fields are not compared.
        if (f.art == A::Unbekannt)
            continue;
        EXPECT_EQ(k.buchstabe, QLatin1String(f.buchstabe));
        EXPECT_EQ(k.zahl1, f.zahl1);
        EXPECT_EQ(k.zahl2, f.zahl2);
        EXPECT_EQ(k.ersterDeckel, f.ersterDeckel);
    }
    // For a topographic point the text after the letter is kept in rest: "P200" leaves "200".
    EXPECT_EQ(PunktkennungLesen(QStringLiteral("P200"), true).rest, QStringLiteral("200"));
}

TEST(VermessungPunkt, CoordinatesTakeCommaAndPointAndNameTheirFault)
{
    // An empty wert means the reading failed. zweiteMeldung is the fault-specific second message,
    // and a null one means no messages are expected.
    struct Fall {
        const char* text;
        const char* wert;
        const char* zweiteMeldung;
    } faelle[] = {
        {" 3560250,5 ", "3560250.5", nullptr},
        {"5700000.25", "5700000.25", nullptr},
        {"-3", "-3", nullptr},
        {"   ", "", "Koordinate ist leer."},
        {"12a", "", "Dezimaltrenner sollte sein: ."},
        {"1.234,5", "", "Dezimaltrenner sollte sein: ."},
    };
    for (const Fall& f : faelle) {
        QStringList fehler;
        EXPECT_EQ(KoordinateLesen(QString::fromLatin1(f.text), fehler), QLatin1String(f.wert)) << f.text;
        if (!f.zweiteMeldung) {
            EXPECT_TRUE(fehler.isEmpty()) << f.text;
            continue;
        }
        // ASSERT stops this case here, so the two index reads below never run past a shorter list.
        ASSERT_EQ(fehler.size(), 2) << f.text;
        // The first message always repeats the input trimmed, so "   " is reported as an empty
        // name.
        EXPECT_EQ(fehler[0], QStringLiteral("Fehler: keine gültige Koordinate : ") + QString::fromLatin1(f.text).trimmed());
        EXPECT_EQ(fehler[1], QLatin1String(f.zweiteMeldung));
    }
}

TEST(VermessungPunkt, MkwCodesMapToTheDefaultListRows)
{
    // Pairs of code and expected row ID. Codes outside the mapped ones, such as 9, 17, 18 and -1,
    // all give 0.
    const std::pair<int, int> material[] = {{0, 0}, {1, 4}, {3, 9}, {9, 0}, {16, 23}, {17, 0}, {18, 0}, {-1, 0}};
    for (const auto& [code, id] : material)
        EXPECT_EQ(MKWMaterial(code), id) << code;
    const std::pair<int, int> kanalart[] = {{0, 0}, {1, 4}, {2, 1}, {6, 3}, {7, 0}, {8, 0}};
    for (const auto& [code, id] : kanalart)
        EXPECT_EQ(MKWKanalart(code), id) << code;
}
