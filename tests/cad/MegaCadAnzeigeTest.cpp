#include "CadFixture.h"

#include "base/TextEncoding.h"
#include "cad/ShowInCAD_MCUtil.h"

#include <QFile>

namespace {

class MegaCadAnzeige : public CadTest {
protected:
    void Zeigen(int aktion, const TMCQuelle& quelle, const TMCEinstellung& e = {})
    {
        MCTransferSchreiben(ordner.path(), MCAktion(aktion, quelle), e);
    }
};

TEST_F(MegaCadAnzeige, TwoSectionsWriteFourPointsAndTheWidenedViewOfTheirOutlets)
{
    const int a = Haltung(QStringLiteral("H1"), 100, 200, 110, 205);
    const int b = Haltung(QStringLiteral("H2"), 130, 180, 140, 190);
    TMCEinstellung e;
    e.zoomfenster = 50;
    e.faktor = 1000;
    e.kreis100 = false;
    Zeigen(2, {.haltungen = {a, b}}, e);

    EXPECT_EQ(Transfer("INIT", "AKTION"), "ZEIGEHALTUNGEN");
    EXPECT_EQ(Transfer("INIT", "ANZAHL"), "2");
    EXPECT_EQ(Transfer("INIT", "FAKTOR"), "1000");
    EXPECT_EQ(Transfer("INIT", "KILOMETERKREIS"), "1");
    const QStringList punkte{Transfer("SUCHEN", "GKR0000"), Transfer("SUCHEN", "GKH0000"),
                             Transfer("SUCHEN", "GKR0001"), Transfer("SUCHEN", "GKH0001"),
                             Transfer("SUCHEN", "GKR0002"), Transfer("SUCHEN", "GKR0003"),
                             Transfer("SUCHEN", "GKR0004")};
    EXPECT_EQ(punkte, (QStringList{"100000.000", "200000.000", "110000.000", "205000.000", "130000.000",
                                   "140000.000", "<fehlt>"}));
    // The outlets span 100..130 / 180..200; 50 m on every side.
    EXPECT_EQ(Transfer("ZOOM", "GKR1"), "50000.000");
    EXPECT_EQ(Transfer("ZOOM", "GKH1"), "130000.000");
    EXPECT_EQ(Transfer("ZOOM", "GKR2"), "180000.000");
    EXPECT_EQ(Transfer("ZOOM", "GKH2"), "250000.000");
    EXPECT_EQ(Transfer("KILOMETERKREIS", "GKR"), "115000.000");
    EXPECT_EQ(Transfer("KILOMETERKREIS", "DURCHMESSER1"), "500000");
    EXPECT_EQ(Transfer("KILOMETERKREIS", "DURCHMESSER2"), "0");
    EXPECT_EQ(ReadString("INIT", "AKTION", ordner.file("TNMC.TXT"), {}), "ok");
}

TEST_F(MegaCadAnzeige, ManholePointFollowsTheOrderOfPreference)
{
    const int eigen = Schacht("S1", 10, 20);
    const int zulauf = Schacht("S2");
    Ende(true, zulauf, 30, 40);
    Ende(false, zulauf, 50, 60);
    const int ablauf = Schacht("S3");
    Ende(false, ablauf, 50, 60);
    const int deckel = Schacht("S4");
    TDeckel d;
    d.IDSchacht = QString::number(deckel);
    d.Nr = "1";
    d.GKR = "70";
    d.GKH = "80";
    InsertDeckel(d, false);
    const struct {
        int schacht;
        double gkr, gkh;
    } faelle[] = {{eigen, 10, 20}, {zulauf, 30, 40}, {ablauf, 50, 60}, {deckel, 70, 80}};
    for (const auto& f : faelle) {
        const auto p = SchachtPunkt(f.schacht);
        ASSERT_TRUE(p) << f.schacht;
        EXPECT_EQ(p->gkr, f.gkr);
        EXPECT_EQ(p->gkh, f.gkh);
    }
}

TEST_F(MegaCadAnzeige, AManholeWithoutCoordinatesSendsNothing)
{
    const int s = Schacht("S1");
    try {
        Zeigen(4, {.schaechte = {s}});
        FAIL();
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().startsWith("Für diesen Schacht sind keine Schachtmittelpunkt")) << e.message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(ordner.file("TNMC.INI")));
    EXPECT_FALSE(QFile::exists(ordner.file("TNMC.TXT")));
}

TEST_F(MegaCadAnzeige, ASingleManholeOrPointHasIndexOneAndTheTitleInBothCodePages)
{
    const int s = Schacht("S1", 10.5, 20.25);
    Zeigen(4, {.schaechte = {s}, .objekt = "Schöne Straße"});
    EXPECT_EQ(Transfer("INIT", "AKTION"), "ZEIGESCHACHT");
    EXPECT_EQ(Transfer("INIT", "ANZAHL"), "1");
    EXPECT_EQ(Transfer("SUCHEN", "GKR0001"), "10500.000");
    EXPECT_EQ(Transfer("SUCHEN", "GKR0000"), "<fehlt>");
    EXPECT_EQ(Transfer("KILOMETERKREIS", "GKH"), "20250.000");
    const QByteArray bytes = ordner.read("TNMC.INI");
    EXPECT_TRUE(bytes.contains("TITEL=Zeige Schacht: Sch\x94ne Stra\xE1" "e"));
    EXPECT_TRUE(bytes.contains("TITELANSI=Zeige Schacht: Sch\xF6ne Stra\xDF" "e"));

    Zeigen(9, {.punkt = TMCPunkt{1, 2}});
    EXPECT_EQ(Transfer("INIT", "AKTION"), "ZEIGESCHACHT");
    EXPECT_EQ(Transfer("SUCHEN", "GKH0001"), "2000.000");
}

TEST_F(MegaCadAnzeige, ZoomSendsTheRectangleAndUnknownActionsAreInternalErrors)
{
    TMCEinstellung e;
    e.zoomfenster = 0;
    e.faktor = 1;
    Zeigen(7, {.rechteck = TMCRechteck{{1000, 2000}, {1500, 2250}}}, e);
    EXPECT_EQ(Transfer("INIT", "AKTION"), "ZOOM");
    EXPECT_EQ(Transfer("INIT", "ANZAHL"), "0");
    EXPECT_EQ(Transfer("ZOOM", "GKR2"), "1500.000");
    EXPECT_EQ(Transfer("KILOMETERKREIS", "GKR"), "1250.000");
    try {
        MCAktion(10, {});
        FAIL();
    } catch (const AppError& e) {
        EXPECT_EQ(e.message(), "interner Fehler: ungültige CAD_AKTION: 10");
    }
}

TEST_F(MegaCadAnzeige, AMissingExchangeFolderIsReportedWithTheHint)
{
    const int s = Schacht("S1", 1, 1);
    try {
        MCTransferSchreiben(ordner.file("fehlt"), MCAktion(4, {.schaechte = {s}}), {});
        FAIL();
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().startsWith("Die Transferdatei ist nicht erstellbar: "));
        EXPECT_TRUE(e.message().contains("Megacaderweiterungen"));
    }
}

} // namespace
