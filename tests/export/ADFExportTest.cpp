#include "CliRunner.h"
#include "ProjectFixture.h"

#include "base/TextEncoding.h"
#include "export/ADFExport.h"
#include "inventory/BestandSchreiben.h"

namespace {

TADFExportSpalte Spalte(const char* name, const char* anfang, const char* laenge = "", const char* id = "")
{
    TADFExportSpalte s;
    s.name = QString::fromLatin1(name);
    s.anfang = QString::fromLatin1(anfang);
    s.laenge = QString::fromLatin1(laenge);
    s.idFeld = QString::fromLatin1(id);
    return s;
}

} // namespace

class ADFExportTest : public ProjectTest {
protected:
    // The file written from one row of A = 'abc', B = NULL (float),
    // C = NULL (text), D = 2.5.
    QStringList Schreiben(const TADFExportEinstellung& e)
    {
        TQuery q;
        q.SetSqlText(QStringLiteral("SELECT 'abc' AS A, CAST(NULL AS DOUBLE PRECISION) AS B, "
                                    "CAST(NULL AS VARCHAR(10)) AS C, 2.5 AS D FROM RDB$DATABASE"));
        q.Open();
        const QString datei = dir.file(QStringLiteral("x.adf"));
        m_warnungen = ADFExportSchreiben(datei, QStringLiteral("SCHACHT"), q, e);
        return DecodeWindows1252(dir.read(QStringLiteral("x.adf"))).split(QStringLiteral("\r\n"));
    }
    int SchreibenMitWarnungen(const TADFExportEinstellung& e)
    {
        Schreiben(e);
        return m_warnungen;
    }
    int m_warnungen = 0;
};

TEST_F(ADFExportTest, SeparatedFileWithItsDefinition)
{
    TADFExportEinstellung e;
    e.neu = true;
    e.anmerkung = QStringLiteral("Straße");
    e.spalten = {Spalte("A", "1", "", "ja"), Spalte("A", "2"), Spalte("B", "3"), Spalte("C", "4"), Spalte("E", "5")};
    e.spalten[2].unbekannt = QStringLiteral("?");
    const QStringList z = Schreiben(e);
    EXPECT_EQ(z.mid(0, 14), (QStringList{"[HEADER]", "Version=1.0", "Typ=ADF_NEU", "Spaltentrennzeichen=|",
                                         "Kommentarzeichen=;", "Anmerkung=Straße", "", "[FELDER]", "Tabelle=SCHACHT",
                                         "AnzFelder=5", "Name1=Sektion_A_1", "Name2=Sektion_A_2", "Name3=Sektion_B",
                                         "Name4=Sektion_C"}));
    EXPECT_EQ(z.mid(16, 5), (QStringList{"[FELD_SEKTION_A_1]", "Name=A", "IDFeld=JA", "PosAnfang=1", ""}));
    const qsizetype b = z.indexOf(QStringLiteral("[FELD_SEKTION_B]"));
    EXPECT_EQ(z.mid(b, 5), (QStringList{"[FELD_SEKTION_B]", "Name=B", "PosAnfang=3", "ValueUnbekannt=?", ""}));
    // An empty float stays empty (not "NULL"), a column the query lacks is "oops".
    EXPECT_EQ(z.mid(z.size() - 4), (QStringList{"[DATEN]", "abc|abc|||oops|", "[DATEN_ENDE]", ""}));

    // A value holding the separator would be split on reading: it is counted.
    e.trennzeichen = QStringLiteral("b");
    EXPECT_EQ(SchreibenMitWarnungen(e), 2);
}

TEST_F(ADFExportTest, FixedColumnsArePaddedToTheirStart)
{
    TADFExportEinstellung e;
    e.mitTrennzeichen = false;
    e.spalten = {Spalte("A", "1", "3", "JA"), Spalte("D", "10", "5"), Spalte("A", "12", "2")};
    const QStringList z = Schreiben(e);
    EXPECT_FALSE(z.contains(QStringLiteral("Spaltentrennzeichen=|")));
    EXPECT_TRUE(z.contains(QStringLiteral("PosLange=5")));
    // A line already longer than a column's start is not cut.
    EXPECT_EQ(z.at(z.size() - 3), QStringLiteral("abc      2.5  ab"));
}

TEST_F(ADFExportTest, KeyFieldCheckAndNextPosition)
{
    std::vector<TADFExportSpalte> spalten{Spalte("A", "1", "3"), Spalte("B", "10", "5")};
    EXPECT_TRUE(ADFSchluesselFehler(spalten).startsWith(QStringLiteral("Es wurde kein Feld als IDFeld definiert.")));
    spalten[0].idFeld = spalten[1].idFeld = QStringLiteral(" ja ");
    EXPECT_TRUE(ADFSchluesselFehler(spalten).startsWith(QStringLiteral("Es wurden mehrere Felder")));
    spalten[1].idFeld.clear();
    EXPECT_TRUE(ADFSchluesselFehler(spalten).isEmpty());
    EXPECT_EQ(ADFNaechstePosition(spalten, true), 3);
    EXPECT_EQ(ADFNaechstePosition(spalten, false), 16);
    spalten.push_back(Spalte("C", "20"));
    EXPECT_EQ(ADFNaechstePosition(spalten, false), 21);
}

