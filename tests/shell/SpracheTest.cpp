#include "CliRunner.h"
#include "ShellFixture.h"

#include "db/SqlFunctions.h"
#include "shell/DMDBSprache.h"
#include "shell/Sprache.h"
#include "shell/SpracheAustausch.h"
#include "shell/SprachePo.h"

#include <QFile>

namespace {

// The language tables of the test installation, connected in English.
class SpracheTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        Sprache1().SetSprache(TSprachArt::Englisch);
        Sprache1().SetConnected(true);
        ASSERT_TRUE(Sprache1().Connected());
    }
    void TearDown() override
    {
        Sprache1().SetConnected(false);
        DMSprache().Close();
        qunsetenv("ROHRWELT3_HOME");
        ShellTest::TearDown();
    }

    static int Count(const QString& sql) { return GetAnzahl(ConnectionSprache, sql); }
    static QString Caption2(const QString& objName)
    {
        QString value;
        TQuery q(ConnectionSprache);
        q.SetSqlText(QStringLiteral("SELECT CAPTION_2 FROM SPR_OBJEKTE WHERE OBJNAME = ?"));
        q.SetParams({objName});
        q.Open();
        return q.IsEmpty() ? QStringLiteral("<keine Zeile>") : q.FieldByName(QStringLiteral("CAPTION_2")).AsString();
    }
    void WriteFile(const QString& name, const QString& text)
    {
        QFile f(dir.path() + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
};

} // namespace

TEST_F(SpracheTest, ShippedEnglishTextsAreReadAndUnknownTextsEnteredOnceInGerman)
{
    EXPECT_EQ(Sprache1().GetText(QStringLiteral("Warte auf Eingabe")), QStringLiteral("Waiting for input"));
    const int before = DMSprache().CountLanguageObjects();
    const int untranslated = DMSprache().CountUntranslatedObjects();
    // A text with a line break is entered once, keyed with backslash + "n",
    // and comes back with its line break.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Sprache1().GetText(QStringLiteral("Erste Zeile\r\nzweite 'Zeile'")),
                  QStringLiteral("Erste Zeile\nzweite 'Zeile'"));
    EXPECT_EQ(Sprache1().GetText(QStringLiteral("   ")), QStringLiteral("   "));
    EXPECT_EQ(DMSprache().CountLanguageObjects(), before + 1);
    EXPECT_EQ(DMSprache().CountUntranslatedObjects(), untranslated + 1);
    EXPECT_EQ(Caption2(QStringLiteral("Erste Zeile\\nzweite 'Zeile'")), QStringLiteral("Erste Zeile\\nzweite 'Zeile'"));
}

TEST_F(SpracheTest, AWindowMetForTheFirstTimeAddsItsRowsOnceForAllItsInstances)
{
    const auto objects = [] {
        std::vector<TSprachObjekt> list(3);
        list[0] = {QStringLiteral("LabTitel"), QStringLiteral("QLabel"), QStringLiteral("Größe"), QString()};
        list[1] = {QStringLiteral("cbAlle"), QStringLiteral("QCheckBox"), std::nullopt, QStringLiteral("alle zeigen")};
        list[2] = {QStringLiteral("EdtLeer"), QStringLiteral("QLineEdit"), std::nullopt, QString()}; // nothing to enter
        return list;
    };
    const int windows = Count(QStringLiteral("SELECT ID FROM SPR_FENSTER"));
    const int rows = DMSprache().CountLanguageObjects();
    for (const char* name : {"FProbe_Brow", "FProbe_Brow_2", "FProbe_Brow"}) {
        std::vector<TSprachObjekt> list = objects();
        EXPECT_TRUE(Sprache1().TranslateObjects(QString::fromLatin1(name), list));
        EXPECT_EQ(list[0].caption, QStringLiteral("Größe")); // not yet translated: German
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT ID FROM SPR_FENSTER WHERE NAME = 'FProbe_Brow'")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT ID FROM SPR_FENSTER")), windows + 1);
    EXPECT_EQ(DMSprache().CountLanguageObjects(), rows + 2);

    // A translator's English text reaches every instance; an emptied one empties.
    ExecSql(ConnectionSprache, QStringLiteral("UPDATE SPR_OBJEKTE SET CAPTION_2 = 'Size' WHERE OBJNAME = 'LabTitel'"));
    ExecSql(ConnectionSprache, QStringLiteral("UPDATE SPR_OBJEKTE SET HINT_2 = '' WHERE OBJNAME = 'cbAlle'"));
    Sprache1().SetConnected(true);
    std::vector<TSprachObjekt> list = objects();
    Sprache1().TranslateObjects(QStringLiteral("FProbe_Brow_3"), list);
    EXPECT_EQ(list[0].caption, QStringLiteral("Size"));
    EXPECT_EQ(list[1].hint, QString());
    EXPECT_FALSE(list[1].caption.has_value());
}

