#include "base/AppError.h"
#include "records/ModulNummern.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

TEST(ModulNummern, WindowNameTableAndCaptionOfSampleRows)
{
    struct Row {
        int number;
        const char* window;
        const char* table;
        const char* caption;
    } rows[] = {
        {1, "HALTUNG", "HALTUNG", "Haltung"},
        {8, "PROFILART", "PROFIL", "Profilartliste"},
        {10, "SCHACHTBAUARTLISTE", "SCHACHTBauart", "Schachtbauartliste"},
        {27, "HSKIZZE", "", "Haltungsskizze"},       // a window without table
        {40, "GEFAHRENGUTKLASSE", "GEFAHRENGUTKLASSE", "Gefahrengutklasse"}, // named after its table
        {67, "ImpBerichtPrufDlg", "", ""},           // neither table nor caption
        {94, "Herkunft der Höhe", "HOEHEHERKUNFT", "Herkunft der Höhe"},
        {106, "W2DRUCKSTUFEN", "W2_DRUCKSTUFEN", "Druckstufen"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.number);
        EXPECT_EQ(GetUniqueWindowname(r.number), QString::fromUtf8(r.window));
        EXPECT_EQ(GetTableName(r.number), QString::fromUtf8(r.table));
        EXPECT_EQ(GetShortCaption(r.number), QString::fromUtf8(r.caption));
    }
    EXPECT_EQ(GetShortCaption(102), QStringLiteral("Wasserleitung %s von Quelle %s"));
    EXPECT_EQ(GetWindowCaption(102, QString()), QStringLiteral("Wasserleitung"));
}

TEST(ModulNummern, EveryWindowNameIsUniqueAmongTheNumbersWithEntries)
{
    QStringList names;
    for (int number = 0; number < 256; ++number) {
        if (HasModuleNumber(number))
            names << GetUniqueWindowname(number).toUpper();
    }
    EXPECT_EQ(names.size(), 104);
    EXPECT_EQ(names.removeDuplicates(), 0);
}

TEST(ModulNummern, CaptionModes)
{
    EXPECT_EQ(GetWindowCaption(2, QStringLiteral("NEU")), QStringLiteral("Schächte neuen Datensatz erstellen"));
    EXPECT_EQ(GetWindowCaption(2, QStringLiteral("EDT")), QStringLiteral("Schächte Datensatz bearbeiten"));
    EXPECT_EQ(GetWindowCaption(2, QStringLiteral("VIEW")), QStringLiteral("Schächte Datensatz betrachten"));
    EXPECT_EQ(GetWindowCaption(2, QStringLiteral("edt")), QStringLiteral("Schächte"));
}

TEST(ModulNummern, NumbersWithoutEntryAreInternalErrors)
{
    for (int number : {0, 20, 21, 107, 255}) {
        SCOPED_TRACE(number);
        const auto message = [](auto&& call) {
            try {
                call();
            } catch (const AppError& e) {
                return e.message();
            }
            return QStringLiteral("kein Fehler");
        };
        EXPECT_EQ(message([&] { GetUniqueWindowname(number); }),
                  QStringLiteral("interner Fehler 39 in GetUniqueWindowname"));
        EXPECT_EQ(message([&] { GetTableName(number); }), QStringLiteral("interner Fehler 41 in GetTableName"));
        EXPECT_EQ(message([&] { GetWindowCaption(number, QStringLiteral("NEU")); }),
                  QStringLiteral("interner Fehler 42 in GetWindowCaption"));
    }
}
