#include "InspectionFixture.h"

#include "base/IniFile.h"
#include "inspection/ImportTVDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

namespace {

class ImportTVDlgTest : public InspectionTest {
protected:
    QString Text(TFImportTVDlg& dlg, const char* name)
    {
        return qobject_cast<QLineEdit*>(dlg.Control(QString::fromLatin1(name)))->text();
    }
    QStringList Zeilen(const QString& sql) { return RowValues(sql); }
};

} // namespace

TEST_F(ImportTVDlgTest, TheDialogPreviewsTheHeaderAndStagesTheFile)
{
    // The file of the command-line test: the dialog stages the same rows.
    const QString datei = dir.file(QStringLiteral("RING.H"));
    ASSERT_TRUE(QFile::copy(TestDataDir() + QStringLiteral("inspection/RING.H"), datei));
    TFImportTVDlg dlg;
    dlg.Oeffnen(QStringLiteral("ISYBAU96"), datei);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Import TV Berichte"));
    EXPECT_EQ(dlg.cmbFormat->count(), 8);
    EXPECT_EQ(dlg.cmbFormat->currentText(), QStringLiteral("ISYBau 96"));
    EXPECT_EQ(dlg.Seiten->currentWidget()->objectName(), QStringLiteral("TabISYBAU"));
    EXPECT_EQ(Text(dlg, "EdtTyp"), QStringLiteral("H"));
    EXPECT_EQ(Text(dlg, "EdtLiegenschaftsbezeichnung"), QStringLiteral("Kaserne"));
    EXPECT_EQ(Text(dlg, "EdtErstellungsdatum"), QStringLiteral("10.06.1998"));
    EXPECT_EQ(Text(dlg, "EdtBearbeitung"), QStringLiteral("Ing. Büro"));
    EXPECT_TRUE(dlg.LabRecordtypen->text().contains(QStringLiteral("K , ST, LK, V , H , S , Z , LH, SS, EY")));
    EXPECT_TRUE(dlg.BitBtnImport->isEnabled());
    qobject_cast<QCheckBox*>(dlg.Control(QStringLiteral("ISYBAUSTRASSEMITSCHLUSSEL")))->setChecked(true);
    dlg.show();
    Screenshot(&dlg, QStringLiteral("importtvdlg"));

    messages.expectQuestion(QStringLiteral("Wollen Sie nun den Bericht einlesen :\r\n") + datei, true);
    dlg.BitBtnImport->click();
    EXPECT_TRUE(messages.allQuestionsAsked());
    EXPECT_TRUE(messages.infos().contains(QStringLiteral("Der Bericht wurde nun in die Zwischenablage gelesen.")));
    EXPECT_EQ(Zeilen("SELECT SCHACHTBEZ, SCHACHTUNT, BEFRICHTUNG, STRSCHL, STRASSE, LANGEPLAN FROM ZWBEFAHRUNG WHERE "
                     "IDBERICHT = " + QString::number(dlg.NeuerBericht())),
              (QStringList{"S2|S1|G|7|Ringstraße|45.5"}));
    EXPECT_EQ(Zeilen("SELECT KURZEL, ENTF_SCHO, K1B5, A3, A21, BANDSTELLE, ANMERKUNG FROM ZWEREIGNIS WHERE IDBERICHT = " +
                     QString::number(dlg.NeuerBericht()) + " ORDER BY ID"),
              (QStringList{"BAB|0.5|0||0|0:00:10|", "BABA|1.5|2|A|3|0:03:15|Riss"}));
    // The staging windows are open and show the new report.
    EXPECT_TRUE(Modules().IsOpen(QStringLiteral("MnuZwischenablage")));
    EXPECT_EQ(DMBefahrung().ZWBerichtId(), dlg.NeuerBericht());

    // A second import of the same name is refused.
    messages.clear();
    messages.expectQuestion(QStringLiteral("Wollen Sie nun den Bericht einlesen"), true);
    dlg.BitBtnImport->click();
    EXPECT_EQ(messages.infos(),
              (QStringList{QStringLiteral("Ein Bericht mit diesem Namen befindet sich bereits in der Zwischenablage.")}));
    dlg.BitBtnEnde->click();
    EXPECT_EQ(ReadString(QStringLiteral("IMPORT_TV"), QStringLiteral("Datei_0"), IniFiles().LetztePfade, QString()), datei);
    EXPECT_EQ(ReadString(QStringLiteral("IMPORT_TV"), QStringLiteral("ISYBAUSTRASSEMITSCHLUSSEL"), IniFiles().LetztePfade,
                         QString()),
              QStringLiteral("1"));

    // The next dialog starts with the remembered file and options.
    TFImportTVDlg wieder;
    wieder.Oeffnen(QStringLiteral("isybau96"));
    EXPECT_EQ(wieder.Datei(), datei);
    EXPECT_TRUE(qobject_cast<QCheckBox*>(wieder.Control(QStringLiteral("ISYBAUSTRASSEMITSCHLUSSEL")))->isChecked());
}

