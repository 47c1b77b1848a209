#include "ImportFixture.h"

#include "import/RehmDatImport.h"

namespace {

using Felder = std::vector<std::pair<int, QString>>;

// One page of a REHM list: the program header, five more header lines,
// the table lines and the form feed that ends the page.
QStringList Seite(const QStringList& zeilen)
{
    QStringList s{"    PROGRAMM REHM/KAREL/VERSION 6.0   Seite 1", "", "  Tabelle", "", "  Spalten", ""};
    s += zeilen;
    s << "\f";
    return s;
}

// The four tables of a section from S_oben to S_unten.
struct TRehmHaltung {
    QString oben, unten;
};

QStringList RehmDatei(const std::vector<TRehmHaltung>& haltungen)
{
    QStringList a, b, c, d;
    for (const TRehmHaltung& h : haltungen) {
        a << Spaltenzeile({{1, "H-" + h.oben}, {32, "12"}, {37, "EZG1"}, {50, h.oben}, {62, "3500000.5"}});
        b << Spaltenzeile({{7, "5600000.25"}, {22, "101.5"}, {32, "98.5"}, {42, h.unten}, {55, "3500030"}});
        c << Spaltenzeile({{7, "5600040"}, {22, "101"}, {32, "97.75"}, {42, "35.5"}, {51, "1.2"}, {60, "0"},
                           {65, "0,3"}, {71, "1.5"}});
        d << Spaltenzeile({{8, "1985"}, {14, "2.5"}, {22, "70"}, {29, "1"}, {36, "1"}, {51, "1"}, {57, "1"}});
    }
    c << "  Summe" << "  Ende";
    return Seite(a) + Seite(b) + Seite(c) + Seite(d);
}

// A DAT line with the upper cover's position.
QString DatZeile(const QString& oben, const QString& unten, const QString& kanalart, const QString& gkr = "3500000",
                 const QString& gkh = "5600000")
{
    return Spaltenzeile({{1, "1"},    {6, "EZG1"},   {24, "12"},    {28, oben},    {38, unten},   {48, gkr},
                         {56, gkh},   {86, "35.5"},  {92, "98.5"},  {98, "97.5"},  {104, "101"}, {110, "100.5"},
                         {116, " 0"}, {118, "0.3"},  {137, "1985"}, {141, "2.5"},  {150, "1"},   {151, " 1"},
                         {156, "1"},  {157, "1"},    {158, kanalart}});
}

class RehmDatTest : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        Exec("INSERT INTO STRASSE (ID, NAME, SCHLUESSEL) VALUES (1, 'Hauptstr', 12)");
        Exec("INSERT INTO ENTWGEBIET (ID, NAME, SCHLUESSEL) VALUES (1, 'EZG1', 1)");
        Exec("INSERT INTO BODENART (ID, NAME, SCHLUESSEL) VALUES (1, 'Sand', 1)");
        Exec("INSERT INTO VERBAUART (ID, NAME, SCHLUESSEL) VALUES (1, 'ohne', 1)");
        Exec("INSERT INTO KANALART (ID, NAME, SCHLUESSEL) VALUES (20, 'REHM', 70)");
    }
    QString Id(const char* tabelle, int schluessel)
    {
        return Value(QStringLiteral("SELECT ID FROM %1 WHERE SCHLUESSEL = %2").arg(QLatin1String(tabelle)).arg(schluessel));
    }
};

} // namespace

TEST_F(RehmDatTest, REHMCreatesSharedManholesOnceAndSectionsBetweenThem)
{
    ASSERT_TRUE(Importieren("REHM", "netz.asc", RehmDatei({{"S1", "S2"}, {"S1", "S3"}})));
    EXPECT_EQ(Zeilen("SELECT BEZEICH, GKR, GKH, GKHOEHE, TIEFE, IDGKHER, IDFUNKTION, IDSTRASSE, IDIMPGRUPPE "
                     "FROM SCHACHT WHERE ID > 0 ORDER BY ID"),
              (QStringList{"S1|3500000.5|5600000.25|98.5|98.5|13|0|1|4", "S2|3500030|5600040|97.75|97.75|13|0|1|4",
                           "S3|3500030|5600040|97.75|97.75|13|0|1|4"}));
    EXPECT_EQ(Zeilen("SELECT IDSCHACHT, GKHOEHE, DURCHMESSER, NR, IDGKHER FROM DECKEL WHERE ID > 0 ORDER BY ID"),
              (QStringList{"1|101.5|0.625|0|13", "2|101|0.625|0|13", "3|101|0.625|0|13"}));
    EXPECT_EQ(Zeilen("SELECT BEZEICH, IDSCHO, IDSCHU, PROFILHOEHE, PROFILBREITE, DBAUJAHR, ABSCHREIBUNGSGRAD, "
                     "IDKANALART, IDENTWASSERUNG, IDLIV FROM HALTUNG WHERE ID > 0 ORDER BY ID"),
              (QStringList{"S1|1|2|300|300|01.01.1985|2.5|20|1|" + Id("LIV", 1),
                           "S1|1|3|300|300|01.01.1985|2.5|20|1|" + Id("LIV", 1)}));
    EXPECT_EQ(Zeilen("SELECT IDSCHACHT, GKR, GKHOEHE, VSCHACHT, IDGKHER FROM ABLAUF WHERE ID > 0 ORDER BY ID"),
              (QStringList{"1|3500000.5|98.5|S2|13", "1|3500000.5|98.5|S3|13"}));
    EXPECT_EQ(Zeilen("SELECT IDSCHACHT, GKH, GKHOEHE, VSCHACHT FROM ZULAUF WHERE ID > 0 ORDER BY ID"),
              (QStringList{"2|5600040|97.75|S1", "3|5600040|97.75|S1"}));
    EXPECT_EQ(Value("SELECT NAME FROM IMPGRUPPE WHERE ID = 4"), QStringLiteral("0004 REHM Import"));
    EXPECT_EQ(Log().last(), QStringLiteral("Import beendet."));
}

