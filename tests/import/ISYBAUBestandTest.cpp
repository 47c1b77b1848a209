#include "ImportFixture.h"

#include <utility>
#include <vector>

namespace {

// A record of 80 columns: the kind and number in 1-4, each value from its
// column (counted from 1) on.
QString Satz(const char* art, std::vector<std::pair<int, QString>> felder)
{
    QString z = QString::fromLatin1(art).leftJustified(80, QLatin1Char(' '));
    for (const auto& [spalte, wert] : felder)
        z.replace(spalte - 1, wert.size(), wert);
    return z.trimmed();
}

const QStringList Kopf{"K 1996 Liegensch. 4711", "  Dienststelle"};

// A manhole block: name, cover position and height, lower part material.
QStringList Schacht(const QString& name, const QString& gkr = "3500000.5", const QString& gkh = "5600000,25",
                    const QString& material = "B", const QString& name3 = QString())
{
    return {Satz("KS01", {{5, name}, {15, "alt" + name}, {25, gkr}, {36, gkh}, {47, "1"}, {49, "101.5"}, {57, "2"},
                          {59, "0"}}),
            Satz("KS02", {{5, name}, {15, "R"}, {17, "D"}, {18, "0.62"}, {23, "0.6"}, {28, "R"}, {29, "1"},
                          {34, "1,2"}, {40, "E"}, {56, "98.75"}, {64, "4"}}),
            Satz("KS03", {{5, name3.isEmpty() ? name : name3}, {15, "B"}, {20, "B"}, {25, material}, {30, "OB"},
                          {35, "7"}, {36, "J"}, {48, "1"}})};
}

QStringList Haltung(const QString& name, const QString& oben, const QString& unten,
                    const QString& material = "Stz", const QString& strasse = QString())
{
    return {Satz("KH01", {{5, name}, {15, "alt" + name}, {25, oben}, {35, unten}, {45, "98.5"}, {53, "97,25"},
                          {61, "1"}, {62, "1"}, {63, " 0"}, {65, " 300"}, {69, "   0"}}),
            Satz("KH02", {{5, name}, {15, "0"}, {16, "KM"}, {18, " 0"}, {21, material}, {26, "1985"}, {31, strasse},
                          {61, "1"}}),
            Satz("KH03", {{5, name}, {15, "1.5"}})};
}

QStringList Datei(std::initializer_list<QStringList> bloecke)
{
    QStringList z = Kopf;
    for (const QStringList& b : bloecke)
        z += b;
    return z;
}

TImportOptionen Optionen(bool unbekannt = true, bool meldung = true)
{
    TImportOptionen o;
    o.weitere[QStringLiteral("cbISYUngultigUnbekannt")] = unbekannt ? "1" : "0";
    o.weitere[QStringLiteral("cbISYMeldungWennObjektVorhanden")] = meldung ? "1" : "0";
    return o;
}

} // namespace

TEST_F(ImportTest, ISYBAUKWritesManholesCoversSectionsAndTheirEnds)
{
    ASSERT_TRUE(Importieren("ISYBAU96K", "netz.k",
                            Datei({Schacht("S1"), Schacht("S2", "3500030", "5600040"), Haltung("H1", "S1", "S2")}),
                            Optionen()));
    EXPECT_EQ(Zeilen("SELECT BEZEICH, BEZEICH2, GKR, GKHOEHE, LANGE, DURCHMESSER, IDFUNKTION, IDIMPGRUPPE, "
                     "STEIGEISENGANGE, EINSTIEGHILFE FROM SCHACHT WHERE ID > 0 ORDER BY ID"),
              (QStringList{"S1|altS1|NULL|98.75|1|1.2|1|4|7|J", "S2|altS2|NULL|98.75|1|1.2|1|4|7|J"}));
    EXPECT_EQ(Values("SELECT M.NAME FROM SCHACHT S JOIN MATERIAL M ON M.ID = S.IDGERINNEMATERIAL WHERE S.ID = 1"),
              QStringList{"OB"});
    EXPECT_EQ(Zeilen("SELECT IDSCHACHT, NR, GKR, GKH, GKHOEHE, LANGE, DURCHMESSER FROM DECKEL WHERE ID > 0 ORDER BY ID"),
              (QStringList{"1|1|3500000.5|5600000.25|101.5|0.62|0.6", "2|1|3500030|5600040|101.5|0.62|0.6"}));
    EXPECT_EQ(Zeilen("SELECT BEZEICH, IDSCHO, IDSCHU, PROFILHOEHE, PROFILBREITE, BAUJAHR, DBAUJAHR, KB, IDABL, IDZUL "
                     "FROM HALTUNG WHERE ID > 0"),
              QStringList{"H1|1|2|300|300|1985|01.01.1985|1.5|1|1"});
    EXPECT_EQ(Zeilen("SELECT IDSCHACHT, GKR, GKH, GKHOEHE, VSCHACHT, IDHALTUNG FROM ABLAUF WHERE ID > 0"),
              QStringList{"1|3500000.5|5600000.25|98.5|S2|1"});
    EXPECT_EQ(Zeilen("SELECT IDSCHACHT, GKR, GKH, GKHOEHE, VSCHACHT, IDHALTUNG FROM ZULAUF WHERE ID > 0"),
              QStringList{"2|3500030|5600040|97.25|S1|1"});
    EXPECT_EQ(Value("SELECT NAME FROM IMPGRUPPE WHERE ID = 4"), QStringLiteral("0004 ISYBAU96 TYP K"));
    EXPECT_EQ(Log().mid(Log().size() - 5),
              (QStringList{"Anzahl eingelesener Deckel        : 2", "Anzahl eingelesener Schächte      : 2",
                           "Anzahl eingelesener Zuläufe       : 1", "Anzahl eingelesener Abläufe       : 1",
                           "Anzahl eingelesener Haltungen     : 1"}));
}
