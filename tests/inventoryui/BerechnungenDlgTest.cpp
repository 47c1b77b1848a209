#include "InventoryFixture.h"
#include "ScriptedMessages.h"
#include "UiHelpers.h"

#include "base/IniFile.h"
#include "base/LoginState.h"
#include "records/ModulVerwaltung.h"
#include "shell/SubsystemWindows.h"
#include "shell/haupt.h"
#include "inventory/Berechnungen_Dlg.h"
#include "inventory/InventoryWindows.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QRadioButton>
#include <QTabWidget>

#include <limits>

namespace {

// The small network with points that give distinct values (metres, heights
// above sea level, profiles in millimetres):
//   S1 (3560040, 5700030), cover there at 99.5, invert 97.2
//   S2 (3560080, 5700060), cover there at 99.0
//   S3 (3560120, 5700090), cover at (3560128, 5700124) and 98.5
//   H1 S1 -> S2: outlet at S1 97.5, inlet at S2 97.0
//   H2 S2 -> S3: outlet (3560084, 5700075) 97.0, 100 wide; inlet at S3 96.0
//   the free outlet of S3 at (0, 0) with height 0
// Both sections still carry the length 50 of their insert.
class BerechnungenDlgTest : public InventoryTest {
protected:
    void SetUp() override
    {
        InventoryTest::SetUp();
        Exec(QStringLiteral("UPDATE SCHACHT SET SOHLE = 97.2 WHERE ID = 1"));
        Exec(QStringLiteral("UPDATE DECKEL SET GKR = 3560128, GKH = 5700124 WHERE ID = 3"));
        Exec(QStringLiteral("UPDATE ABLAUF SET GKR = 3560084, GKH = 5700075, PROFILBREITE = 100 WHERE ID = 2"));
        Exec(QStringLiteral("UPDATE ZULAUF SET GKHOEHE = 96.0 WHERE ID = 2"));
        Exec(QStringLiteral("UPDATE ABLAUF SET GKR = 0, GKH = 0, GKHOEHE = 0 WHERE ID = 3"));
    }

