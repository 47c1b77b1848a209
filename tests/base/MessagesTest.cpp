#include "base/AppError.h"
#include "base/Messages.h"
#include "ScriptedMessages.h"

#include <gtest/gtest.h>

TEST(Messages, TranslateInGermanTurnsBackslashNIntoLineBreak)
{
    EXPECT_EQ(Translate(QStringLiteral("erste Zeile\\nzweite Zeile")), QStringLiteral("erste Zeile\nzweite Zeile"));
    EXPECT_EQ(Translate(QStringLiteral("ohne")), QStringLiteral("ohne"));
}

TEST(Messages, StatusLevelsOutsideZeroToThreeAreAnInternalError)
{
    ScriptedMessages messages;
    for (int level = 0; level <= 3; ++level)
        ShowStatus(QStringLiteral("Stufe"), level);
    EXPECT_EQ(messages.texts(QStringLiteral("status")).size(), 4);
    for (int level : {-1, 4}) {
        try {
            ShowStatus(QStringLiteral("x"), level);
            FAIL() << "no error for level " << level;
        } catch (const AppError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("interner Fehler 39"));
        }
    }
}

TEST(Messages, QuestionsAreAnsweredFromTheScriptAndEmptyCaptionBecomesFrage)
{
    ScriptedMessages messages;
    messages.expectQuestion(QStringLiteral("löschen"), true);
    messages.expectQuestion(QStringLiteral("Ende"), false);
    EXPECT_TRUE(AskYesNo(QStringLiteral("Wirklich löschen ?")));
    EXPECT_FALSE(AskYesNo(QStringLiteral("Titel"), QStringLiteral("Ende ?")));
    EXPECT_TRUE(messages.allQuestionsAsked());
    ASSERT_EQ(messages.entries().size(), 2u);
    EXPECT_EQ(messages.entries()[0].caption, QStringLiteral("Frage"));
    EXPECT_EQ(messages.entries()[1].caption, QStringLiteral("Titel"));
}

TEST(Messages, WithoutHandlerQuestionsAreAnsweredNo)
{
    InstallMessageHandler(nullptr);
    EXPECT_FALSE(AskYesNo(QStringLiteral("Frage ?")));
    EXPECT_FALSE(LogIsOpen());
}

TEST(Messages, TimedTextsGoToTheHandlerWithTheirTimeAndASecondForNone)
{
    ScriptedMessages messages;
    ShowTimed(QStringLiteral("Gespeichert\\nfertig"), 250);
    ShowTimed(QStringLiteral("Kopiert"));
    ShowTimed(QStringLiteral("Gelöscht"), -5);
    ASSERT_EQ(messages.entries().size(), 3u);
    const std::pair<const char*, int> expected[] = {{"Gespeichert\nfertig", 250}, {"Kopiert", 1000}, {"Gelöscht", 1000}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(messages.entries()[i].kind, QStringLiteral("timed"));
        EXPECT_EQ(messages.entries()[i].text, QString::fromUtf8(expected[i].first));
        EXPECT_EQ(messages.entries()[i].level, expected[i].second);
    }
}
