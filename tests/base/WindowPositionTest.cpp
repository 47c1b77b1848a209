#include "base/IniFile.h"
#include "base/WidgetSettings.h"
#include "base/WindowPosition.h"
#include "QtPrinters.h"
#include "TestDirs.h"

#include <QDate>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

const QString kSection = QStringLiteral("FLogin_STD");

WindowPlacement Placement(int x, int y, int w, int h, WindowPlacement::State state)
{
    WindowPlacement p;
    p.x = x;
    p.y = y;
    p.width = w;
    p.height = h;
    p.state = state;
    return p;
}

} // namespace

TEST(WindowPosition, SavingCreatesFolderAndFileAndRestoringGivesTheNormalGeometryBack)
{
    TestDir dir;
    const QString file = dir.file(QStringLiteral("Anwender/gast/fenster.ini"));
    SaveWindowPosition(file, Placement(10, 20, 640, 480, WindowPlacement::State::Normal), kSection);

    EXPECT_EQ(ReadString(QStringLiteral("SYSTEM"), QStringLiteral("ERSTELLT"), file, QString()),
              QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_TRUE(ReadBool(kSection, QStringLiteral("WINSTATE"), file, false));
    EXPECT_TRUE(ReadBool(kSection, QStringLiteral("Saved"), file, false));

    WindowPlacement restored = Placement(0, 0, 100, 100, WindowPlacement::State::Minimised);
    RestoreWindowPosition(file, restored, kSection);
    EXPECT_EQ(restored.x, 10);
    EXPECT_EQ(restored.y, 20);
    EXPECT_EQ(restored.width, 640);
    EXPECT_EQ(restored.height, 480);
    EXPECT_EQ(restored.state, WindowPlacement::State::Normal);
    EXPECT_FALSE(restored.centre);
}

TEST(WindowPosition, AWindowSavedMaximisedOrMinimisedComesBackMinimised)
{
    TestDir dir;
    const QString file = dir.file(QStringLiteral("fenster.ini"));
    for (const auto state : {WindowPlacement::State::Maximised, WindowPlacement::State::Minimised}) {
        SaveWindowPosition(file, Placement(5, 6, 300, 200, state), kSection);
        EXPECT_FALSE(ReadBool(kSection, QStringLiteral("WINSTATE"), file, true));
        WindowPlacement restored;
        RestoreWindowPosition(file, restored, kSection);
        EXPECT_EQ(restored.state, WindowPlacement::State::Minimised);
        EXPECT_EQ(restored.width, 300);
    }
}

TEST(WindowPosition, AWindowNeverSavedKeepsItsSizeOnScreenAndCentres)
{
    TestDir dir;
    const QString file = dir.file(QStringLiteral("fenster.ini"));
    // Values without Saved (a position written by hand, or left half-way)
    // are taken, but negative edges are raised to 0.
    WriteInteger(kSection, QStringLiteral("WINX"), file, -50);
    WindowPlacement p = Placement(30, -10, 400, 300, WindowPlacement::State::Normal);
    RestoreWindowPosition(file, p, kSection);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(p.width, 400);
    EXPECT_EQ(p.height, 300);
    EXPECT_TRUE(p.centre);
    EXPECT_EQ(p.state, WindowPlacement::State::Normal);
}

TEST(WindowPosition, SavingWhereNoFileCanBeCreatedWritesNothingAndShowsNothing)
{
    TestDir dir;
    dir.write(QStringLiteral("blockiert"), "eine Datei, kein Ordner");
    const QString file = dir.file(QStringLiteral("blockiert/fenster.ini"));
    EXPECT_NO_THROW(SaveWindowPosition(file, Placement(1, 2, 3, 4, WindowPlacement::State::Normal), kSection));
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST(WindowPositionWidget, RoundTripOfAWidgetRestoresGeometryAndMaximisedBecomesMinimised)
{
    TestDir dir;
    const QString file = dir.file(QStringLiteral("fenster.ini"));
    {
        QWidget window;
        window.setGeometry(40, 50, 320, 240);
        window.show();
        window.showMaximized();
        SaveWindowPosition(file, window, kSection);
    }
    EXPECT_FALSE(ReadBool(kSection, QStringLiteral("WINSTATE"), file, true));
    EXPECT_EQ(ReadInteger(kSection, QStringLiteral("WINWIDTH"), file, 0), 320);

    QWidget again;
    again.setGeometry(0, 0, 100, 100);
    RestoreWindowPosition(file, again, kSection);
    again.show();
    EXPECT_TRUE(again.windowState() & Qt::WindowMinimized);
    EXPECT_EQ(again.normalGeometry().size(), QSize(320, 240));
    again.showNormal();
    EXPECT_EQ(again.geometry(), QRect(40, 50, 320, 240));
}

TEST(WindowPositionWidget, AWidgetNeverSavedIsCentredOnItsScreen)
{
    TestDir dir;
    QWidget window;
    window.resize(200, 100);
    RestoreWindowPosition(dir.file(QStringLiteral("fenster.ini")), window, kSection);
    window.show();
    const QRect screen = window.screen()->availableGeometry();
    EXPECT_EQ(window.geometry().size(), QSize(200, 100));
    EXPECT_EQ(window.geometry().center(), screen.center());
    EXPECT_FALSE(window.windowState() & Qt::WindowMinimized);
}
