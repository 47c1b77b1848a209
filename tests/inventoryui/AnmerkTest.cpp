#include "ScriptedMessages.h"
#include "TestDirs.h"

#include "base/Directories.h"
#include "inventory/Anmerk.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFocusEvent>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

class AnmerkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = Dirs().UserDocumentsDir;
        Dirs().UserDocumentsDir = dir.path();
    }
    void TearDown() override { Dirs().UserDocumentsDir = m_saved; }
    static void Type(TFAnmerk& notes, const QString& text)
    {
        QTextCursor c = notes.RichEdit1->textCursor();
        c.movePosition(QTextCursor::End);
        c.insertText(text);
    }

    TestDir dir;
    ScriptedMessages messages;

private:
    QString m_saved;
};

} // namespace

TEST_F(AnmerkTest, NotesAreKeptPerCategoryAndSavedWhenTheTextLosesTheFocus)
{
    TFAnmerk notes;
    notes.show();
    EXPECT_EQ(notes.cmbAusrichtung->currentText(), QStringLiteral("rechtsbündig"));
    EXPECT_TRUE(notes.RichEdit1->toPlainText().isEmpty());
    EXPECT_EQ(notes.Datei(), dir.file(QStringLiteral("VERSIONNEU.RTF")));

    // Leaving the text area writes the note, also an empty first one.
    Type(notes, QStringLiteral("Neu in Version 3: Berichte"));
    QFocusEvent verlassen(QEvent::FocusOut);
    QCoreApplication::sendEvent(notes.RichEdit1, &verlassen);
    EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("VERSIONNEU.RTF"))));

    notes.KategorieWaehlen(4);
    EXPECT_EQ(notes.Datei(), dir.file(QStringLiteral("FEHLER.RTF")));
    EXPECT_TRUE(notes.RichEdit1->toPlainText().isEmpty());
    Type(notes, QStringLiteral("Fehler im Ausdruck\nzweite Zeile ä"));
    notes.KategorieWaehlen(0);
    EXPECT_EQ(notes.RichEdit1->toPlainText(), QStringLiteral("Neu in Version 3: Berichte"));
    notes.KategorieWaehlen(4);
    EXPECT_EQ(notes.RichEdit1->toPlainText(), QStringLiteral("Fehler im Ausdruck\nzweite Zeile ä"));
    EXPECT_TRUE(notes.Kategorie->button(4)->isChecked());

    notes.SaveDialog = [this](const QString& folder) {
        EXPECT_EQ(folder, dir.path());
        return dir.file(QStringLiteral("fehler.txt"));
    };
    notes.InDateiSchreiben();
    EXPECT_EQ(dir.read(QStringLiteral("fehler.txt")), QStringLiteral("Fehler im Ausdruck\r\nzweite Zeile ä\r\n").toUtf8());
    EXPECT_EQ(messages.infos(), QStringList{QStringLiteral("Datei erstellt: ") + dir.file(QStringLiteral("fehler.txt"))});

    notes.resize(720, 420);
    const QString folder = qEnvironmentVariable("ROHRWELT3_SCREENSHOTS");
    if (!folder.isEmpty())
        notes.grab().save(folder + QStringLiteral("/anmerk.png"));
}

TEST_F(AnmerkTest, AnUnreadableNoteShowsEmpty)
{
    dir.write(QStringLiteral("VERSIONNEU.RTF"), "{\\rtf1 {\\b kaputt");
    TFAnmerk notes;
    EXPECT_TRUE(notes.RichEdit1->toPlainText().isEmpty());
    EXPECT_TRUE(messages.infos().isEmpty());
}