TEST_F(ImportTVDlgTest, FormatsWithoutReaderAndFilesOfOtherKindsKeepTheImportOffAndSayWhy)
{
    const struct {
        const char* key;
        const char* item;
        const char* seite;
        const char* hinweis;
    } faelle[] = {
        {"ISYBAU96LH", "ISYBau 96 Leitungen", "TabISYBAU", "Die Datei beginnt mit keinem Recordtyp von ISYBAU 96."},
        {"IBAK", "IBAK", "TabIBAK", "Diese Funktion ist in der aktuellen Version nicht verfügbar."},
        {"PROKIS", "Prokis", "TabProkis", "Diese Funktion ist in der aktuellen Version nicht verfügbar."},
        {"DBFTYPS", "DBF Typ S", "TabDBF", "Das Format DBF Typ S kann in dieser Version noch nicht importiert werden."},
        {"HURTH", "Stadt Hürth", "TabHurth", "Das Format Stadt Hürth kann in dieser Version noch nicht importiert werden."},
    };
    const QString fremd = dir.write(QStringLiteral("fremd.txt"), "XX keine ISYBAU Datei\r\n");
    for (const auto& f : faelle) {
        TFImportTVDlg dlg;
        dlg.Oeffnen(QString::fromLatin1(f.key), fremd);
        EXPECT_EQ(dlg.cmbFormat->currentText(), QString::fromUtf8(f.item));
        EXPECT_EQ(dlg.Seiten->currentWidget()->objectName(), QString::fromLatin1(f.seite));
        EXPECT_FALSE(dlg.BitBtnImport->isEnabled()) << f.key;
        EXPECT_EQ(dlg.LabHinweis->text(), QString::fromUtf8(f.hinweis));
        if (QLatin1String(f.key) == QLatin1String("DBFTYPS")) {
            dlg.show();
            Screenshot(&dlg, QStringLiteral("importtvdlg-dbf"));
        }
    }
    TFImportTVDlg dlg;
    dlg.Oeffnen(QStringLiteral("XYZ"));
    EXPECT_EQ(messages.infos(), (QStringList{QStringLiteral("interner fehler 838")}));

    // The file dialog starts in the format's last folder and remembers it.
    TFImportTVDlg::DateiWaehlen() = [this](QWidget*, const QString& caption, const QString&, const QString& filter) {
        EXPECT_EQ(caption, QStringLiteral("Importdatei auswählen"));
        EXPECT_EQ(filter, QStringLiteral("Importdateien (*.LH);;alle Dateien (*)"));
        return dir.file(QStringLiteral("fremd.txt"));
    };
    dlg.cmbFormat->setCurrentIndex(1);
    dlg.cmbFormatChange();
    dlg.BitBtnDurchsuchen->click();
    EXPECT_EQ(dlg.Datei(), fremd);
    EXPECT_EQ(ReadString(QStringLiteral("IMPORT_TV"), QStringLiteral("Dir_1"), IniFiles().LetztePfade, QString()) +
                  QLatin1Char('/'),
              dir.path());
    TFImportTVDlg::DateiWaehlen() = {};
}

TEST_F(ImportTVDlgTest, TheMenuOffersTheFormatsAndSaysWhichAreNotAvailable)
{
    std::map<QString, std::function<void()>> handler;
    RegisterImportTVMenuItems([&handler](const QString& key, std::function<void()> h) { handler[key] = std::move(h); },
                              [] { return QString(); }, nullptr);
    for (const char* key : {"MnuImportISYBAUH", "MnuImportISYBAULH", "MnuImportIBAK", "MnuImportDBFTypS",
                            "MnuImportHurth", "MnuImportKEP", "MnuImportFeldwerk", "MnuImportProkis"})
        EXPECT_EQ(handler.count(QString::fromLatin1(key)), 1u) << key;
    handler[QStringLiteral("MnuImportKEP")]();
    EXPECT_EQ(messages.infos(), (QStringList{QStringLiteral("Diese Funktion ist in der aktuellen Version nicht verfügbar.")}));
}