TEST_F(SpracheTest, PoFileRoundTripKeepsUmlautsLineBreaksAndQuotes)
{
    const QString text = QStringLiteral("Prüfe \"Größe\"\r\nund Maß\\Weg");
    Sprache1().GetText(text);
    std::vector<TSprachObjekt> list{{QStringLiteral("LabHinweis"), QStringLiteral("QLabel"),
                                     QStringLiteral("Zwei\nZeilen \"ä\""), QStringLiteral("Tipp: ö")}};
    Sprache1().TranslateObjects(QStringLiteral("FProbe"), list);
    DMSprache().Close();
    Sprache1().SetConnected(false);

    qputenv("ROHRWELT3_HOME", dir.path().toUtf8());
    const QString file = dir.path() + QStringLiteral("Sprache_en.po");
    ASSERT_EQ(RunTool({"language", "export", file}).status, 0);
    TPoDatei po = ReadPoFile(file);
    EXPECT_EQ(po.sprache, QStringLiteral("en"));
    int filled = 0;
    for (TPoEintrag& e : po.eintraege) {
        if (e.original == QStringLiteral("Prüfe \"Größe\"\nund Maß\\Weg")) {
            e.uebersetzung = QStringLiteral("Check \"size\"\nand measure\\way ü");
            ++filled;
        } else if (e.kontext == QStringLiteral("FProbe|LabHinweis")) {
            EXPECT_EQ(e.original, QStringLiteral("Zwei\nZeilen \"ä\""));
            e.uebersetzung = QStringLiteral("Two\nlines \"ä\"");
            ++filled;
        } else if (e.kontext == QStringLiteral("FProbe:Hint|LabHinweis")) {
            e.uebersetzung = QStringLiteral("Hint: ö");
            ++filled;
        }
    }
    ASSERT_EQ(filled, 3);
    WritePoFile(file, po);
    const CliRun imported = RunTool({"language", "import", file});
    ASSERT_EQ(imported.status, 0) << imported.err.toStdString();
    EXPECT_TRUE(imported.out.endsWith(QStringLiteral("neu\t0\nveraltet\t0\n"))) << imported.out.toStdString();

    // Exported again, the file holds the same texts; in the program the
    // translations come with their line breaks.
    ASSERT_EQ(RunTool({"language", "export", file}).status, 0);
    const TPoDatei again = ReadPoFile(file);
    int found = 0;
    for (const TPoEintrag& e : again.eintraege) {
        for (const TPoEintrag& before : po.eintraege) {
            if (e.kontext == before.kontext && !before.uebersetzung.isEmpty() && e.kontext.startsWith(QStringLiteral("FProbe"))) {
                EXPECT_EQ(e.uebersetzung, before.uebersetzung);
                ++found;
            }
        }
    }
    EXPECT_EQ(found, 2);
    Sprache1().SetConnected(true);
    EXPECT_EQ(Sprache1().GetText(text), QStringLiteral("Check \"size\"\nand measure\\way ü"));
    std::vector<TSprachObjekt> shown{{QStringLiteral("LabHinweis"), QStringLiteral("QLabel"),
                                      QStringLiteral("Zwei\nZeilen \"ä\""), QStringLiteral("Tipp: ö")}};
    Sprache1().TranslateObjects(QStringLiteral("FProbe"), shown);
    EXPECT_EQ(shown[0].caption, QStringLiteral("Two\nlines \"ä\""));
    EXPECT_EQ(shown[0].hint, QStringLiteral("Hint: ö"));
}

