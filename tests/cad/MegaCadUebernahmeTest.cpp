#include "CadFixture.h"

#include "cad/MegaCadBefehl.h"
#include "import/Import_MC.h"
#include "modules/DMWasser.h"

#include <QFile>

namespace {

class MegaCadUebernahme : public CadTest {
protected:
    QStringList Ausfuehren(const QStringList& zeilen)
    {
        Befehl(zeilen);
        return MegaCadBefehlAusfuehren(ordner.path());
    }
    static QStringList SchachtBlock(const QString& name, const QString& r, const QString& h)
    {
        return {"[SCHACHT1]", "GKR=" + r, "GKH=" + h, "NAME=" + name, "DN=1,0", "DD=0.625", "MAT=B", "ART=KM"};
    }
    static QStringList HaltungBlock(const QString& name, const QString& oben, const QString& unten)
    {
        return {"[HALTUNG1]", "AR=10", "AH=20", "ZR=30", "ZH=40", "OBEN=" + oben, "UNTEN=" + unten, "NAME=" + name,
                "PROFIL=Ei", "B=300", "H=450", "MAT=Stz", "ART=KM"};
    }
};

TEST_F(MegaCadUebernahme, ConstructionsBecomeManholesWithCoversAndLinkedSectionsInTheirOwnGroup)
{
    QStringList z{"[INIT]", "AKTION=KONSTRUKTIONSCHACHTHALTUNG", "[Daten]"};
    z << HaltungBlock("H1", "S1", "S2") << SchachtBlock("S1", "10", "20") << "irgendwas"
      << SchachtBlock("S2", "30,5", "40");
    EXPECT_TRUE(Ausfuehren(z).isEmpty());
    EXPECT_EQ(spruenge, QStringList{"aktualisiert"});

    const QString gruppe = Value("SELECT ID FROM IMPGRUPPE WHERE NAME LIKE '%Konstr aus MegaCAD'");
    ASSERT_FALSE(gruppe.isEmpty());
    EXPECT_TRUE(Value("SELECT NAMELANG FROM IMPGRUPPE WHERE ID = " + gruppe).contains("MCCD.INI"));
    const QStringList schaechte =
        Zeilen("SELECT S.BEZEICH, S.GKR, S.DURCHMESSER, S.IDGKHER, S.IDBAUSTATUS, S.IDMATERIAL, D.DURCHMESSER, "
               "D.NR FROM SCHACHT S JOIN DECKEL D ON "
               "D.IDSCHACHT = S.ID WHERE S.IDIMPGRUPPE = " + gruppe + " ORDER BY S.BEZEICH");
    EXPECT_EQ(schaechte.size(), 2);
    EXPECT_TRUE(schaechte.value(1).startsWith("S2|30.5")) << schaechte.value(1).toStdString();
    EXPECT_TRUE(schaechte.value(0).contains("|11|1|2|0.625|1")) << schaechte.value(0).toStdString();

    const QString h = Value("SELECT ID FROM HALTUNG WHERE IDIMPGRUPPE = " + gruppe);
    const QString oben = Value("SELECT ID FROM SCHACHT WHERE BEZEICH = 'S1'");
    const QString unten = Value("SELECT ID FROM SCHACHT WHERE BEZEICH = 'S2'");
    EXPECT_EQ(Zeilen("SELECT IDSCHO, IDSCHU, IDPROFIL, IDMATERIAL, IDKANALART FROM HALTUNG WHERE ID = " + h).value(0),
              oben + "|" + unten + "|2|1|1");
    EXPECT_EQ(Zeilen("SELECT A.IDSCHACHT, A.GKR, A.IDGKHER FROM ABLAUF A JOIN HALTUNG H ON H.IDABL = A.ID WHERE H.ID = " + h)
                  .value(0),
              oben + "|10|11");
    EXPECT_EQ(Zeilen("SELECT Z.IDSCHACHT, Z.GKH FROM ZULAUF Z JOIN HALTUNG H ON H.IDZUL = Z.ID WHERE H.ID = " + h).value(0),
              unten + "|40");
}

TEST_F(MegaCadUebernahme, ASectionIsNotLinkedToAManholeOfAnEarlierImportAndNeverToAMissingRow)
{
    Schacht("ALT", 1, 1, "1");
    QStringList z{"[INIT]", "AKTION=KONSTRUKTIONSCHACHTHALTUNG", "[DATEN]"};
    z << SchachtBlock("NEU", "5", "5") << HaltungBlock("H1", "ALT", "NEU") << SchachtBlock("KAPUTT", "x", "5");
    Ausfuehren(z);
    EXPECT_EQ(Value("SELECT IDSCHO FROM HALTUNG WHERE BEZEICH = 'H1'"), "0");
    EXPECT_EQ(Count("SCHACHT WHERE BEZEICH = 'KAPUTT'"), 0);
    EXPECT_EQ(Count("HALTUNG WHERE IDSCHO < 0 OR IDSCHU < 0"), 0);
    const QString log = messages.logLines().join("\n");
    EXPECT_TRUE(log.contains("Oberer Schacht nicht gefunden: ALT")) << log.toStdString();
    EXPECT_TRUE(log.contains("GK rechts ist keine Zahl: \"x\"")) << log.toStdString();
}

TEST_F(MegaCadUebernahme, LabelPositionsAreStoredThenMovedAndUnknownCodesPassedOver)
{
    const QStringList erste{"[INIT]", "AKTION=TEXTKNOTENVERSCHIEBEN", "[Daten]", "0100000012|100,5|200",
                            "0600000003|1|2", "0300000004|7|8", "0800000009|abc|2"};
    const QStringList meldungen = Ausfuehren(erste);
    EXPECT_EQ(messages.infos(), QStringList{"Fehler: GK rechts ist keine Zahl: \"abc\""});
    EXPECT_TRUE(meldungen.isEmpty());
    EXPECT_EQ(Zeilen("SELECT TABELLE, IDITEM, GKR, NR FROM TEXTKNOTEN ORDER BY ID"),
              (QStringList{"SCHACHT|12|100.5|1", "ABLAUF|4|7|1"}));
    Ausfuehren({"[INIT]", "AKTION=TEXTKNOTENVERSCHIEBEN", "[Daten]", "0100000012|300|400"});
    EXPECT_EQ(Zeilen("SELECT TABELLE, IDITEM, GKR, GKH FROM TEXTKNOTEN ORDER BY ID"),
              (QStringList{"SCHACHT|12|300|400", "ABLAUF|4|7|8"}));
    EXPECT_EQ(Count("IMPGRUPPE WHERE NAME LIKE '%Textknoten aus Meg%'"), 2);
}

TEST_F(MegaCadUebernahme, AWaterLineReusesANodeAtTheSameCoordinates)
{
    TW2Knoten alt;
    alt.NAME = "K alt";
    alt.GKR = "100";
    alt.GKH = "200";
    ASSERT_TRUE(DMWasser().InsertW2Knoten(false, alt));
    Ausfuehren({"[INIT]", "AKTION=WASSERLEITUNGDIGITALISIEREN", "[VERKNUPFUNG]", "Quelle=gibt es nicht",
                "Knoten1=100,0|200|K1", "Knoten2=150.5|250|K2", "[Daten]", "x=y"});
    EXPECT_EQ(Zeilen("SELECT NAME, GKR, ANMERKUNG, IDGKHER FROM W2_KNOTEN WHERE ID > 0 ORDER BY ID"),
              (QStringList{"K alt|100||0", "K2|150.5|aus MegaCAD|11"}));
    const QString neu = Value("SELECT MAX(ID) FROM W2_KNOTEN");
    EXPECT_EQ(Zeilen("SELECT NAME, IDKNOTEN1, IDKNOTEN2, IDW2_QUELLE FROM W2_LEITUNG WHERE ID > 0").value(0),
              "auto|" + alt.ID + "|" + neu + "|0");

    const int leitungen = Count("W2_LEITUNG");
    Ausfuehren({"[INIT]", "AKTION=WASSERLEITUNGDIGITALISIEREN", "[VERKNUPFUNG]", "Knoten1=1|2|A"});
    EXPECT_EQ(Count("W2_LEITUNG"), leitungen);
    EXPECT_TRUE(messages.infos().join("").contains("Der Knoten hat keine gültigen Koordinaten: unbekannt"));
}

TEST_F(MegaCadUebernahme, ASavedCommandFileIsTakenOverFromTheMenuAndKept)
{
    const QString datei = ordner.write("konstruktion.ini", QStringList({"[INIT]", "AKTION=TextknotenVerschieben",
                                                                        "[Daten]", "0800000001|5|6"})
                                                               .join("\r\n")
                                                               .toUtf8());
    EXPECT_TRUE(MegaCadUebernahmeAusfuehren(datei).isEmpty());
    EXPECT_EQ(Count("TEXTKNOTEN WHERE TABELLE = 'HALTUNG'"), 1);
    EXPECT_TRUE(QFile::exists(datei));
    const QString suche = ordner.write("suche.ini", "[INIT]\r\nAKTION=SCHACHTALSTEXTSUCHEN\r\n");
    EXPECT_EQ(MegaCadUebernahmeAusfuehren(suche),
              QStringList{"Die Datei enthält keine Übernahme aus MegaCAD: SCHACHTALSTEXTSUCHEN"});
}

TEST_F(MegaCadUebernahme, AMissingFileCreatesNothingNotEvenTheGroup)
{
    const int gruppen = Count("IMPGRUPPE");
    EXPECT_EQ(KonstruktionUebernehmen(ordner.file("fehlt.ini")), -1);
    EXPECT_EQ(Count("IMPGRUPPE"), gruppen);
    ASSERT_EQ(messages.infos().size(), 1);
    EXPECT_TRUE(messages.infos().front().startsWith("Die Datei existiert nicht:\r\n"));
}

} // namespace
