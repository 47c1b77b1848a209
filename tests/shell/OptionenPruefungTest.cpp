#include "TestDirs.h"

#include "base/Messages.h"
#include "base/Optionen.h"
#include "shell/OptionenPruefung.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

void Touch(const QString& file)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

} // namespace

TEST(OptionenPruefung, MegaCadCheckReportsEveryMissingItemTogether)
{
    TestDir dir;
    TOptionen o;
    o.Grafik.Pfad = dir.path() + QStringLiteral("MegaWin/NTMEGA.EXE");
    o.INIPfad = dir.path() + QStringLiteral("MegaWin/MODULE/KANAL");
    EXPECT_EQ(CheckMegaCadInstallation(o).count(QStringLiteral("Datei nicht gefunden: ")), 3);
    EXPECT_TRUE(CheckMegaCadInstallation(o).contains(QStringLiteral("Ankopplungspfad für MegaCAD nicht gefunden: ")));

    Touch(o.Grafik.Pfad);
    QDir().mkpath(o.INIPfad);
    const QString report = CheckMegaCadInstallation(o);
    EXPECT_EQ(report.count(QStringLiteral("Datei nicht gefunden: ")), 2);
    EXPECT_TRUE(report.contains(QStringLiteral("MODULE/KANAL/CIP/KANAL.CIP") + CrLf));
    EXPECT_TRUE(report.contains(QStringLiteral("MODULE/KANAL/CIP/MARK.CIP") + CrLf));
    EXPECT_TRUE(report.endsWith(CrLf + CrLf));

    Touch(dir.path() + QStringLiteral("MegaWin/MODULE/KANAL/CIP/kanal.cip")); // any letter case
    Touch(dir.path() + QStringLiteral("MegaWin/MODULE/KANAL/CIP/MARK.CIP"));
    EXPECT_EQ(CheckMegaCadInstallation(o), QString());
}

TEST(OptionenPruefung, SmallRules)
{
    TestDir dir;
    EXPECT_EQ(StandardPlanFiles(dir.path()), QStringList());
    Touch(dir.path() + QStringLiteral("b.prt"));
    Touch(dir.path() + QStringLiteral("A.PRT"));
    Touch(dir.path() + QStringLiteral("c.txt"));
    EXPECT_EQ(StandardPlanFiles(dir.path()), (QStringList{QStringLiteral("A.PRT"), QStringLiteral("b.prt")}));

    EXPECT_EQ(StatusFontHeight(24), 16);
    EXPECT_EQ(StatusFontHeight(25), 16);

    QString relative;
    EXPECT_TRUE(RelativeFolder(QStringLiteral("/mc/"), QStringLiteral("/mc/MODULE/KANAL/BEF_MAK"), relative));
    EXPECT_EQ(relative, QStringLiteral("MODULE/KANAL/BEF_MAK"));
    EXPECT_FALSE(RelativeFolder(QStringLiteral("/mc/"), QStringLiteral("/anderswo/BEF_MAK"), relative));

    EXPECT_EQ(DialogFilter(QStringLiteral("Programme (*.EXE)|*.EXE|alle Dateien (*.*)|*.*")),
              QStringLiteral("Programme (*.EXE);;alle Dateien (*.*)"));
    EXPECT_EQ(DialogFilter(QStringLiteral("MegaCAD (NTMega.EXE)|NTMega*.EXE")),
              QStringLiteral("MegaCAD (NTMega.EXE) (NTMega*.EXE)"));
}
