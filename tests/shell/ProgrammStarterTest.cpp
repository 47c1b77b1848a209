#include "shell/ProgrammStarter.h"
#include "ScriptedMessages.h"
#include "TestDirs.h"

#include <QFile>

#include <gtest/gtest.h>

TEST(ProgrammStarter, TitleBeginsExactlyAndEndsWithoutRegardToCase)
{
    struct Case {
        const char* title;
        const char* begin;
        const char* end;
        bool matches;
    } cases[] = {
        {"Editor - Fehler.txt", "Editor", "", true},
        {"Editor - Fehler.txt", "Editor", "fehler.TXT", true}, // end differs only in case
        {"Editor - Fehler.txt", "editor", "", false},          // the beginning is exact
        {"Editor - Fehler.txt", "Editor", "Liste.txt", false},
        {"Messdatenlogger", "Messdaten", "LOGGER", true},
        {"Husky", "Husky", "Husky", true},
        {"Hus", "Husky", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(TitleMatches(QString::fromUtf8(c.title), QString::fromUtf8(c.begin), QString::fromUtf8(c.end)),
                  c.matches);
    }
    EXPECT_EQ(StartedTitle(QStringLiteral("Editor"), QString(), QStringLiteral("/a/Fehler.txt")),
              QStringLiteral("Editor - Fehler.txt"));
    EXPECT_EQ(StartedTitle(QStringLiteral("Editor"), QStringLiteral("FEHLER.TXT"), QStringLiteral("/a/Fehler.txt")),
              QStringLiteral("Editor - Fehler.txt"));
}

TEST(ProgrammStarter, ErrorTexts)
{
    EXPECT_EQ(StartErrorText(3), QStringLiteral("Verzeichnis wurde nicht gefunden."));
    EXPECT_EQ(StartErrorText(1), QString());
    EXPECT_EQ(StartErrorText(1, true), QStringLiteral("Verknüpftes Programm wurde von NT nicht freigegeben."));
    EXPECT_EQ(StartErrorText(4), QString());
}

// A program that runs until the test ends it, started through the starter.
class StarterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = dir.write(QStringLiteral("wartet.sh"), "#!/bin/sh\nexec sleep 300\n");
        QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
        SetStarterWindow([this](const QList<RunningCopy>& copies) {
            shownWith << int(copies.size());
            return answer;
        });
        SetProgramActivator([this](const RunningCopy& copy) { reactivated << copy.title; });
    }
    void TearDown() override
    {
        EndStartedPrograms();
        SetStarterWindow(nullptr);
        SetProgramActivator(nullptr);
    }
    void Start(bool restart, bool firstCopy, const QString& end = QString())
    {
        EXPECT_TRUE(StartExternalProgram(program, QString(), QStringLiteral("Wartet"), end, restart, firstCopy));
    }
    int Copies() const { return int(RunningCopies(QStringLiteral("Wartet"), QString()).size()); }

    TestDir dir;
    QString program;
    ScriptedMessages messages;
    StarterChoice answer{StarterChoice::StartNew, 0};
    QList<int> shownWith;
    QStringList reactivated;
};

TEST_F(StarterTest, NoCopyStartsOneOneCopyIsReactivatedOrOfferedAsTheSwitchSays)
{
    for (const bool restart : {false, true}) { // the restart switch changes nothing
        SCOPED_TRACE(restart);
        EndStartedPrograms();
        shownWith.clear();
        reactivated.clear();

        Start(restart, true);
        EXPECT_EQ(Copies(), 1);
        EXPECT_TRUE(shownWith.isEmpty());
        EXPECT_EQ(messages.texts(QStringLiteral("status")).last(),
                  QStringLiteral("starte externes Programm: ") + program);

        Start(restart, true); // one copy, first copy on: reactivated, no starter
        EXPECT_EQ(reactivated, QStringList{QStringLiteral("Wartet")});
        EXPECT_TRUE(shownWith.isEmpty());
        EXPECT_EQ(Copies(), 1);

        Start(restart, false); // first copy off: the starter with one entry, which starts a new copy
        EXPECT_EQ(shownWith, QList<int>{1});
        EXPECT_EQ(Copies(), 2);

        answer = {StarterChoice::Reactivate, 1};
        Start(restart, true); // two copies: the starter even with first copy on
        EXPECT_EQ(shownWith, (QList<int>{1, 2}));
        EXPECT_EQ(reactivated.size(), 2);
        answer = {StarterChoice::Cancel, 0};
        Start(restart, false);
        EXPECT_EQ(Copies(), 2);
        answer = {StarterChoice::StartNew, 0};
    }
}

TEST_F(StarterTest, ATitleEndDifferingInCaseFindsTheRunningCopy)
{
    EXPECT_TRUE(StartExternalProgram(program, dir.file(QStringLiteral("Bericht.TXT")), QStringLiteral("Wartet"),
                                     QString(), false, true));
    EXPECT_EQ(RunningCopies(QStringLiteral("Wartet"), QStringLiteral("bericht.txt")).size(), 1);
    EXPECT_EQ(RunningCopies(QStringLiteral("Wartet"), QStringLiteral("andere.txt")).size(), 0);
    EXPECT_TRUE(StartExternalProgram(program, QString(), QStringLiteral("Wartet"), QStringLiteral("BERICHT.txt"),
                                     false, true));
    EXPECT_EQ(reactivated, QStringList{QStringLiteral("Wartet - Bericht.TXT")});
}

TEST_F(StarterTest, AMissingProgramIsReportedAndStartsNothing)
{
    const QString missing = dir.file(QStringLiteral("fehlt.exe"));
    EXPECT_TRUE(StartExternalProgram(missing, QString(), QStringLiteral("Fehlt"), QString(), false, true));
    EXPECT_EQ(messages.infos(), QStringList{QStringLiteral("Programm nicht gefunden:\r\n") + missing +
                                            QStringLiteral("\r\nÄndern Sie die Einstellungen in Optionen.")});
    const QString notExecutable = dir.write(QStringLiteral("text.txt"), "kein Programm");
    messages.clear();
    StartExternalProgram(notExecutable, QString(), QStringLiteral("Text"), QString(), false, true);
    ASSERT_EQ(messages.infos().size(), 1);
    EXPECT_TRUE(messages.infos()[0].startsWith(QStringLiteral("Fehler bei Programmstart: 11\r\nUngültige")));
    EXPECT_TRUE(RunningCopies(QString(), QString()).isEmpty());
}
