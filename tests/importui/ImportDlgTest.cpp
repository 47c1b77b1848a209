/*
 * Drives the import dialog, the import-group browser, the ADF export dialogs and the waiting
 * window against a ProjectTest database. SetUp points the user folder at the test's temporary
 * directory and rebuilds the ini file names, so settings one dialog writes are read back by the
 * next one in the same test. Controls are reached through public members or by object name through
 * Control(). Confirmation questions are answered in advance through the messages fixture, and
 * results are checked as table rows, info texts and log lines. Bild shows each window and can save
 * a picture of it.
 */
#include "ProjectFixture.h"

#include "base/Directories.h"
#include "base/SettingsFiles.h"
#include "base/warten.h"
#include "db/DMDBListe.h"
#include "export/ExportADF_Dlg.h"
#include "export/ExportAdfNeu_Dlg.h"
#include "import/ImportDlg.h"
#include "records/ImpGruppe_Brow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>

namespace {

// Shows the window; with ROHRWELT3_SCREENSHOTS set, its picture is saved
// into that folder to be looked at.
void Bild(QWidget& w, const char* name)
{
    // Showing and processing events first lets the layout settle, so the grab below captures the
    // finished window.
    w.show();
    QCoreApplication::processEvents();
    const QString folder = qEnvironmentVariable("ROHRWELT3_SCREENSHOTS");
    // Without the environment variable nothing is written; the window is only shown.
    if (!folder.isEmpty())
        w.grab().save(QDir(folder).filePath(QStringLiteral("import-%1.png").arg(QLatin1String(name))));
}

// Definition and data in one file: three fields, with B as the ID field and M resolved through the
// MATERIAL list by its IDMATERIAL column. Data lines are split by ';', and the first row uses a
// decimal comma.
const char* const SchachtAdf =
    "[HEADER]\r\nVERSION=1.0\r\nTYP=ADF_NEU\r\nANMERKUNG=Schächte der Südstadt\r\nSPALTENTRENNZEICHEN=;\r\n"
    "[FELDER]\r\nTABELLE=SCHACHT\r\nANZFELDER=3\r\nName1=B\r\nName2=R\r\nName3=M\r\n"
    "[FELD_B]\r\nName=BEZEICH\r\nIDFeld=JA\r\nPosAnfang=1\r\n"
    "[FELD_R]\r\nName=GKR\r\nPosAnfang=2\r\n"
    "[FELD_M]\r\nName=NAME\r\nPosAnfang=3\r\nTABELLELISTE=MATERIAL\r\nIDLISTEFELD=JA\r\nHAUPTTABELLEIDFELD=IDMATERIAL\r\n"
    "[Daten]\r\nS1;3560250,5;B\r\nS2;3560260;Stz\r\n";

// A line of fixed columns: each value from its column (counted from 1) on.
QString Spaltenzeile(const std::vector<std::pair<int, QString>>& felder)
{
    QString z;
    for (const auto& [spalte, wert] : felder)
        z = z.leftJustified(spalte - 1, QLatin1Char(' ')) + wert;
    return z;
}

} // namespace

class ImportUiTest : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        // The user folder must be set before BuildIniFileNames, otherwise the ini paths would
        // point outside the temporary directory.
        Dirs().UserDir = dir.path();
        BuildIniFileNames();
    }
};

