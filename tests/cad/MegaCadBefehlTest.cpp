#include "CadFixture.h"

#include "cad/MegaCadBefehl.h"
#include "cad/MegaCadKopplung.h"
#include "inventory/CadPunkt.h"

#include <QFile>

namespace {

class MegaCadBefehl : public CadTest {
protected:
    QStringList Ausfuehren(const QStringList& zeilen)
    {
        Befehl(zeilen);
        const QStringList meldungen = MegaCadBefehlAusfuehren(ordner.path());
        EXPECT_FALSE(QFile::exists(ordner.file("MCCD.INI")));
        EXPECT_FALSE(QFile::exists(ordner.file("MCCD.TXT")));
        return meldungen;
    }
};

TEST_F(MegaCadBefehl, MissingActionDoesNothingWithoutInitOrWithAnUnknownCommandAnErrorNumber)
{
    EXPECT_TRUE(Ausfuehren({"[INIT]", "TITEL=x"}).isEmpty());
    EXPECT_TRUE(spruenge.isEmpty());
    EXPECT_EQ(Ausfuehren({"[SUCHEN]", "SCHACHT=S1"}),
              QStringList{"Fehler 1309: MCCD.INI enthält keine Sektion INIT."});
    EXPECT_EQ(Ausfuehren({"[INIT]", "AKTION=zeichnen"}),
              QStringList{"Fehler 1310: Ungültiger Befehl in MCCD.INI: ZEICHNEN"});
}

TEST_F(MegaCadBefehl, SearchesByNameFindTheRecordWithTheirDisplayType)
{
    EXPECT_TRUE(Ausfuehren({"[INIT]", "AKTION=SchachtAlsTextSuchen", "[SUCHEN]", "SCHACHT=S 12"}).isEmpty());
    EXPECT_TRUE(Ausfuehren({"[INIT]", "AKTION=HALTUNGALSTEXTSUCHEN", "[SUCHEN]", "HALTUNG=H 7", "ANZEIGENTYP=2"}).isEmpty());
    EXPECT_EQ(spruenge, (QStringList{"Schacht S 12 3", "Haltung H 7 2"}));
}

TEST_F(MegaCadBefehl, ObjectKeysNameTheirKindAndNeedTheirModule)
{
    offeneModule = {int(TCadModul::Bestand), int(TCadModul::Wasser)};
    const struct {
        const char* key;
        const char* sprung;    // empty: none
        const char* meldung;   // empty: none
    } faelle[] = {
        {"0100000012", "Objekt 01 12 3", ""},
        {"0300000004", "Objekt 03 4 3", ""},
        {"0800000007", "Objekt 08 7 3", ""},
        {"3100000002", "Objekt 31 2 3", ""},
        {"2000000001", "", "Bitte erst das TV-Modul öffnen "},
        {"9000000001", "", "Das Friedhofsmodul ist in dieser Version nicht vorhanden."},
        {"9100000001", "", "Das Liegenschaftsmodul ist in dieser Version nicht vorhanden."},
        {"0600000001", "", "Fehler: Unbekanntes Objekt. Kennung: 0600000001"},
        {"01x", "", "Fehler: Unbekanntes Objekt. Kennung: 01x"},
    };
    for (const auto& f : faelle) {
        spruenge.clear();
        const QStringList meldungen =
            Ausfuehren({"[INIT]", "AKTION=OBJEKTALSKENNNUMMERSUCHEN", "[SUCHEN]", QStringLiteral("KENNNUMMER=") + f.key});
        EXPECT_EQ(spruenge.join("|"), QString::fromUtf8(f.sprung)) << f.key;
        EXPECT_EQ(meldungen.join("|"), QString::fromUtf8(f.meldung)) << f.key;
    }
    projektOffen = false;
    EXPECT_EQ(Ausfuehren({"[INIT]", "AKTION=SCHACHTALSTEXTSUCHEN", "[SUCHEN]", "SCHACHT=S1"}),
              QStringList{"Bitte erst das Projekt öffnen"});
}

TEST_F(MegaCadBefehl, CemeteryAndParcelCommandsAreAnsweredClearly)
{
    EXPECT_EQ(Ausfuehren({"[INIT]", "AKTION=FRIEDHOFSPARZELLEALSTEXTNEU", "[NEU]", "FRIEDHOF=F"}),
              QStringList{"Das Friedhofsmodul ist in dieser Version nicht vorhanden."});
    EXPECT_EQ(Ausfuehren({"[INIT]", "AKTION=LIEGENSCHAFTALSTEXTSUCHEN"}),
              QStringList{"Das Liegenschaftsmodul ist in dieser Version nicht vorhanden."});
}

TEST_F(MegaCadBefehl, APickedPointIsKeptForTheRecordWindowsWhenItIsANumber)
{
    CadPunkt().Zuruecksetzen();
    EXPECT_EQ(Ausfuehren({"[INIT]", "AKTION=PUNKTUBERGEBEN", "[PUNKTE]", "X_1=abc", "Y_1=5"}).size(), 1);
    EXPECT_FALSE(CadPunkt().Geliefert());
    EXPECT_TRUE(Ausfuehren({"[INIT]", "AKTION=PUNKTUBERGEBEN", "[PUNKTE]", "X_1=2563412,5", "Y_1=5678123.25"}).isEmpty());
    ASSERT_TRUE(CadPunkt().Geliefert());
    EXPECT_DOUBLE_EQ(CadPunkt().gkr, 2563412.5);
    EXPECT_DOUBLE_EQ(CadPunkt().gkh, 5678123.25);
    CadPunkt().Zuruecksetzen();
}

TEST_F(MegaCadBefehl, ThePollingRunsTheReadyCommandOnlyAndStopsWhileItRuns)
{
    Options().cbMegaKopplung = true;
    TRM rm;
    bool liefGerade = true;
    rm.vorher = [&] { liefGerade = rm.Laeuft(); };
    rm.Einstellen();
    EXPECT_TRUE(rm.Laeuft());
    ordner.write("MCCD.INI", "[INIT]\r\nAKTION=SCHACHTALSTEXTSUCHEN\r\n[SUCHEN]\r\nSCHACHT=S1\r\n");
    rm.TimerMegaCadTimer();
    EXPECT_TRUE(spruenge.isEmpty()); // no ready file yet
    ordner.write("MCCD.TXT", "[INIT]\r\nAKTION=ok\r\n");
    rm.TimerMegaCadTimer();
    EXPECT_FALSE(liefGerade);
    EXPECT_EQ(spruenge, QStringList{"Schacht S1 3"});
    EXPECT_TRUE(rm.Laeuft());
    rm.Erlauben(false);
    EXPECT_FALSE(rm.Laeuft());
    Options().GrafikAnkopplung = 3;
    rm.Erlauben(true);
    EXPECT_FALSE(rm.Laeuft());
}

} // namespace