TEST_F(SpracheTest, PoFileWithASyntaxErrorIsRefusedWithItsLineAndChangesNothing)
{
    Sprache1().GetText(QStringLiteral("Probetext"));
    DMSprache().Close();
    Sprache1().SetConnected(false);
    qputenv("ROHRWELT3_HOME", dir.path().toUtf8());
    const QString good = QStringLiteral(
        "msgid \"\"\nmsgstr \"\"\n\"Language: en\\n\"\n\n"
        "msgctxt \"FESTTEXT|Probetext\"\nmsgid \"Probetext\"\nmsgstr \"Sample text\"\n\n");
    const struct {
        QString tail;
        int line;
        const char* reason;
    } cases[] = {
        {QStringLiteral("msgctxt \"FESTTEXT|x\"\nmsgid \"x\nmsgstr \"y\"\n"), 10, "Anführungszeichen"},
        {QStringLiteral("msgctxt \"FESTTEXT|x\"\nmsgid \"x\"\nmsgtext \"y\"\n"), 11, "unbekanntes Schlüsselwort msgtext"},
        {QStringLiteral("msgid \"a\\qb\"\nmsgstr \"\"\n"), 9, "unbekannte Zeichenfolge \\q"},
        {QStringLiteral("\"lose\"\n"), 9, "Text außerhalb eines Eintrags"},
        {QStringLiteral("msgstr \"y\"\n"), 9, "msgstr ohne msgid"},
        {QStringLiteral("msgid \"a\"\nmsgid_plural \"b\"\nmsgstr[0] \"\"\n"), 10, "Pluralformen"},
    };
    const int rows = [] {
        DMSprache().Open();
        const int n = DMSprache().CountLanguageObjects();
        DMSprache().Close();
        return n;
    }();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        WriteFile(QStringLiteral("fehler.po"), good + c.tail);
        const CliRun run = RunTool({"language", "import", dir.path() + QStringLiteral("fehler.po")});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.contains(QStringLiteral("Zeile %1: ").arg(c.line))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.reason))) << run.err.toStdString();
    }
    DMSprache().Open();
    EXPECT_EQ(DMSprache().CountLanguageObjects(), rows);
    EXPECT_EQ(Caption2(QStringLiteral("Probetext")), QStringLiteral("Probetext"));
}

TEST_F(SpracheTest, ImportTakesOnlyTranslationsOfTheCurrentGermanTextAndNoDrafts)
{
    Sprache1().GetText(QStringLiteral("Alt"));
    Sprache1().GetText(QStringLiteral("Entwurf"));
    TPoDatei po;
    po.sprache = QStringLiteral("en");
    po.eintraege = {
        {QStringLiteral("FESTTEXT|Alt"), QStringLiteral("Älter"), QStringLiteral("Older")},      // German changed meanwhile
        {QStringLiteral("FESTTEXT|Entwurf"), QStringLiteral("Entwurf"), QStringLiteral("Draft"), QString(), true},
        {QStringLiteral("FNeu|LabNeu"), QStringLiteral("Neu"), QStringLiteral("New"), QStringLiteral("QLabel")},
    };
    const TSprachImport result = ImportSprache(po, 2);
    EXPECT_EQ(result.uebernommen, 1);
    EXPECT_EQ(result.neu, 1);
    EXPECT_EQ(result.veraltet, 1);
    EXPECT_EQ(Caption2(QStringLiteral("Alt")), QStringLiteral("Alt"));
    EXPECT_EQ(Caption2(QStringLiteral("Entwurf")), QStringLiteral("Entwurf"));
    EXPECT_EQ(Caption2(QStringLiteral("LabNeu")), QStringLiteral("New"));
    EXPECT_EQ(Count(QStringLiteral("SELECT ID FROM SPR_OBJEKTE WHERE OBJNAME = 'LabNeu' AND UBERSETZT = 'JNJJJJJJJJ'")), 1);
}