// Manholes and sections written by the export and read by the import into
// an empty project give the same rows: NULLs, umlauts, commas in texts and
// decimals kept; references by the names of what they refer to.
TEST_F(ADFExportTest, RoundTripOfManholesAndSectionsThroughTheCommandLine)
{
    const auto schacht = [](const char* name, const char* gkr, const char* tiefe, const char* baujahr) {
        TSchacht s;
        s.Bezeich = QString::fromUtf8(name);
        s.GKR = QString::fromLatin1(gkr);
        s.Tiefe = QString::fromLatin1(tiefe);
        s.IDMaterial = QStringLiteral("2");
        InsertSchacht(s, false);
        TQuery q;
        q.SetSqlText(QStringLiteral("UPDATE SCHACHT SET DBAUJAHR = ?, BEZEICH2 = ? WHERE ID = ?"));
        q.SetParams({baujahr ? QVariant(QString::fromLatin1(baujahr)) : QVariant(), QStringLiteral("Öse, 3"), s.ID});
        q.ExecSQL();
        return s.ID;
    };
    const QString s1 = schacht("Süd 1", "3560250.125", "2.75", "01.04.1985");
    const QString s2 = schacht("Nord, 2", "", "", nullptr);
    THaltung h;
    h.Bezeich = QStringLiteral("Straße 1");
    h.IDSchO = s1;
    h.IDSchU = s2;
    h.LangeHaltung = QStringLiteral("12.345");
    h.IDMaterial = QStringLiteral("1");
    h.Markierung = QStringLiteral("ä;ö");
    InsertHaltung(h, false);
    h = THaltung();
    h.Bezeich = QStringLiteral("Leer");
    InsertHaltung(h, false);
    Database::instance().DisconnectAll();

    const QString schaechte = dir.file(QStringLiteral("schaechte.adf"));
    const QString haltungen = dir.file(QStringLiteral("haltungen.adf"));
    for (const auto& [tabelle, datei] : {std::pair{"SCHACHT", schaechte}, std::pair{"HALTUNG", haltungen}}) {
        const CliRun run = RunTool({"export", file(), "adf", tabelle, datei, "--filter", "ID > 0"});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
    }
    const QString leer = dir.file(QStringLiteral("leer.gdb"));
    ASSERT_TRUE(QFile::copy(s_template, leer));
    QFile::setPermissions(leer, QFile::ReadOwner | QFile::WriteOwner);
    for (const QString& datei : {schaechte, haltungen}) {
        const CliRun run = RunTool({"import", leer, "ADF", datei});
        ASSERT_EQ(run.status, 0) << run.err.toStdString() << run.out.toStdString();
    }

    // Every column that is no reference, and the references by name.
    const auto inhalt = [](const QString& db, const QString& tabelle, const QString& verweise) {
        Database::instance().Connect(ConnectionDB, db);
        QStringList names, types;
        DMDatadict().GetFieldList(tabelle, names, types);
        QStringList spalten;
        for (const QString& n : names) {
            if (!n.startsWith(QLatin1String("ID")))
                spalten << QStringLiteral("T.") + n;
        }
        TQuery q;
        q.SetSqlText(QStringLiteral("SELECT ") + spalten.join(',') + verweise + QStringLiteral(" FROM ") + tabelle +
                     QStringLiteral(" T WHERE T.ID > 0 ORDER BY T.BEZEICH"));
        q.Open();
        QStringList zeilen;
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList w;
            for (int i = 0; i < q.FieldCount(); ++i)
                w << (q.Fields(i).IsNull() ? QStringLiteral("NULL") : q.Fields(i).AsString());
            zeilen << w.join(QLatin1Char('|'));
        }
        q.Close();
        Database::instance().DisconnectAll();
        return zeilen;
    };
    const QString schachtVerweise = QStringLiteral(", (SELECT NAME FROM MATERIAL WHERE ID = T.IDMATERIAL)");
    const QString haltungVerweise =
        QStringLiteral(", (SELECT BEZEICH FROM SCHACHT WHERE ID = T.IDSCHO), (SELECT BEZEICH FROM SCHACHT WHERE ID = "
                       "T.IDSCHU), (SELECT NAME FROM MATERIAL WHERE ID = T.IDMATERIAL)");
    const QStringList vorher = inhalt(file(), QStringLiteral("SCHACHT"), schachtVerweise);
    EXPECT_EQ(vorher.size(), 2);
    EXPECT_TRUE(vorher.join('\n').contains(QStringLiteral("Süd 1|Öse, 3|")));
    EXPECT_EQ(inhalt(leer, QStringLiteral("SCHACHT"), schachtVerweise), vorher);
    const QStringList haltungVorher = inhalt(file(), QStringLiteral("HALTUNG"), haltungVerweise);
    EXPECT_TRUE(haltungVorher.join('\n').contains(QStringLiteral("|Süd 1|Nord, 2|Stz")));
    EXPECT_EQ(inhalt(leer, QStringLiteral("HALTUNG"), haltungVerweise), haltungVorher);
    Database::instance().Connect(ConnectionDB, file());
}
