#include "ProjectFixture.h"

#include "base/SettingsFiles.h"
#include "base/TextEncoding.h"
#include "export/TabellenExport.h"

#include <QProcess>

#include <optional>

namespace {

// The rows of the query that the table exports take: a text, an integer
// and two floating-point columns, one of them NULL in a row.
const char* const Abfrage =
    "SELECT CAST('Süd' AS VARCHAR(10)) AS NAME, 7 AS ANZAHL, CAST(2.5 AS DOUBLE PRECISION) AS LAENGE, "
    "CAST(NULL AS DOUBLE PRECISION) AS TIEFE FROM RDB$DATABASE UNION ALL "
    "SELECT 'Nord', 3, 1.25, 0.5 FROM RDB$DATABASE";

std::vector<TExportSpalte> Spalten()
{
    return {{QStringLiteral("Name"), QStringLiteral("NAME"), 5, true},
            {QStringLiteral("Anzahl"), QStringLiteral("ANZAHL"), 3, true},
            {QStringLiteral("Länge"), QStringLiteral("LAENGE"), 6, true},
            {QStringLiteral("Tiefe"), QStringLiteral("TIEFE"), 4, true}};
}

// The cells of the spreadsheet as "A1=value" (numbers as numbers, the
// formulas as written), read with openpyxl; nothing when Debian's
// python3-openpyxl is not installed.
std::optional<QStringList> Zellen(const QString& datei)
{
    QProcess probe;
    probe.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
        return std::nullopt;
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, openpyxl\n"
                            "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                            "for row in ws.iter_rows():\n"
                            "    for c in row:\n"
                            "        if c.value is not None:\n"
                            "            print('%s=%r' % (c.coordinate, c.value))\n"),
             datei});
    p.waitForFinished(60000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    return out.isEmpty() ? QStringList{QString::fromUtf8(p.readAllStandardError())} : out.split(QLatin1Char('\n'));
}

} // namespace

class TabellenExportTest : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        Dirs().UserDir = dir.path();
        BuildIniFileNames();
        q.SetSqlText(QString::fromUtf8(Abfrage));
        q.Open();
        q.Last();
    }
    QStringList Liste(const std::vector<TExportSpalte>& spalten, const TAsciiListeOptionen& o)
    {
        AsciiListeSchreiben(dir.file(QStringLiteral("l.txt")), q, spalten, o);
        return DecodeWindows1252(dir.read(QStringLiteral("l.txt"))).split(QStringLiteral("\r\n"));
    }
    TQuery q;
};

TEST_F(TabellenExportTest, AsciiListWithTitlesGapsAndSumsOfFloatColumns)
{
    std::vector<TExportSpalte> spalten = Spalten();
    spalten[1].markiert = false;
    const QStringList z = Liste(spalten, TAsciiListeOptionen());
    EXPECT_EQ(z, (QStringList{"Name  | Länge  | Tief | ", "Süd   | 2.5    |      | ", "Nord  | 1.25   | 0.5  | ",
                              "Summe:", "0     | 3.75   | 0.5  | ", ""}));
    // The query stays on its row.
    EXPECT_EQ(q.RecNo(), 1);

    // Only whole-number columns: the sum line holds "0" fields; without the
    // title the first record is the first line.
    TAsciiListeOptionen o;
    o.mitTitelzeile = false;
    o.trenner = QStringLiteral(";");
    const QStringList ganz = Liste({Spalten()[1]}, o);
    EXPECT_EQ(ganz, (QStringList{"7  ;", "3  ;", "Summe:", "0  ;", ""}));
}

TEST_F(TabellenExportTest, ColumnsStartMarkedUnlessTheirCaptionBeginsWithIdAndTheStoredChoiceWins)
{
    TGridLayout layout;
    layout.columns = {{QStringLiteral("BEZEICH"), QStringLiteral("Bezeichnung"), 140},
                      {QStringLiteral("IDMATERIAL"), QStringLiteral("Id Material"), 70},
                      {QStringLiteral("MATERIAL"), QStringLiteral("Material"), 70}};
    std::vector<TExportSpalte> spalten = ExportSpaltenAus(layout, QStringLiteral("HALTUNG"));
    ASSERT_EQ(spalten.size(), 3u);
    EXPECT_EQ(spalten[0].breite, DMDatadict().GetFieldDisplayWidth(QStringLiteral("HALTUNG"), QStringLiteral("BEZEICH")));
    EXPECT_EQ(spalten[2].breite, 10); // not a column of the table: 70 pixels
    EXPECT_TRUE(spalten[0].markiert);
    EXPECT_FALSE(spalten[1].markiert);

    spalten[1].markiert = true;
    spalten[2].markiert = false;
    SpaltenwahlSpeichern(spalten, QStringLiteral("EXPORTALSASCII_FHalt_Brow"));
    std::vector<TExportSpalte> neu = ExportSpaltenAus(layout, QStringLiteral("HALTUNG"));
    SpaltenwahlLaden(neu, QStringLiteral("EXPORTALSASCII_FHalt_Brow"));
    EXPECT_TRUE(neu[1].markiert);
    EXPECT_FALSE(neu[2].markiert);
}

TEST_F(TabellenExportTest, ProposedNameSkipsExistingFiles)
{
    EXPECT_EQ(ExportVorschlag(dir.path(), QStringLiteral("TXT")), dir.file(QStringLiteral("Export0.TXT")));
    dir.write(QStringLiteral("export0.txt"), "x");
    EXPECT_EQ(ExportVorschlag(dir.path(), QStringLiteral("TXT")), dir.file(QStringLiteral("Export1.TXT")));
    Dirs().UserDocumentsDir = dir.path();
    EXPECT_EQ(ExportVorschlag(QString(), QStringLiteral("xlsx")), dir.file(QStringLiteral("Export0.xlsx")));
}

// Each marked column lands in the spreadsheet column of its grid position;
// an unmarked column leaves its spreadsheet column empty. Numbers are
// numbers, only floating-point columns are summed.
TEST_F(TabellenExportTest, SpreadsheetWithGapsAndSums)
{
    std::vector<TExportSpalte> spalten = Spalten();
    spalten[1].markiert = false;
    const QString datei = dir.file(QStringLiteral("t.xlsx"));
    XlsxSchreiben(datei, q, spalten, TExcelOptionen());
    EXPECT_FALSE(QFile::exists(datei + QStringLiteral(".neu")));
    const std::optional<QStringList> zellen = Zellen(datei);
    if (!zellen)
        GTEST_SKIP() << "python3-openpyxl ist nicht installiert (Debian-Paket python3-openpyxl)";
    EXPECT_EQ(*zellen, (QStringList{"A1='Name'", "C1='Länge'", "D1='Tiefe'", "A2='Süd'", "C2=2.5", "A3='Nord'",
                                    "C3=1.25", "D3=0.5", "A4='Summe:'", "C4='=SUM(C2:C3)'", "D4='=SUM(D2:D3)'"}));

    TExcelOptionen o;
    o.mitTitelzeile = false;
    o.mitSumme = false;
    XlsxSchreiben(datei, q, Spalten(), o);
    EXPECT_EQ(Zellen(datei)->mid(0, 3), (QStringList{"A1='Süd'", "B1=7", "C1=2.5"}));
}
