#include "base/Directories.h"
#include "base/IniFile.h"
#include "base/Optionen.h"
#include "base/SettingsFiles.h"
#include "QtPrinters.h"
#include "TestDirs.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// An installation in a temporary folder, with the start directories set.
class OptionenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ComputeStartDirectories(dir.path());
        BuildIniFileNames();
        ResetOptionsToDefaults();
    }
    void TearDown() override { ResetOptionsToDefaults(); }

    void ChooseProject(const QString& name)
    {
        ComputeProjectDirectories(name, QStringLiteral("gast"));
        BuildIniFileNames();
        LoadOptions(IniFiles().Optionen, IniFiles().System);
    }

    TestDir dir;
};

} // namespace

TEST_F(OptionenTest, IniFileNamesFollowProgramAndUserFolder)
{
    EXPECT_EQ(IniFiles().System, dir.file(QStringLiteral("system.ini")));
    EXPECT_EQ(IniFiles().Fenster, dir.file(QStringLiteral("Anwender/fenster.ini")));
    ComputeProjectDirectories(QStringLiteral("Demo"), QStringLiteral("gast"));
    BuildIniFileNames();
    const QString user = dir.file(QStringLiteral("Projekte/Demo/Anwender/gast/"));
    EXPECT_EQ(IniFiles().System, dir.file(QStringLiteral("system.ini")));
    EXPECT_EQ(IniFiles().CADEinstellung, user + QStringLiteral("CADEinstellung.ini"));
    EXPECT_EQ(IniFiles().LetztePfade, user + QStringLiteral("letztepfade.ini"));
}

TEST_F(OptionenTest, WithoutFilesTheDesignDefaultsAndFolderDefaultsApply)
{
    LoadOptions(IniFiles().Optionen, IniFiles().System);
    const TOptionen& o = Options();
    const QString modules = dir.file(QStringLiteral("Module/"));
    EXPECT_EQ(o.HintColor, 16776960);
    EXPECT_EQ(o.HauptfensterFont, QStringLiteral("Arial,10,-2147483640,1,0,0,0,"));
    EXPECT_EQ(o.IBServerPfad, QStringLiteral("unbekannt"));
    EXPECT_EQ(o.Langsschnitt.Pfad, modules + QStringLiteral("Laengs/Rohrwelt3_Laengs.exe"));
    EXPECT_EQ(o.PlanErzeugen.Pfad, modules + QStringLiteral("Zeichenwerk/Zeichenwerk.EXE"));
    EXPECT_EQ(o.PlanBasisPfad, modules + QStringLiteral("Zeichenwerk/"));
    EXPECT_EQ(o.Grafik.Pfad, QStringLiteral("/Programme/MegaWin.48/NTMEGA.EXE"));
    EXPECT_EQ(o.INIPfad, QStringLiteral("/Programme/MegaWin.48/MODULE/KANAL"));
    EXPECT_FALSE(o.Rekorder.NeuStarten);
    EXPECT_TRUE(o.Rekorder.ErsteKopie);
    EXPECT_EQ(o.LoginVorschlag, TLoginVorschlag::NameUntenVerwenden);
    EXPECT_EQ(o.DBUserName, QStringLiteral("gast"));
    // The photo folder is created when missing.
    EXPECT_EQ(o.FotoPfad, dir.file(QStringLiteral("Projekte/fotos")));
    EXPECT_TRUE(QFileInfo(o.FotoPfad).isDir());
}

