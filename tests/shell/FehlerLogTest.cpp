#include "base/Directories.h"
#include "shell/FehlerLog.h"
#include "ScriptedMessages.h"
#include "TestDirs.h"

#include <gtest/gtest.h>

TEST(FehlerLog, LineHasRightAlignedDateAndTimeAndPaddedUserAndText)
{
    const QDateTime when(QDate(2024, 3, 5), QTime(8, 9, 10));
    const QString line = ErrorLogLine(when, QStringLiteral("Division durch Null"));
    EXPECT_EQ(line.left(33), QStringLiteral("05.03.2024   08:09:10 User       "));
    EXPECT_EQ(line.mid(33), QStringLiteral("Division durch Null") + QString(181, QLatin1Char(' ')) + QLatin1Char(' '));
    EXPECT_EQ(line.size(), 10 + 1 + 10 + 1 + 10 + 1 + 200 + 1);

    // A long text is kept whole; line breaks would split the entry.
    const QString longText(250, QLatin1Char('x'));
    EXPECT_EQ(ErrorLogLine(when, longText).mid(33), longText + QLatin1Char(' '));
    EXPECT_EQ(ErrorLogLine(when, QStringLiteral("a\r\nb\nc")).mid(33, 6), QStringLiteral("a b c "));
}

TEST(FehlerLog, AppendsBelowOneHeaderAndLightsTheIndicator)
{
    TestDir dir;
    ComputeStartDirectories(dir.path());
    ScriptedMessages messages;
    int lit = 0;
    SetErrorIndicatorHook([&lit] { ++lit; });
    LogUncaughtError(QStringLiteral("erster Fehler"));
    LogUncaughtError(QStringLiteral("zweiter Fehler"));
    SetErrorIndicatorHook(nullptr);

    const QStringList lines = QString::fromUtf8(dir.read(QStringLiteral("Fehler.txt"))).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4); // header, two entries, empty rest after the last line break
    EXPECT_EQ(lines[0], ErrorLogHeader);
    EXPECT_EQ(lines[1].mid(33).trimmed(), QStringLiteral("erster Fehler"));
    EXPECT_EQ(lines[2].mid(33).trimmed(), QStringLiteral("zweiter Fehler"));
    EXPECT_EQ(lit, 2);
    EXPECT_TRUE(messages.infos().isEmpty()); // never shown in a dialog
}

TEST(FehlerLog, AFailureWhileWritingIsShown)
{
    TestDir dir;
    ComputeStartDirectories(dir.path() + QStringLiteral("fehlt/"));
    ScriptedMessages messages;
    LogUncaughtError(QStringLiteral("Fehler"));
    ASSERT_EQ(messages.infos().size(), 1);
    EXPECT_TRUE(messages.infos()[0].startsWith(QStringLiteral("Fehler im Fehler: ")));
}
