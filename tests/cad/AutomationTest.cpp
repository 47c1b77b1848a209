#include "CadFixture.h"

#include "cad/GisKopplung.h"
#include "cad/SD98Auswahl.h"
#include "cad/ZoomRaster.h"
#include "cad/notifySD98.h"
#include "base/Directories.h"
#include "base/SettingsFiles.h"

namespace {

// The SICAD and TRiAS roads driven through the recording stand-in.
class AutomationTest : public CadTest {
protected:
    void SetUp() override
    {
        CadTest::SetUp();
        skript = std::make_shared<TAutomationSkript>();
        AutomationAufzeichnungInstallieren(skript);
    }
    void TearDown() override
    {
        GisKopplung().Beenden();
        SetAutomationFabrik(nullptr);
        CadTest::TearDown();
    }
    // The method names of the logged calls, from the given one on.
    QStringList Methoden(int ab = 0) const
    {
        QStringList namen;
        for (int i = ab; i < skript->protokoll.size(); ++i)
            namen << skript->protokoll[i].section('(', 0, 0).section('.', -1);
        return namen;
    }
    std::shared_ptr<TAutomationSkript> skript;
};

TEST_F(AutomationTest, OpeningSicadRunsTheSequenceAndAMissingViewIsExplained)
{
    Options().GrafikAnkopplung = GrafikSicadSD;
    Options().EdtSICADPrjPfad = "/p/kanal.cpj";
    skript->Antwort("WCAPIGetMainFrame", 7);
    skript->Antwort("WCAPIGetActiveView", 9);
    ASSERT_TRUE(GisKopplung().Verbinden());
    EXPECT_TRUE(GisKopplung().SicadAktiv());
    EXPECT_EQ(Methoden(), (QStringList{"WCAPILoadProject", "WCAPIGetMainFrame", "WCAPIRegisterCBMessage",
                                       "WCAPIShowWindow", "WCAPIGetActiveView", "WCAPISetMouseCB", "WCAPIShowWindow"}));
    EXPECT_EQ(skript->protokoll.front(), "WinCAT.Projekt.WCAPILoadProject(/p/kanal.cpj)");
    EXPECT_EQ(skript->Aufrufe("WCAPISetMouseCB"), QStringList{"WinCAT.Projekt.WCAPISetMouseCB(9, 1)"});
    GisKopplung().Beenden();

    skript->protokoll.clear();
    Options().EdtSICADPrjPfad.clear();
    skript->Fehler("WCAPIGetActiveView", "kein Fenster");
    EXPECT_FALSE(GisKopplung().Verbinden());
    EXPECT_FALSE(GisKopplung().SicadAktiv());
    EXPECT_EQ(Methoden().mid(0, 2), (QStringList{"WCAPIGetMainFrame", "WCAPIGetActiveDocument"}));
    ASSERT_EQ(messages.infos().size(), 1);
    EXPECT_TRUE(messages.infos().front().startsWith("Fehler: kein Fenster\r\n\r\nVermutlich sollte"));
}

TEST_F(AutomationTest, ShowingAnObjectNeedsTheCouplingThenSelectsItByKeyAndBlinks)
{
    Options().GrafikAnkopplung = GrafikSicadSD98;
    Options().SEdtSICAD98BlinkenAnzahl = 2;
    EXPECT_FALSE(GisKopplung().ObjektZeigen("0100000012"));
    EXPECT_TRUE(messages.infos().front().startsWith("Diese Funktion ist erst nutzbar"));
    ASSERT_TRUE(GisKopplung().Verbinden());
    const int ab = skript->protokoll.size();
    skript->Antwort("WCAPIGetSelectedObjects", 5);
    skript->Antwort("WCAPIGetNumberOfObjects", 1);
    EXPECT_TRUE(GisKopplung().ObjektZeigen("0100000012"));
    EXPECT_EQ(skript->Aufrufe("WCAPIGetVectorObjectsByName").value(0), "SICADSD.Document.WCAPIGetVectorObjectsByName(, 0100000012)");
    EXPECT_EQ(Methoden(ab).filter("DrawObject"), (QStringList{"WCAPIDrawObject", "WCAPIUnDrawObject", "WCAPIDrawObject"}));
}

TEST_F(AutomationTest, PickedObjectsAreReadByKeyAndTheCallbackFindsThem)
{
    Options().GrafikAnkopplung = GrafikSicadSD98;
    ASSERT_TRUE(GisKopplung().Verbinden());
    skript->Antwort("WCAPIGetNumberOfObjects", 0);
    EXPECT_EQ(GisKopplung().Sicad()->GepicktesObjekt(), QString());
    EXPECT_EQ(messages.infos().value(0), "kein Objekt gefunden. Bitte erneut selektieren.");

    skript->antworten.clear();
    skript->Antwort("WCAPIGetNumberOfObjects", 1);
    skript->Antwort("WCAPIGetIdentification", "0800000042");
    EXPECT_EQ(SD98Nachricht(46102), 0);
    EXPECT_EQ(spruenge, QStringList{"Objekt 08 42 3"});
    EXPECT_EQ(Methoden(skript->protokoll.size() - 7),
              (QStringList{"WCAPIGetActiveView", "WCAPIGetVectorObjects", "WCAPIGetSelectedObjects",
                           "WCAPIGetNumberOfObjects", "WCAPISetCurrentIndex", "WCAPIGetIdentification",
                           "WCAPIDestroy"}));

    bool vorn = false, auswahl = false;
    CadSprungziele().hauptfensterZeigen = [&](bool gis) { vorn = gis; };
    CadSprungziele().auswahlZeigen = [&] { auswahl = true; };
    EXPECT_EQ(SD98Nachricht(46100), 0);
    EXPECT_EQ(SD98Nachricht(41651), 0);
    EXPECT_EQ(SD98Nachricht(12345), 0);
    EXPECT_TRUE(vorn && auswahl);
    EXPECT_EQ(SD98Nachricht(99), 0);
    EXPECT_FALSE(GisKopplung().SicadAktiv());
    EXPECT_EQ(messages.infos().last(), "SICAD/SD98 wurde beendet.");
}

TEST_F(AutomationTest, TheButtonsOfSicad98AreRegisteredAndRemovedAgain)
{
    Options().GrafikAnkopplung = GrafikSicadSD98;
    ComputeStartDirectories(ordner.path());
    BuildIniFileNames();
    QDir().mkpath(Dirs().UserDir);
    const QString datei = IniFiles().CADEinstellung;
    WriteString("SD98_Buttons", "Anzahl", datei, "2");
    WriteString("SD98_Buttons", "Button_2", datei, "41700|12|Suchen|Tip|Status|Cmd");
    ASSERT_TRUE(GisKopplung().Verbinden());
    EXPECT_EQ(skript->Aufrufe("WCAPISetUserDefAction").size(), 2);
    EXPECT_TRUE(skript->Aufrufe("WCAPISetUserDefAction").value(0).contains("41651, 244, Name, Tooltip, Statustext, Command"));
    GisKopplung().Beenden();
    EXPECT_EQ(skript->Aufrufe("WCAPIDelUserDefAction").size(), 2);
}

TEST_F(AutomationTest, ViewOperationsCallTheirMethodsInOrder)
{
    Options().GrafikAnkopplung = GrafikSicadSD;
    ASSERT_TRUE(GisKopplung().Verbinden());
    TSicadKopplung& s = *GisKopplung().Sicad();
    int ab = skript->protokoll.size();
    ASSERT_TRUE(s.Zentrieren({1000, 2000}, 100, 50));
    EXPECT_EQ(skript->protokoll.value(ab), "WinCAT.Projekt.WCAPISetViewCoords(, 950, 1975, 1050, 2025)");
    EXPECT_EQ(Methoden(ab + 1), QStringList{"WCAPIViewDraw"});

    skript->Antwort("wcapigetnumberofdatasources", 2);
    skript->Antwort("wcapigetvirtualname", "Kanal");
    skript->Antwort("wcapigetvirtualname", "Wasser");
    EXPECT_FALSE(s.EbeneAktivieren("Strom", true));
    EXPECT_EQ(messages.infos().value(0), "Thematische Ebene Strom ist nicht im aktuellenProjekt enthalten.");
    ab = skript->protokoll.size();
    EXPECT_TRUE(s.EbeneAktivieren("wasser", false));
    EXPECT_EQ(Methoden(ab).last(), "WCAPIActivate");

    skript->Antwort("WCAPIGetType", "COLEDATASOURCE.VEKTOR");
    skript->Antwort("WCAPIGetNumberOfFiles", 1);
    skript->Antwort("WCAPIGetZVSString1", "kanal.zvs");
    QStringList dateien;
    EXPECT_EQ(s.Datenquellentyp(&dateien), "COLEDATASOURCE.VEKTOR");
    EXPECT_EQ(dateien, QStringList{"kanal.zvs"});

    ab = skript->protokoll.size();
    ASSERT_TRUE(s.Einpassen(5000));
    EXPECT_EQ(Methoden(ab), (QStringList{"WCAPIGetBoundingLowerLeftX", "WCAPIGetBoundingLowerLeftY",
                                         "WCAPIGetBoundingUpperRightX", "WCAPIGetBoundingUpperRightY",
                                         "WCAPISetScale", "WCAPISetViewCoords", "WCAPIViewDraw"}));
    skript->Antwort("WCAPIGetViewCoordURX", 7.5);
    EXPECT_EQ(s.Ansicht()->rechtsOben.gkr, 7.5);

    skript->Fehler("WCAPIViewDraw", "Server weg");
    EXPECT_FALSE(s.Neuzeichnen());
    EXPECT_EQ(messages.infos().last(), "Fehler: Server weg");
    EXPECT_TRUE(GisKopplung().SicadAktiv());
}

TEST_F(AutomationTest, TriasIsStartedShownAndFilledWithManholesAndSections)
{
    Options().GrafikAnkopplung = GrafikTrias;
    EXPECT_FALSE(GisKopplung().Trias().SchaechteZeichnen({1}));
    EXPECT_EQ(messages.infos().value(0), "Bitte erst eine Kopplung zu Trias erstellen.");
    const int s = Schacht("S 1", 10, 20);
    TDeckel d;
    d.IDSchacht = QString::number(s);
    d.Nr = "1";
    d.GKR = "10";
    d.GKH = "20";
    InsertDeckel(d, false);
    const int h = Haltung("H 1", 1, 2, 3, 4);
    ASSERT_TRUE(GisKopplung().Verbinden());
    ASSERT_TRUE(GisKopplung().Trias().SchaechteZeichnen({s}));
    ASSERT_TRUE(GisKopplung().Trias().HaltungenZeichnen({h}));
    GisKopplung().Beenden();
    EXPECT_EQ(Methoden(), (QStringList{"StarteKopplung", "ZeigeTrias", "StartGeometryTransaction", "ErzeugeKreis",
                                       "ErzeugeText", "EndGeometryTransaction", "StartGeometryTransaction",
                                       "ErzeugeKreis", "ErzeugeText", "EndGeometryTransaction", "Beendekopplung"}));
    EXPECT_EQ(skript->protokoll.value(3),
              QStringLiteral("TRiAS.CoKoppelmodul.ErzeugeKreis(10, 20, 0, 6250, 0, SchachtDeckel%1, klasse)").arg(d.ID));
    EXPECT_EQ(skript->protokoll.value(4),
              QStringLiteral("TRiAS.CoKoppelmodul.ErzeugeText(11, 21, 0, 0, 0, S 1, DeckelText%1, klasse)").arg(d.ID));
    EXPECT_TRUE(skript->protokoll.value(8).contains(QStringLiteral("Haltungstext1%1").arg(h)));
}

TEST_F(AutomationTest, NoGraphicsProgramAndNoAutomationServerAreReported)
{
    Options().GrafikAnkopplung = GrafikKeine;
    EXPECT_FALSE(GisKopplung().Verbinden());
    SetAutomationFabrik(nullptr);
    Options().GrafikAnkopplung = GrafikSicadSD;
    EXPECT_FALSE(GisKopplung().Verbinden());
    EXPECT_EQ(messages.infos(), (QStringList{"keine GIS Schnittstelle definiert.",
                                             "Fehler: Das Automatisierungsobjekt WinCAT.Projekt ist auf diesem "
                                             "System nicht verfügbar."}));
}

TEST_F(AutomationTest, TheMultipleSelectionAddsNewKeysAndNamesThem)
{
    Options().GrafikAnkopplung = GrafikSicadSD98;
    ASSERT_TRUE(GisKopplung().Verbinden());
    const int s = Schacht("S 1");
    skript->Antwort("WCAPIGetNumberOfObjects", 2);
    skript->Antwort("WCAPIGetIdentification", QStringLiteral("01%1").arg(s, 8, 10, QChar('0')));
    skript->Antwort("WCAPIGetIdentification", "0899999999");
    QStringList schritte;
    TSD98Auswahl auswahl;
    EXPECT_EQ(auswahl.Hinzufuegen(GisKopplung().Sicad()->SelektierteObjekte(
                  [&](int i, int letzter) { schritte << QString::number(i) + "/" + QString::number(letzter); })),
              2);
    EXPECT_EQ(schritte, (QStringList{"0/1", "1/1"}));
    EXPECT_EQ(auswahl.Hinzufuegen({"0899999999"}), 0);
    auswahl.AlleNamen();
    EXPECT_EQ(auswahl.Zeilen().value(0), QStringLiteral("01%1                  S 1").arg(s, 8, 10, QChar('0')));
    EXPECT_EQ(auswahl.Zeilen().value(1), "0899999999" + QString(21, ' '));
    GisKopplung().Sicad()->SelektionFreigeben();
    EXPECT_EQ(skript->Aufrufe("WCAPIDestroy").size(), 1);
}

TEST_F(AutomationTest, KilometreSquaresCountTheirDataAndSheetFourIsTheRightRectangle)
{
    TDeckel d;
    d.GKR = "2500100";
    d.GKH = "5600100";
    InsertDeckel(d, false);
    d.ID.clear();
    d.GKR = "2501900";
    d.GKH = "5600200";
    InsertDeckel(d, false);
    const auto a = ZoomAusdehnung();
    ASSERT_TRUE(a);
    const std::vector<TKilometerquadrat> q = Kilometerquadrate(*a);
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].Hinweis(), "Kilometerquadrat: 2500/5600 enthält 1 Kanaldaten");
    const TMCRechteck blatt = ZoomBlatt(q[0], 4);
    EXPECT_EQ(blatt.linksUnten.gkr, 2500500);
    EXPECT_EQ(blatt.linksUnten.gkh, 5600250);
    EXPECT_EQ(blatt.rechtsOben.gkr, 2501000);
    EXPECT_EQ(blatt.rechtsOben.gkh, 5600500);
    EXPECT_EQ(ZoomBlatt(q[1], 0).rechtsOben.gkh, 5601000);
}

} // namespace
