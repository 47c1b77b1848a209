#include "InventoryFixture.h"

#include "db/SqlFunctions.h"
#include "inventory/Gewahrleistung.h"

namespace {

const QDate Heute(2026, 6, 30);

// A section built so many days before today with a warranty of tage days.
TGewahrleistung Gebaut(int tageVorHeute, int tage)
{
    return {QStringLiteral("S1"), Heute.addDays(-tageVorHeute), tage};
}

} // namespace

TEST(Gewahrleistung, LinesDependOnTheEndOfThePeriod)
{
    const struct {
        const char* name;
        TGewahrleistung haltung;
        bool abgelaufene;
        const char* zeile; // nullptr: nothing listed
    } cases[] = {
        {"ends today", Gebaut(365, 365), true, nullptr},
        {"ends tomorrow", Gebaut(364, 365), false,
         "Gewährleistungsfrist läuft ab für Haltung S1 in 1 Tagen, also am 01.07.2026"},
        {"ends at the advance", Gebaut(275, 365), false,
         "Gewährleistungsfrist läuft ab für Haltung S1 in 90 Tagen, also am 28.09.2026"},
        {"ends after the advance", Gebaut(274, 365), false, nullptr},
        {"ended, not asked for", Gebaut(370, 365), false, nullptr},
        {"ended, asked for", Gebaut(370, 365), true,
         "Gewährleistungsfrist ist abgelaufen für Haltung S1 seit 5 Tagen, also am 25.06.2026"},
        {"no period: ended on the construction day", Gebaut(2, 0), true,
         "Gewährleistungsfrist ist abgelaufen für Haltung S1 seit 2 Tagen, also am 28.06.2026"},
        {"no construction date", TGewahrleistung{QStringLiteral("S1"), QDate(), 10}, true, nullptr},
    };
    for (const auto& c : cases) {
        const QStringList zeilen = GewahrleistungZeilen({c.haltung}, Heute, 90, c.abgelaufene);
        EXPECT_EQ(zeilen, c.zeile ? QStringList{QString::fromUtf8(c.zeile)} : QStringList()) << c.name;
    }
}

TEST_F(InventoryTest, TheWarrantyCheckListsTheFilteredSectionsAndReturnsToTheRecord)
{
    const QDate heute = QDate::currentDate();
    Exec(QStringLiteral("UPDATE HALTUNG SET DBAUJAHR = '%1', GEWAHRLERST = 30 WHERE ID = 1")
             .arg(heute.addDays(-20).toString(QStringLiteral("dd.MM.yyyy"))));
    TQuery& q = DMBestand().QryHaltung;
    SetWhere(q, QStringLiteral("H.ID > 0 AND\n"), false);
    q.Open();
    q.Last();
    GewahrleistungPruefen(q, true, true, false, heute, 90);
    EXPECT_EQ(messages.logLines(),
              (QStringList{QStringLiteral("Prüfung der Gewährleistungsfrist der Haltungen"),
                           QStringLiteral("Gewährleistungsfrist läuft ab für Haltung S1 in 10 Tagen, also am ") +
                               heute.addDays(10).toString(QStringLiteral("dd.MM.yyyy")),
                           QStringLiteral("Prüfung der Gewährleistungsfrist der Sanierungen von Haltungen"),
                           QStringLiteral("Fehler 1623 Es stehen keine Sanierungsdaten zur Verfügung."),
                           QStringLiteral("Ende der Prüfung.")}));
    EXPECT_EQ(q.FieldByName(QStringLiteral("BEZEICH")).AsString(), QStringLiteral("H2"));
}