TEST_F(ImportUiTest, DialogReadsTheAdfDefinitionAndImports)
{
    const QString datei = dir.write(QStringLiteral("schacht.adf"), SchachtAdf);
    TFImportDlg dlg;
    // Opening with a format and a file selects the page and reads the file's header and field
    // definitions into the grid.
    dlg.Oeffnen(QStringLiteral("ADF"), datei);
    EXPECT_EQ(dlg.cmbFormat->currentText(), QStringLiteral("ADF"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(dlg.Control(QStringLiteral("EdtADFTyp")))->text(), QStringLiteral("ADF_NEU"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(dlg.Control(QStringLiteral("EdtADFAnmerkung")))->text(),
              QStringLiteral("Schächte der Südstadt"));
    // One grid row per defined field. Row 1 is GKR, shown as ftFloat in column 8; row 2 carries
    // its main-table ID field in column 9.
    ASSERT_EQ(dlg.sgADFFelder->rowCount(), 3);
    EXPECT_EQ(dlg.sgADFFelder->item(1, 8)->text(), QStringLiteral("ftFloat"));
    EXPECT_EQ(dlg.sgADFFelder->item(2, 9)->text(), QStringLiteral("IDMATERIAL"));
    EXPECT_TRUE(dlg.BitBtnImport->isEnabled());
    Bild(dlg, "importdlg");

    // The answer is queued before the click, because the import asks for confirmation before
    // reading.
    messages.expectQuestion(QStringLiteral("Wollen Sie nun die Datei"), true);
    dlg.BitBtnImport->click();
    EXPECT_TRUE(messages.allQuestionsAsked());
    EXPECT_EQ(Values("SELECT BEZEICH FROM SCHACHT WHERE IDIMPGRUPPE = 4 ORDER BY ID"), (QStringList{"S1", "S2"}));
    EXPECT_TRUE(messages.logLines().contains(QStringLiteral("Anzahl eingelesener Datensätze: 2")));

    // Another extension is confirmed first; no stops.
    const QString txt = dir.write(QStringLiteral("schacht.txt"), SchachtAdf);
    dlg.SetDatei(txt);
    // Declining the question about the non-standard extension stops the import; allQuestionsAsked
    // proves it was asked.
    messages.expectQuestion(QStringLiteral("Die angegebene Datei hat nicht die Standardextension .TXT"), false);
    dlg.BitBtnImport->click();
    EXPECT_TRUE(messages.allQuestionsAsked());
    // A file that does not exist is refused with an info, without any question.
    dlg.SetDatei(dir.file(QStringLiteral("fehlt.adf")));
    dlg.BitBtnImport->click();
    EXPECT_EQ(messages.infos().last(), QStringLiteral("Bitte geben Sie zuerst die zu importierende Datei an."));
}

TEST_F(ImportUiTest, OptionsAndTheLastFileOfAFormatAreKept)
{
    {
        TFImportDlg dlg;
        dlg.Oeffnen(QStringLiteral("MKW"));
        // The format name "MKW" selects combo index 9; the survey test below switches to MKW
        // through the same index.
        EXPECT_EQ(dlg.cmbFormat->currentIndex(), 9);
        EXPECT_TRUE(dlg.BitBtnImport->isEnabled());
        auto* stop = qobject_cast<QCheckBox*>(dlg.Control(QStringLiteral("MKWSTOPFEHLER")));
        ASSERT_TRUE(stop);
        EXPECT_TRUE(stop->isChecked());
        stop->setChecked(false);
        dlg.SetDatei(QStringLiteral("/daten/netz.kan"));
        // The file is stored for format index 9, and the next dialog for that format opens with it
        // preselected.
        LetzteImportDateiSpeichern(9, dlg.Datei());
        dlg.BitBtnEnde->click();
    }
    TFImportDlg dlg;
    // The format name is matched regardless of case.
    dlg.Oeffnen(QStringLiteral("mkw"));
    EXPECT_FALSE(qobject_cast<QCheckBox*>(dlg.Control(QStringLiteral("MKWSTOPFEHLER")))->isChecked());
    EXPECT_EQ(dlg.Datei(), QStringLiteral("/daten/netz.kan"));
    // An unknown format name only shows an info and leaves the current format selected.
    dlg.Oeffnen(QStringLiteral("XYZ"));
    EXPECT_EQ(messages.infos().last(), QStringLiteral("interner fehler 838"));
    EXPECT_EQ(dlg.cmbFormat->currentIndex(), 9);
}

TEST_F(ImportUiTest, KrahlGridIsLoadedCorrectedAndImported)
{
    Exec("INSERT INTO BODENART (ID, NAME, SCHLUESSEL) VALUES (1, 'Sand', 1)");
    Exec("INSERT INTO VERBAUART (ID, NAME, SCHLUESSEL) VALUES (1, 'ohne', 1)");
    // Krahl fields are separated by this character, and zeile builds 39 of them, of which field 0
    // stays empty.
    const QChar t(0x0192);
    // One pipe from von to bis. Column 38 gets "alt" plus the end name, so each line stays
    // distinct.
    const auto zeile = [&](const QString& von, const QString& bis) {
        QStringList f(39);
        f[1] = "Hauptstr";
        f[2] = "12";
        f[3] = "KM";
        f[4] = von;
        f[5] = bis;
        f[6] = "3560250,5";
        f[7] = "5620100";
        f[8] = "35.2";
        f[14] = "0";
        f[15] = "0.3";
        f[30] = "Stz";
        f[31] = "1";
        f[33] = "1";
        f[34] = "1";
        f[38] = "alt" + bis;
        return f.join(t);
    };
    const QString datei =
        dir.write(QStringLiteral("netz.asc"), (QStringList{"* Krahl", zeile("S1", "S2"), zeile("S2", "SX")}.join("\r\n")).toUtf8());
    TFImportDlg dlg;
    dlg.Oeffnen(QStringLiteral("KRAHL"));
    dlg.SetDatei(datei);
    // Importing before the file was read into the grid is refused.
    dlg.BitBtnImport->click();
    EXPECT_EQ(messages.infos().last(), QStringLiteral("Bitte wählen Sie zuerst die Option [Dateiinfo auslesen] an."));
    dlg.BitBtnErneutEinlesen->click();
    EXPECT_TRUE(messages.infos().last().contains(QStringLiteral(" wurde in das Datenfenster geladen.")));
    QAbstractItemModel* grid = dlg.sgKrahl->model();
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Straßenschlüssel"));
    EXPECT_EQ(grid->index(1, 5).data().toString(), QStringLiteral("SX"));
    // The import takes the grid as edited, not the file, so S3 is stored in place of SX.
    grid->setData(grid->index(1, 5), QStringLiteral("S3"));
    // With check-only still ticked, nothing would be written.
    qobject_cast<QCheckBox*>(dlg.Control(QStringLiteral("cbNurPrufenKrahl")))->setChecked(false);
    Bild(dlg, "krahl");
    messages.expectQuestion(QStringLiteral("Wollen Sie nun die Datei"), true);
    dlg.BitBtnImport->click();
    EXPECT_TRUE(messages.allQuestionsAsked());
    EXPECT_EQ(Values("SELECT BEZEICH FROM SCHACHT WHERE ID > 0 ORDER BY ID"), (QStringList{"S1", "S2", "S3"}));
    EXPECT_EQ(grid->index(1, 40).data().toString(), QStringLiteral("3"));
}

TEST_F(ImportUiTest, REHMAndDATGridsShowTheFile)
{
    // A REHM page: a program line, five empty lines, one data line, then a form feed. The two
    // pages together yield one grid row, S1 from the first page and S2 from the second.
    const QStringList kopf{"    PROGRAMM REHM/KAREL/VERSION 6.0", "", "", "", "", ""};
    QStringList rehm = kopf;
    rehm << Spaltenzeile({{1, "H-S1"}, {32, "12"}, {37, "EZG1"}, {50, "S1"}, {62, "3500000.50"}}) << "\f";
    rehm += kopf;
    rehm << Spaltenzeile({{7, "5600000.25"}, {22, "101.50"}, {32, "98.50"}, {42, "S2"}, {55, "3500030.00"}}) << "\f";
    const QString rehmDatei = dir.write(QStringLiteral("netz.asc"), rehm.join("\r\n").toUtf8());
    TFImportDlg dlg;
    dlg.Oeffnen(QStringLiteral("REHM"), rehmDatei);
    ASSERT_EQ(dlg.sgREHM->model()->rowCount(), 1);
    EXPECT_EQ(dlg.sgREHM->model()->index(0, 3).data().toString(), QStringLiteral("S1"));
    EXPECT_EQ(dlg.sgREHM->model()->index(0, 8).data().toString(), QStringLiteral("S2"));
    Bild(dlg, "rehm");

    // DAT is read by fixed columns, so each value starts at the column given here.
    const QString dat = dir.write(QStringLiteral("netz.dat"),
                                  Spaltenzeile({{1, "1"}, {6, "EZG1"}, {24, "12"}, {28, "S1"}, {38, "S2"},
                                                {48, "3500000"}, {56, "5600000"}, {86, "35.5"}, {92, "98.5"},
                                                {98, "97.5"}, {116, " 0"}, {118, "0.3"}, {137, "1985"}, {158, "ME"},
                                                {164, "S1-alt"}})
                                      .toUtf8());
    dlg.Oeffnen(QStringLiteral("DAT"), dat);
    ASSERT_EQ(dlg.sgDAT->model()->rowCount(), 1);
    EXPECT_EQ(dlg.sgDAT->model()->index(0, 4).data().toString(), QStringLiteral("S2"));
    EXPECT_EQ(dlg.sgDAT->model()->index(0, 33).data().toString(), QStringLiteral("ME"));
    Bild(dlg, "dat");

    // The K header line gives the site name, and the next line the administration shown on the
    // ISYBAU page.
    const QString k = dir.write(QStringLiteral("netz.k"), "K 1996 Kaserne   4711\r\n  Bauamt 1  LK-99\r\n");
    dlg.Oeffnen(QStringLiteral("ISYBAU96"), k);
    EXPECT_EQ(qobject_cast<QLineEdit*>(dlg.Control(QStringLiteral("EdtISYLiegenschaftsbezeichnung")))->text(),
              QStringLiteral("Kaserne"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(dlg.Control(QStringLiteral("EdtISYHausverwaltung")))->text(),
              QStringLiteral("Bauamt 1"));
    Bild(dlg, "isybau");
}

TEST_F(ImportUiTest, ImportGroupWindowRefusesSystemGroupsAndSimulates)
{
    int gruppe = 0;
    // The new group's ID is written into gruppe.
    DMListe().CreateImportGroup(false, QString(), QStringLiteral("ADF Import"), QStringLiteral("2"), gruppe,
                                QStringLiteral("Am: 01.02.2024 10:00:00 Datei: /daten/netz.adf"));
    TFImpGruppe_Brow w;
    w.InitWindow(29);
    w.resize(700, 300);
    Bild(w, "impgruppe");
    // Deleting this row is refused as a system entry.
    ASSERT_TRUE(LocateId(*w.Query(), 3, false));
    w.BitBtnLoeschen->click();
    EXPECT_EQ(messages.infos().last(), QStringLiteral("Systemeinträge können nicht gelöscht werden."));
    ASSERT_TRUE(LocateId(*w.Query(), gruppe, false));
    // The simulation only logs how many entries would go and deletes nothing.
    w.PopupMenu->findChild<QAction*>(QStringLiteral("MnuLoeschensimulieren"))->trigger();
    EXPECT_TRUE(messages.logLines().contains(QStringLiteral("Insgesamt würden 0 Einträge gelöscht.")));
    messages.expectQuestion(QStringLiteral("Sind Sie sicher diesen Datensatz zu löschen ?"), true);
    w.BitBtnLoeschen->click();
    EXPECT_TRUE(messages.allQuestionsAsked());
    EXPECT_EQ(Count(QStringLiteral("IMPGRUPPE WHERE ID = %1").arg(gruppe)), 0);
    // After the delete the window's query holds four rows.
    EXPECT_EQ(w.Query()->RecordCount(), 4);
}

TEST_F(ImportUiTest, ExportWindowWritesTheColumnsItShows)
{
    TQuery q;
    q.SetSqlText(QStringLiteral("SELECT * FROM SCHACHT"));
    q.Open();
    TFExportADF_Dlg dlg(QStringLiteral("SCHACHT"), q);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Export als ADF- Datei - SCHACHT"));
    TADFExportEinstellung e;
    e.neu = true;
    TADFExportSpalte bezeich;
    bezeich.name = QStringLiteral("BEZEICH");
    bezeich.anfang = QStringLiteral("1");
    bezeich.idFeld = QStringLiteral("JA");
    e.spalten.push_back(bezeich);
    dlg.SetEinstellung(e);

    // The field-adding dialog for the same table; the test expects the column it produces to start
    // at 2.
    TFExportAdfNeu_Dlg neu(QStringLiteral("SCHACHT"), 2, true, &dlg);
    EXPECT_EQ(neu.windowTitle(), QStringLiteral("Datenfeld hinzufügen"));
    const QList<QListWidgetItem*> material = neu.LstFelder->findItems(QStringLiteral("IDMATERIAL"), Qt::MatchStartsWith);
    ASSERT_EQ(material.size(), 1);
    neu.LstFelder->setCurrentItem(material.first());
    // Double-clicking a list-ID field switches the list to that list's fields and enables going
    // back. Choosing NAME then yields a list column: MATERIAL, joined through IDMATERIAL.
    neu.LstFelderDblClick();
    EXPECT_TRUE(neu.BitBtnZurueck->isEnabled());
    neu.LstFelder->setCurrentItem(neu.LstFelder->findItems(QStringLiteral("NAME "), Qt::MatchStartsWith).first());
    Bild(neu, "exportadfneu");
    const TADFExportSpalte s = neu.Spalte();
    EXPECT_EQ((QStringList{s.name, s.anfang, s.istListe, s.liste, s.hauptIdFeld}),
              (QStringList{"NAME", "2", "JA", "MATERIAL", "IDMATERIAL"}));
    dlg.SpalteAnhaengen(s);
    dlg.resize(900, 420);
    Bild(dlg, "exportadf");

    std::pair<int, QString> geoeffnet;
    // The opener is replaced by a recorder, so exporting starts no editor; it is reset right
    // after, so later tests see no hook.
    TFExportADF_Dlg::DokumentOeffner() = [&geoeffnet](int editor, const QString& datei) { geoeffnet = {editor, datei}; };
    const QString datei = dir.file(QStringLiteral("schacht.adf"));
    ASSERT_TRUE(dlg.Exportieren(datei));
    TFExportADF_Dlg::DokumentOeffner() = nullptr;
    EXPECT_EQ(geoeffnet, std::make_pair(1, datei));
    const QString text = QString::fromLatin1(dir.read(QStringLiteral("schacht.adf")));
    EXPECT_TRUE(text.contains(QStringLiteral("[FELD_SEKTION_NAME]\r\nName=NAME\r\nPosAnfang=2\r\nTabelleListe=MATERIAL\r\n"
                                             "HauptTabelleIDFeld=IDMATERIAL\r\nIDListeFeld=JA\r\n")));
    // Each data line ends with the separator after its last value.
    EXPECT_TRUE(text.contains(QStringLiteral("[DATEN]\r\nunbekannt|unbekannt|\r\n[DATEN_ENDE]")));
    // The columns come back with the table.
    TFExportADF_Dlg wieder(QStringLiteral("SCHACHT"), q);
    EXPECT_EQ(wieder.Einstellung().spalten.size(), 2u);

    // Without a column marked as ID field, export is refused and nothing is reported as written.
    dlg.SetEinstellung(TADFExportEinstellung());
    EXPECT_FALSE(dlg.Exportieren(datei));
    EXPECT_TRUE(messages.infos().last().startsWith(QStringLiteral("Es wurde kein Feld als IDFeld definiert.")));
}

TEST_F(ImportUiTest, SurveyPagesShowTheFileHeaderAndCheckTheColumns)
{
    {
        TFImportDlg dlg;
        dlg.Oeffnen(QStringLiteral("KOO"));
        EXPECT_TRUE(dlg.BitBtnImport->isEnabled());
        // The KOO page opens with "K" as the default sewer-type prefix.
        EXPECT_EQ(qobject_cast<QLineEdit*>(dlg.Control(QStringLiteral("EdtKanalartPraefix")))->text(), QStringLiteral("K"));
        Bild(dlg, "importdlg-koo");
    }
    const QString tkv = dir.write(QStringLiteral("a.tkv"), "[TKV_VERSION 1.5]\r\n");
    TFImportDlg dlg;
    dlg.Oeffnen(QStringLiteral("TKV"), tkv);
    auto* version = qobject_cast<QLineEdit*>(dlg.Control(QStringLiteral("EdtTKVVersion")));
    auto* unterstuetzt = qobject_cast<QCheckBox*>(dlg.Control(QStringLiteral("cbTKVVersionUnterstutzt")));
    ASSERT_TRUE(version && unterstuetzt);
    EXPECT_EQ(version->text(), QStringLiteral("1.5"));
    EXPECT_TRUE(unterstuetzt->isChecked());
    // The support box is shown but not among the stored values.
    EXPECT_EQ(dlg.Werte().count(QStringLiteral("cbTKVVersionUnterstutzt")), 0u);
    Bild(dlg, "importdlg-tkv");
    // Reading again updates the version, and 1.2 leaves the support box unticked; a missing file
    // shows "?".
    dlg.SetDatei(dir.write(QStringLiteral("b.tkv"), "[TKV_VERSION 1.2]\r\n"));
    dlg.BitBtnErneutEinlesen->click();
    EXPECT_EQ(version->text(), QStringLiteral("1.2"));
    EXPECT_FALSE(unterstuetzt->isChecked());
    dlg.SetDatei(dir.file(QStringLiteral("fehlt.tkv")));
    dlg.BitBtnErneutEinlesen->click();
    EXPECT_EQ(version->text(), QStringLiteral("?"));

    // "Kontrollieren" reads the name with the columns as they stand on the page.
    const QString mkw = dir.write(QStringLiteral("a.kan"),
                                  "* Kopf\r\n0000010240199           M17      3560000.5   5700000.5   98.5\r\n");
    dlg.cmbFormat->setCurrentIndex(9);
    // The change handler is called directly so the MKW page is set up for the new format.
    dlg.cmbFormatChange();
    dlg.SetDatei(mkw);
    // Kontrollieren uses the start column and prefix as set here, not saved values: prefix N
    // before M17 gives NM17.
    qobject_cast<QSpinBox*>(dlg.Control(QStringLiteral("SEdtMKWSchachtbezStart")))->setValue(24);
    qobject_cast<QLineEdit*>(dlg.Control(QStringLiteral("EdtMKWSchachtPraefix")))->setText(QStringLiteral("N"));
    Bild(dlg, "importdlg-mkw");
    qobject_cast<QPushButton*>(dlg.Control(QStringLiteral("BitBtnMKWSchachtbezKontrollieren")))->click();
    ASSERT_GE(messages.infos().size(), 1);
    EXPECT_TRUE(messages.infos().join('\n').startsWith(QStringLiteral("Schachtbezeichnung: NM17\naus der Zeile: ")))
        << messages.infos().join('\n').toStdString();
}

TEST_F(ImportUiTest, ImportLogOfASurveyFileWithFindings)
{
    const QString datei = dir.write(
        QStringLiteral("a.koo"),
        "1      3560000   5700000   101.2     D    S1           M      12\r\n"
        "2      3560001   5700000   101.2     X1   S1\r\n"
        "3      3560002   5700000   1o1.2     E1   S1\r\n");
    TFImportDlg dlg;
    dlg.Oeffnen(QStringLiteral("KOO"), datei);
    messages.expectQuestion(QStringLiteral("Wollen Sie nun die Datei"), true);
    dlg.BitBtnImport->click();
    const QStringList log = messages.logLines();
    EXPECT_TRUE(log.contains(QStringLiteral("Fehler:  Unbekannte Punktkennung: X1 KOO Zeile: 2")));
    EXPECT_TRUE(log.contains(QStringLiteral("3 Fehler: keine gültige Koordinate : 1o1.2")));
    EXPECT_EQ(log.last(), QStringLiteral("Formale Prüfung der KOO Datei beendet, Import abgebrochen."));
    // The collected log is replayed into the waiting window only to be shown and pictured.
    TFWarten fenster;
    fenster.resize(720, 360);
    for (const QString& zeile : log)
        fenster.Add(zeile);
    fenster.Finish();
    Bild(fenster, "importlog-koo");
}
