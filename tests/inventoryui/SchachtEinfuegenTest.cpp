#include "InventoryFixture.h"
#include "UiHelpers.h"

#include "inventory/HALT_BROW.h"
#include "inventory/SchachtEinfuegen.h"

#include <QInputDialog>

namespace {

class SchachtEinfuegenTest : public InventoryTest {
protected:
    // The manhole the edit window would create.
    static int NeuerSchacht()
    {
        TSchacht s;
        s.Bezeich = QStringLiteral("S1a");
        InsertSchacht(s, false);
        return s.ID.toInt();
    }

    double Number(const QString& sql) { return Value(sql).toDouble(); }
};

} // namespace

TEST(SchachtEinfuegenEingabe, CommaAndPointAreDecimalPointsAndTheDistanceMustLieOnTheSection)
{
    const struct {
        const char* text;
        double distance; // when valid
        const char* message;
    } cases[] = {
        {"20,0", 20.0, ""},
        {"20.0", 20.0, ""},
        {" 12,75 ", 12.75, ""},
        {"50", 50.0, ""},
        {"50,5", 0, "Die Haltungslänge ist nur: 50"},
        {"0", 0, "Nur positive Längen größer 0.0 sind erlaubt"},
        {"-3", 0, "Nur positive Längen größer 0.0 sind erlaubt"},
        {"zwanzig", 0, "Bitte geben Sie eine gültige Entfernung an."},
        {"", 0, "Bitte geben Sie eine gültige Entfernung an."},
        {"1,2,3", 0, "Bitte geben Sie eine gültige Entfernung an."},
    };
    for (const auto& c : cases) {
        double distance = -1.0;
        EXPECT_EQ(PruefeEinfuegeEntfernung(QString::fromUtf8(c.text), 50.0, distance), QString::fromUtf8(c.message))
            << c.text;
        if (!*c.message) {
            EXPECT_DOUBLE_EQ(distance, c.distance) << c.text;
        }
    }
}

TEST_F(SchachtEinfuegenTest, SplittingPlacesInletCoverAndOutletOnTheLineAndRelinks)
{
    const auto neu = SchachtEinfuegen(1, 20.0, &NeuerSchacht);
    ASSERT_TRUE(neu);
    const QString m = QString::number(neu->schacht);

    // H1 runs from outlet 1 (3560040 / 5700030, 97.5) to inlet 1 (3560080 /
    // 5700060, 97.0) over 50 m; the covers of S1 and S2 lie at 99.5 and 99.0.
    const QString zul = QStringLiteral(" FROM ZULAUF WHERE ID = %1").arg(neu->zulauf);
    const QString abl = QStringLiteral(" FROM ABLAUF WHERE ID = %1").arg(neu->ablauf);
    const QString dec = QStringLiteral(" FROM DECKEL WHERE ID = %1").arg(neu->deckel);
    const struct {
        QString sql;
        double value;
    } points[] = {
        {"SELECT GKR" + zul, 3560056.0},     {"SELECT GKH" + zul, 5700042.0}, {"SELECT GKHOEHE" + zul, 97.3},
        {"SELECT GKR" + abl, 3560056.8},     {"SELECT GKH" + abl, 5700042.6}, {"SELECT GKHOEHE" + abl, 97.29},
        {"SELECT GKR" + dec, 3560056.4},     {"SELECT GKH" + dec, 5700042.3}, {"SELECT GKHOEHE" + dec, 99.295},
        {"SELECT DURCHMESSER" + dec, 0.62},
    };
    for (const auto& p : points)
        EXPECT_NEAR(Number(p.sql), p.value, 1e-6) << p.sql.toStdString();
    EXPECT_EQ(Values("SELECT IDSCHACHT || ' ' || IDGKHER || ' ' || IDHOEHEHER || ' ' || IDIMPGRUPPE || ' ' || VSCHACHT" +
                     zul),
              QStringList{m + QStringLiteral(" 11 12 3 S1")});
    EXPECT_EQ(Values("SELECT IDSCHACHT || ' ' || VSCHACHT" + abl), QStringList{m + QStringLiteral(" S2")});

    // The old section ends at the new inlet, the new one runs on to S2.
    EXPECT_EQ(Values(QStringLiteral("SELECT BEZEICH || ' ' || IDSCHO || ' ' || IDSCHU || ' ' || IDABL || ' ' || IDZUL "
                                    "FROM HALTUNG WHERE ID IN (1, %1) ORDER BY ID")
                         .arg(neu->haltung)),
              (QStringList{QStringLiteral("H1 1 %1 1 %2").arg(m).arg(neu->zulauf),
                           QStringLiteral("H1.1 %1 2 %2 1").arg(m).arg(neu->ablauf)}));
    EXPECT_EQ(Value("SELECT IDHALTUNG" + zul), QStringLiteral("1"));
    EXPECT_EQ(Value("SELECT IDHALTUNG" + abl), QString::number(neu->haltung));
    EXPECT_EQ(Value(QStringLiteral("SELECT IDHALTUNG FROM ZULAUF WHERE ID = 1")), QString::number(neu->haltung));
    EXPECT_EQ(Value(QStringLiteral("SELECT IDIMPGRUPPE FROM HALTUNG WHERE ID = %1").arg(neu->haltung)),
              QStringLiteral("3"));
}