TEST_F(OptionenTest, SavedOptionsLoadBackUnderTheirKeys)
{
    TOptionen& o = Options();
    o.cbListenmoduleSchliessen = true;
    o.HintAnzeigezeit = 4000;
    o.HintFont = QStringLiteral("Courier,9,255,0,1,0,1");
    o.Vermessung = TModulProgramm{QStringLiteral("/opt/husky"), QStringLiteral("Husky 2"), true, false};
    o.GrafikAnkopplung = 4;
    o.rBtnSD98ZoomKoordinate = false;
    o.rBtnSD98ZoomNicht = true;
    o.EdtSICAD98C60Pfad = QStringLiteral("/daten/c60");
    o.EPSGCode = 25832;
    o.VERSION = QStringLiteral("V 3.03a ");
    o.LoginVorschlag = TLoginVorschlag::LetzterAnwenderPW;
    o.DBUserPassword = QStringLiteral("geheim");
    QDir().mkpath(Dirs().UserDir);
    SaveOptions(IniFiles().Optionen, IniFiles().System);

    const QString optionen = IniFiles().Optionen;
    EXPECT_EQ(ReadString(QStringLiteral("OPTION_MODULE"), QStringLiteral("VermessungTitel"), optionen, QString()),
              QStringLiteral("Husky 2"));
    EXPECT_EQ(ReadString(QStringLiteral("OPTION_SD98"), QStringLiteral("rBtnSD98ZoomNicht"), optionen, QString()),
              QStringLiteral("1"));
    EXPECT_EQ(ReadInteger(QStringLiteral("OPTION_GIS"), QStringLiteral("EPSGCode"), optionen, 0), 25832);
    EXPECT_EQ(ReadString(QStringLiteral("Install"), QStringLiteral("VERSION"), optionen, QString()),
              QStringLiteral("V 3.03a"));
    EXPECT_TRUE(ReadBool(QStringLiteral("DBLOGIN"), QStringLiteral("DBLetzterAnwenderPW"), IniFiles().System, false));
    EXPECT_FALSE(ReadBool(QStringLiteral("DBLOGIN"), QStringLiteral("DBNameUntenVerwenden"), IniFiles().System, true));

    ResetOptionsToDefaults();
    LoadOptions(IniFiles().Optionen, IniFiles().System);
    const TOptionen& back = Options();
    EXPECT_TRUE(back.cbListenmoduleSchliessen);
    EXPECT_EQ(back.HintAnzeigezeit, 4000);
    EXPECT_EQ(back.HintFont, QStringLiteral("Courier,9,255,0,1,0,1"));
    EXPECT_EQ(back.Vermessung.Pfad, QStringLiteral("/opt/husky"));
    EXPECT_TRUE(back.Vermessung.NeuStarten);
    EXPECT_FALSE(back.Vermessung.ErsteKopie);
    EXPECT_EQ(back.GrafikAnkopplung, 4);
    EXPECT_FALSE(back.rBtnSD98ZoomKoordinate);
    EXPECT_TRUE(back.rBtnSD98ZoomNicht);
    EXPECT_EQ(back.EdtSICAD98C60Pfad, QStringLiteral("/daten/c60"));
    EXPECT_EQ(back.EPSGCode, 25832);
    EXPECT_EQ(back.LoginVorschlag, TLoginVorschlag::LetzterAnwenderPW);
    EXPECT_EQ(back.DBUserPassword, QStringLiteral("geheim"));
}

TEST_F(OptionenTest, AProjectWithoutSavedOptionsGetsDesignDefaultsNotThoseOfThePreviousProject)
{
    const QString userA = dir.file(QStringLiteral("Projekte/A/Anwender/gast/"));
    WriteInteger(QStringLiteral("OPTION_ALLGEMEIN"), QStringLiteral("Statuszeilenhohe"), dir.write(QStringLiteral("Projekte/A/Anwender/gast/optionen.ini"), ""), 40);
    WriteString(QStringLiteral("OPTION_FOTOS"), QStringLiteral("FotoPfad"), userA + QStringLiteral("optionen.ini"),
                dir.file(QStringLiteral("Bilder")));
    ChooseProject(QStringLiteral("A"));
    EXPECT_EQ(Options().Statuszeilenhohe, 40);
    EXPECT_EQ(Options().FotoPfad, dir.file(QStringLiteral("Bilder")));
    Options().cbModulAssistent = false; // changed, never saved

    ChooseProject(QStringLiteral("B"));
    EXPECT_EQ(Options().Statuszeilenhohe, 24);
    EXPECT_TRUE(Options().cbModulAssistent);
    EXPECT_EQ(Options().FotoPfad, dir.file(QStringLiteral("Projekte/B/fotos")));
    EXPECT_TRUE(QFileInfo(Options().FotoPfad).isDir());
}

TEST_F(OptionenTest, FollowUpsOfLoading)
{
    const QString optionen = IniFiles().Optionen;
    const QString system = IniFiles().System;
    QDir().mkpath(dir.file(QStringLiteral("Anwender")));
    // INIPfad follows the graphics program that is configured.
    WriteString(QStringLiteral("OPTION_MODULE"), QStringLiteral("GrafikPfad"), optionen, QStringLiteral("/opt/mega/ntmega.exe"));
    // Spin box ranges hold.
    WriteInteger(QStringLiteral("OPTION_IMPPRAEFIX"), QStringLiteral("IMPPRAEFIXSTELLEN"), optionen, 25);
    WriteInteger(QStringLiteral("OPTION_MEGACAD"), QStringLiteral("SEdtMegaReaktionszeit"), optionen, 0);
    // Two login switches set: the first in the login dialog's order wins.
    WriteBool(QStringLiteral("DBLOGIN"), QStringLiteral("DBkeine"), system, true);
    WriteBool(QStringLiteral("DBLOGIN"), QStringLiteral("DBLetzterAnwender"), system, true);
    LoadOptions(optionen, system);
    EXPECT_EQ(Options().INIPfad, QStringLiteral("/opt/mega/MODULE/KANAL"));
    EXPECT_EQ(Options().IMPPRAEFIXSTELLEN, 10);
    EXPECT_EQ(Options().SEdtMegaReaktionszeit, 1);
    EXPECT_EQ(Options().LoginVorschlag, TLoginVorschlag::LetzterAnwender);

    WriteString(QStringLiteral("OPTION_MEGACAD"), QStringLiteral("INIPfad"), optionen, QStringLiteral("/eigen"));
    LoadOptions(optionen, system);
    EXPECT_EQ(Options().INIPfad, QStringLiteral("/eigen"));
}