TEST_F(RehmDatTest, REHMRefusesAFileWithoutHeaderAndUnknownListValues)
{
    EXPECT_FALSE(Importieren("REHM", "falsch.asc", {"PROGRAMM REHM", "x"}));
    EXPECT_TRUE(Log().contains(QStringLiteral("Fehler Falscher Header für eine REHM Datei: PROGRAMM REHM")));

    Exec("DELETE FROM STRASSE WHERE ID = 1");
    EXPECT_FALSE(Importieren("REHM", "netz.asc", RehmDatei({{"S1", "S2"}})));
    EXPECT_TRUE(Log().contains(QStringLiteral("Fehler: Die Straße mit dem Straßenschlüssel 12 existiert nicht in der Datenbank.")));
    EXPECT_EQ(Count("SCHACHT WHERE ID > 0") + Count("IMPGRUPPE WHERE ID >= 4"), 0);
}

TEST_F(RehmDatTest, DATReadsSewerKindCodesAndFetchesLowerCovers)
{
    Exec("INSERT INTO SCHACHT (ID, BEZEICH) VALUES (9, 'S0')");
    TImportOptionen o;
    ASSERT_TRUE(Importieren("DAT", "netz.dat",
                            {DatZeile("S1", "S2", "ME"), DatZeile("S2", "S3", "MD", "3500030", "5600040"),
                             DatZeile("S0", "S5", "ME")},
                            o));
    // S2 is made as an upper manhole before the first line fetches its cover.
    EXPECT_EQ(Zeilen("SELECT BEZEICH, GKR, GKH FROM SCHACHT WHERE ID > 9 ORDER BY ID"),
              (QStringList{"S1|3500000|5600000", "S2|3500030|5600040", "S3|0|0"}));
    EXPECT_EQ(Zeilen("SELECT BEZEICH, IDKANALART FROM HALTUNG WHERE ID > 0 ORDER BY ID"),
              (QStringList{"S1|" + Id("KANALART", 0), "S2|" + Id("KANALART", 1)}));
    EXPECT_EQ(Zeilen("SELECT IDSCHACHT, GKR, GKH, GKHOEHE FROM ZULAUF WHERE ID > 0 ORDER BY ID"),
              (QStringList{"11|3500030|5600040|97.5", "12|0|0|97.5"}));
    // A new lower manhole whose line carries no position for it is not made up.
    EXPECT_EQ(Count("SCHACHT WHERE BEZEICH = 'S5'"), 0);
    EXPECT_TRUE(Log().contains(QStringLiteral("Fehler: Haltung kann nicht angelegt werden, da Schachtkoordinaten fehlen: S0")));

    o.nurPruefen = true;
    ASSERT_TRUE(Importieren("DAT", "zwei.dat", {DatZeile("S7", "S8", "ME")}, o));
    EXPECT_EQ(Count("SCHACHT WHERE BEZEICH = 'S7'"), 0);
    EXPECT_EQ(Count("IMPGRUPPE WHERE ID > 4"), 0);
}

TEST_F(RehmDatTest, TheGridsShowTheFileAndTheIdsFound)
{
    const QString datei = dir.write(QStringLiteral("netz.dat"), DatZeile("S1", "S2", "ME").toUtf8());
    TRehmDatImport dat(TRehmDatImport::Art::DAT);
    ASSERT_TRUE(dat.Lesen(datei));
    ASSERT_EQ(dat.Gitter().Zeilen(), 1);
    EXPECT_EQ(dat.Gitter().columnCount(), 48);
    EXPECT_EQ(dat.Gitter().Zelle(0, 3), QStringLiteral("S1"));
    EXPECT_EQ(dat.Gitter().Zelle(0, 33), QStringLiteral("ME"));
    ASSERT_TRUE(ImportAusfuehren(dat, datei, TImportOptionen()));
    EXPECT_EQ(dat.Gitter().Zelle(0, 38), QStringLiteral("1"));
    EXPECT_EQ(dat.Gitter().Zelle(0, 46), QStringLiteral("0"));
}