TEST_F(SchachtEinfuegenTest, TheTwoPartsKeepThePipesDataAndGetTheirOwnLengths)
{
    Exec(QStringLiteral("UPDATE HALTUNG SET IDMATERIAL = 1, PROFILBREITE = 300, PROFILHOEHE = 300, "
                        "DBAUJAHR = '14.09.1971', BAUJAHR = 1971, GEWAHRLERST = 1461, MARKIERUNG = 'x' WHERE ID = 1"));
    const auto neu = SchachtEinfuegen(1, 20.0, &NeuerSchacht);
    ASSERT_TRUE(neu);
    const QString n = QString::number(neu->haltung);
    EXPECT_EQ(Values(QStringLiteral("SELECT IDMATERIAL || ' ' || PROFILBREITE || ' ' || BAUJAHR || ' ' || GEWAHRLERST "
                                    "FROM HALTUNG WHERE ID = ") + n),
              QStringList{QStringLiteral("1 300 1971 1461")});
    EXPECT_EQ(Value(QStringLiteral("SELECT MARKIERUNG FROM HALTUNG WHERE ID = ") + n), QString());

    // Pipe lengths between the ends: 20 m above the new manhole, 29 m below.
    EXPECT_NEAR(Number(QStringLiteral("SELECT LANGEHALTUNG FROM HALTUNG WHERE ID = 1")), 20.0, 1e-6);
    EXPECT_NEAR(Number(QStringLiteral("SELECT LANGEHALTUNG FROM HALTUNG WHERE ID = ") + n), 29.0, 1e-6);
    // The slope of each part over its own length: 97.5 -> 97.3 and 97.29 -> 97.0.
    EXPECT_NEAR(Number(QStringLiteral("SELECT GEFAELLE FROM HALTUNG WHERE ID = 1")), 10.0, 1e-6);
    EXPECT_NEAR(Number(QStringLiteral("SELECT GEFAELLE FROM HALTUNG WHERE ID = ") + n), 10.0, 1e-6);

    // The new manhole: its point under its cover, its invert at its lower pipe end.
    const QString m = QStringLiteral(" FROM SCHACHT WHERE ID = %1").arg(neu->schacht);
    EXPECT_NEAR(Number("SELECT GKR" + m), 3560056.4, 1e-6);
    EXPECT_NEAR(Number("SELECT SOHLE" + m), 97.29, 1e-6);
    EXPECT_NEAR(Number("SELECT TIEFE" + m), 99.295 - 97.29, 1e-6);

    // The old manholes' pipe ends now name the new manhole.
    EXPECT_EQ(Value(QStringLiteral("SELECT VSCHACHT FROM ABLAUF WHERE ID = 1")), QStringLiteral("S1a"));
    EXPECT_EQ(Value(QStringLiteral("SELECT VSCHACHT FROM ZULAUF WHERE ID = 1")), QStringLiteral("S1a"));
}

TEST_F(SchachtEinfuegenTest, CancellingAnOverlongDesignationOrAnUnknownLengthWriteNothing)
{
    const int haltungen = Count(QStringLiteral("HALTUNG"));
    EXPECT_FALSE(SchachtEinfuegen(1, 20.0, [] { return 0; }));
    EXPECT_EQ(messages.infos(), QStringList{QStringLiteral("Das Einfügen des Schachtes wurde abgebrochen.")});
    EXPECT_EQ(Count(QStringLiteral("HALTUNG")), haltungen);
    EXPECT_EQ(Count(QStringLiteral("ZULAUF WHERE IDSCHACHT > 3")), 0);

    // No room for ".1": refused before the manhole is asked for.
    Exec(QStringLiteral("UPDATE HALTUNG SET BEZEICH = 'H-Hauptstrasse-Nord-0001' WHERE ID = 1"));
    bool gefragt = false;
    EXPECT_THROW(SchachtEinfuegen(1, 20.0, [&gefragt] { return gefragt = true, 0; }), AppError);
    EXPECT_FALSE(gefragt);
    EXPECT_EQ(Count(QStringLiteral("HALTUNG")), haltungen);

    messages.clear();
    Exec(QStringLiteral("UPDATE HALTUNG SET LANGEHALTUNG = NULL, LANGEDECKEL = 42.5 WHERE ID = 1"));
    EXPECT_EQ(HaltungslaengeZumEinfuegen(1), 42.5);
    Exec(QStringLiteral("UPDATE HALTUNG SET LANGEDECKEL = NULL WHERE ID = 1"));
    EXPECT_FALSE(HaltungslaengeZumEinfuegen(1));
    EXPECT_EQ(messages.infos(), QStringList{QStringLiteral("Die Haltungslänge dieser Haltung ist unbekannt. Daher kann "
                                                           "kein Schacht eingefügt werden.")});
}

TEST_F(SchachtEinfuegenTest, TheMenuItemAsksUntilTheDistanceIsValid)
{
    auto* window = new TFHalt_Brow;
    area.addSubWindow(window);
    window->InitWindow(1);
    window->NeuerSchacht = &NeuerSchacht;
    ASSERT_TRUE(DMBestand().LocateHaltung(1));
    const QStringList answers{QStringLiteral("70"), QStringLiteral("20,0")};
    auto next = std::make_shared<int>(0);
    std::function<void(QInputDialog*)> answer = [&, next](QInputDialog* input) {
        EXPECT_EQ(input->labelText(), QStringLiteral("Entfernung oberer Schacht:"));
        input->setTextValue(answers.value((*next)++));
        input->accept();
        if (*next < answers.size())
            WhenShown<QInputDialog>(answer);
    };
    WhenShown<QInputDialog>(answer);
    window->MnuSchachtEinfuegenClick();
    EXPECT_EQ(messages.infos(), QStringList{QStringLiteral("Die Haltungslänge ist nur: 50")});
    EXPECT_EQ(Value(QStringLiteral("SELECT GKR FROM ZULAUF WHERE IDSCHACHT = 4")).toDouble(), 3560056.0);
    EXPECT_EQ(DMBestand().HaltungId(), 1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Haltung: H1 von: S1 nach: S1a"));
}