    // A column of one row as a number; NaN for NULL, which no expected value matches.
    double Num(const char* table, const char* column, int id)
    {
        const QString text = Value(
            QStringLiteral("SELECT %1 FROM %2 WHERE ID = %3").arg(QLatin1String(column), QLatin1String(table)).arg(id));
        return text.isEmpty() ? std::numeric_limits<double>::quiet_NaN() : text.toDouble();
    }
    void ExpectValue(const char* table, const char* column, int id, double expected)
    {
        EXPECT_NEAR(Num(table, column, id), expected, 1e-6) << table << " " << id << " " << column;
    }
    static void OpenModuleQueries()
    {
        DMBestand().QryHaltung.Open();
        DMBestand().QrySchacht.Open();
    }
};

struct Expected {
    int id;
    const char* column;
    double value;
};

TEST_F(BerechnungenDlgTest, TheSectionsPageComputesLengthsSlopeAndCoverDepthOfTheWholeFilter)
{
    OpenModuleQueries();
    ASSERT_TRUE(DMBestand().LocateHaltung(2));
    ScriptedMessages messages;
    TFBerechnungen dialog(1);
    dialog.rbHaltungGesamteSelektion->setChecked(true);
    dialog.rbGefalleHaltung->setChecked(true);
    dialog.BerechnenClick();

    const Expected cases[] = {
        { 1, "LANGEDECKEL", 50 }, { 1, "LANGESCHACHT", 50 }, { 1, "LANGEHALTUNG", 50 },
        { 1, "GEFAELLE", 10 }, // 0.5 m over 50 m, falling: positive
        { 1, "UBERDECKUNG", 1.7 }, // ((99.5 - 97.5 - 0.3) + (99.0 - 97.0 - 0.3)) / 2
        { 2, "LANGEDECKEL", 80 }, // (48, 64) between the covers
        { 2, "LANGESCHACHT", 50 },
        { 2, "LANGEHALTUNG", 39 }, // (36, 15) between outlet and inlet
        { 2, "GEFAELLE", 1000 / 39.0 }, // over the new length 39, not the 50 stored before
        { 2, "UBERDECKUNG", 1.95 }, // ((99.0 - 97.0 - 0.3) + (98.5 - 96.0 - 0.3)) / 2
    };
    for (const Expected& c : cases)
        ExpectValue("HALTUNG", c.column, c.id, c.value);

    // Each pass steps once per section of the filter and ends with one message.
    const int sections = DMBestand().QryHaltung.RecordCount();
    std::vector<int> maxima;
    for (const ScriptedMessages::Entry& e : messages.entries())
        if (e.kind == QStringLiteral("progress"))
            maxima.push_back(e.level);
    EXPECT_EQ(messages.texts(QStringLiteral("progress")), (QStringList { "Haltungslängen", "Gefälle" }));
    EXPECT_EQ(maxima, (std::vector<int> { sections, sections }));
    EXPECT_EQ(messages.progressSteps(), sections);
    EXPECT_EQ(messages.infos(), QStringList { "Berechnung beendet." });
    // The sections query shows the new values on the section it was on.
    EXPECT_EQ(DMBestand().HaltungId(), 2);
    EXPECT_NEAR(DMBestand().QryHaltung.FieldByName(QStringLiteral("LANGEHALTUNG")).AsFloat(), 39, 1e-9);
}

TEST_F(BerechnungenDlgTest, TheCurrentSectionOnlyGetsTheChosenValues)
{
    Exec(QStringLiteral("UPDATE HALTUNG SET LANGEDECKEL = 7, UBERDECKUNG = 9"));
    OpenModuleQueries();
    ASSERT_TRUE(DMBestand().LocateHaltung(2));
    ScriptedMessages messages;
    TFBerechnungen dialog(1);
    dialog.cbLangeHaltung->setChecked(false);
    dialog.cbUberdeckungshohe->setChecked(false);
    dialog.rbGefalleDeckel->setChecked(true);
    ASSERT_TRUE(dialog.rbAktuelleHaltung->isChecked());
    dialog.BerechnenClick();

    const Expected cases[] = {
        { 2, "LANGEDECKEL", 80 }, { 2, "LANGESCHACHT", 50 },
        { 2, "LANGEHALTUNG", 50 }, // not chosen
        { 2, "GEFAELLE", 12.5 }, // 1.0 m over the cover length 80
        { 2, "UBERDECKUNG", 9 }, // not chosen
        { 1, "LANGEDECKEL", 7 }, // another section
    };
    for (const Expected& c : cases)
        ExpectValue("HALTUNG", c.column, c.id, c.value);
    EXPECT_TRUE(messages.texts(QStringLiteral("progress")).isEmpty());
    EXPECT_EQ(messages.infos(), QStringList { "Berechnung beendet." });
}

TEST_F(BerechnungenDlgTest, TheManholesPageComputesMainPointsAndDepths)
{
    OpenModuleQueries();
    ASSERT_TRUE(DMBestand().LocateSchacht(1));
    ScriptedMessages messages;
    TFBerechnungen dialog(2);
    dialog.rbSchachtGesamteSelektion->setChecked(true);
    dialog.cbSchachtTiefe->setChecked(true);
    dialog.BerechnenClick();

    const Expected cases[] = {
        { 1, "GKR", 3560040 }, { 1, "GKH", 5700030 }, { 1, "IDGKHER", 12 },
        { 1, "TIEFE", 2.3 }, // cover 99.5 over the invert 97.2, lower than the outlet
        // Inlet 300 wide at (3560080, 5700060), outlet 100 wide at (3560084, 5700075).
        { 2, "GKR", 3560081 }, { 2, "GKH", 5700063.75 },
        { 2, "TIEFE", 2 }, // cover 99.0 over inlet and outlet at 97.0
        // The free outlet at (0, 0) adds no weight; its height 0 does not count.
        { 3, "GKR", 3560120 }, { 3, "GKH", 5700090 }, { 3, "TIEFE", 2.5 },
    };
    for (const Expected& c : cases)
        ExpectValue("SCHACHT", c.column, c.id, c.value);
    EXPECT_EQ(messages.texts(QStringLiteral("progress")), QStringList { "Schachtmitte" });
    EXPECT_EQ(messages.progressSteps(), DMBestand().QrySchacht.RecordCount());
    EXPECT_EQ(messages.infos(), QStringList { "Berechnung beendet." });
    EXPECT_EQ(DMBestand().SchachtId(), 1);
}

TEST_F(BerechnungenDlgTest, TheDepthOfTheCurrentManholeUsesTheCoverChosenInItsList)
{
    Exec(QStringLiteral("INSERT INTO DECKEL (ID, IDSCHACHT, NR, GKR, GKH, GKHOEHE) VALUES (4, 2, 2, 1, 1, 99.4)"));
    OpenModuleQueries();
    ASSERT_TRUE(DMBestand().LocateSchacht(2));
    TQuery& deckel = DMBestand().QryDeckel;
    ASSERT_TRUE(deckel.Locate(QStringLiteral("ID"), 4));
    ScriptedMessages messages;
    TFBerechnungen dialog(2);
    dialog.cbSchachtMitte->setChecked(false);
    dialog.cbSchachtTiefe->setChecked(true);
    dialog.BerechnenClick();
    ExpectValue("SCHACHT", "TIEFE", 2, 2.4);
    ExpectValue("SCHACHT", "GKR", 2, 3560080); // main point not chosen
}

TEST_F(BerechnungenDlgTest, ChoicesAreKeptFromOneOpeningToTheNext)
{
    ScriptedMessages messages;
    QRect placed;
    {
        TFBerechnungen dialog(1);
        // The defaults without settings.
        const std::pair<QAbstractButton*, bool> defaults[] = {
            { dialog.cbLangeDeckel, true }, { dialog.cbLangeHaltung, true }, { dialog.cbLangeSchacht, true },
            { dialog.rbGefalleNichtRechnen, true }, { dialog.rbGefalleDeckel, false },
            { dialog.rbGefalleHaltung, false }, { dialog.rbGefalleSchacht, false },
            { dialog.cbUberdeckungshohe, true }, { dialog.rbAktuelleHaltung, true },
            { dialog.rbHaltungGesamteSelektion, false }, { dialog.cbSchachtMitte, true },
            { dialog.cbSchachtTiefe, false }, { dialog.rbAktuellerSchacht, true },
            { dialog.rbSchachtGesamteSelektion, false },
        };
        for (const auto& [control, checked] : defaults)
            EXPECT_EQ(control->isChecked(), checked) << control->objectName().toStdString();

        dialog.cbLangeDeckel->setChecked(false);
        dialog.rbGefalleSchacht->setChecked(true);
        dialog.rbHaltungGesamteSelektion->setChecked(true);
        dialog.cbUberdeckungshohe->setChecked(false);
        dialog.cbSchachtTiefe->setChecked(true);
        dialog.show();
        dialog.setGeometry(40, 30, dialog.width() + 60, dialog.height() + 20);
        placed = dialog.geometry();
        Click(&dialog, "BitBtnFertig");
    }
    const QString& optionen = IniFiles().Optionen;
    EXPECT_FALSE(ReadBool(QStringLiteral("BERECHNUNGEN"), QStringLiteral("rbGefalleNichtRechnen"), optionen, true));
    EXPECT_TRUE(ReadBool(QStringLiteral("BERECHNUNGEN"), QStringLiteral("rbGefalleSchacht"), optionen, false));
    EXPECT_EQ(ReadSectionKeys(QStringLiteral("BERECHNUNGEN"), optionen).size(), 14);
    EXPECT_TRUE(ReadSectionKeys(QStringLiteral("BERECHNUNGEN"), IniFiles().Fenster).contains(QStringLiteral("WINX")));

    TFBerechnungen again(2);
    EXPECT_FALSE(again.cbLangeDeckel->isChecked());
    EXPECT_TRUE(again.cbLangeHaltung->isChecked());
    EXPECT_TRUE(again.rbGefalleSchacht->isChecked());
    EXPECT_FALSE(again.rbGefalleNichtRechnen->isChecked());
    EXPECT_TRUE(again.rbHaltungGesamteSelektion->isChecked());
    EXPECT_FALSE(again.cbUberdeckungshohe->isChecked());
    EXPECT_TRUE(again.cbSchachtTiefe->isChecked());
    EXPECT_TRUE(again.rbAktuellerSchacht->isChecked());
    EXPECT_EQ(again.geometry(), placed);
    const BerechnungsAuswahl auswahl = again.Auswahl();
    EXPECT_FALSE(auswahl.gesamteSelektion); // the manholes' range in mode 2
    EXPECT_TRUE(auswahl.gefaelle);
    EXPECT_EQ(auswahl.gefaelleMit, GefaelleLaenge::Schacht);
}

TEST_F(BerechnungenDlgTest, SettingsThatCannotBeWrittenAreReportedAndTheDialogCloses)
{
    QFile blocker(dir.file(QStringLiteral("kein_ordner")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Dirs().UserDir = blocker.fileName() + QLatin1Char('/');
    BuildIniFileNames();
    ScriptedMessages messages;
    TFBerechnungen dialog(1);
    dialog.show();
    Click(&dialog, "BitBtnFertig");
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(messages.infos().size(), 1);
    EXPECT_TRUE(messages.infos().first().contains(QStringLiteral("optionen.ini")));
}

TEST_F(BerechnungenDlgTest, EachModeShowsItsPageAndCaption)
{
    const struct {
        int mode;
        const char* caption;
        const char* page;
    } cases[] = {
        { 1, "Berechnungen der Haltungslängen", "Haltung" },
        { 2, "Berechnungen der Schachtmittelpunkte", "Schacht" },
    };
    ScriptedMessages messages;
    OpenModuleQueries();
    for (const auto& c : cases) {
        QString caption;
        QStringList pages;
        WhenShown<TFBerechnungen>([&](TFBerechnungen* dialog) {
            caption = dialog->windowTitle();
            for (int i = 0; i < dialog->PageControl->count(); ++i)
                if (dialog->PageControl->isTabVisible(i))
                    pages << dialog->PageControl->tabText(i);
            EXPECT_EQ(dialog->PageControl->currentWidget()->isVisible(), true);
            Click(dialog, "BitBtnFertig");
        });
        ShowBerechnungen(c.mode);
        EXPECT_EQ(caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(pages, QStringList { QString::fromUtf8(c.page) });
    }
    EXPECT_TRUE(messages.infos().isEmpty());
}

TEST_F(BerechnungenDlgTest, WithoutTheInventoryModuleTheUserIsAskedToOpenIt)
{
    ScriptedMessages messages;
    ShowBerechnungen(1);
    ShowBerechnungen(2);
    AktuelleHaltungslaengeBerechnen();
    EXPECT_EQ(messages.infos(), QStringList(3, QStringLiteral("Bitte erst das Bestandsmodul öffnen.")));
}

TEST_F(BerechnungenDlgTest, TheMainWindowItemsComputeTheCurrentLengthAndOpenTheDialog)
{
    ScriptedMessages messages;
    TFHaupt haupt;
    RegisterSubsystemWindows(haupt);
    // Enabled with the project open; the current length is a development item.
    Login().developmentMode = true;
    haupt.RefreshMenuEntries();
    Login().developmentMode = false;
    for (const char* name : { "MnuHaltungslaengeBerechnen", "MnuBerechnungHaltungen", "MnuBerechnungSchaechte" })
        EXPECT_TRUE(Find<QAction>(&haupt, name)->isEnabled()) << name;

    Exec(QStringLiteral("UPDATE HALTUNG SET LANGEDECKEL = 7"));
    OpenModuleQueries();
    ASSERT_TRUE(DMBestand().LocateHaltung(2));
    haupt.Action(QStringLiteral("MnuHaltungslaengeBerechnen"))->trigger();
    ExpectValue("HALTUNG", "LANGEHALTUNG", 2, 39);
    ExpectValue("HALTUNG", "LANGEDECKEL", 2, 7);
    ExpectValue("HALTUNG", "LANGEHALTUNG", 1, 50);
    EXPECT_EQ(DMBestand().HaltungId(), 2);
    EXPECT_NEAR(DMBestand().QryHaltung.FieldByName(QStringLiteral("LANGEHALTUNG")).AsFloat(), 39, 1e-9);

    int mode = 0;
    WhenShown<TFBerechnungen>([&](TFBerechnungen* dialog) {
        mode = dialog->Mode();
        Click(dialog, "BitBtnFertig");
    });
    haupt.Action(QStringLiteral("MnuBerechnungSchaechte"))->trigger();
    EXPECT_EQ(mode, 2);
    EXPECT_TRUE(messages.infos().isEmpty());
    Modules().UnregisterWindowKind(1);
    Modules().UnregisterWindowKind(2);
}

} // namespace
