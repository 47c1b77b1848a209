#include "base/AppError.h"
#include "base/IniFile.h"
#include "QtPrinters.h"
#include "TestDirs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

const QByteArray kFenster = "; Fensterpositionen\r\n"
                            "[FHaupt_STD]\r\n"
                            "WINX = 12 \r\n"
                            "HauptfensterFont=Arial,10,-2147483640,1,0,0,0,\r\n"
                            "Filter=NAME = 'A=B'\r\n"
                            "; WINY=99\r\n"
                            "\r\n"
                            "[ Liste ]\r\n"
                            "WINX=7\r\n";

} // namespace

TEST(IniFile, NamesCompareWithoutCaseAndValuesAreTheTrimmedRestOfTheLine)
{
    TestDir dir;
    const QString file = dir.write(QStringLiteral("fenster.ini"), kFenster);
    EXPECT_EQ(ReadString(QStringLiteral("fhaupt_std"), QStringLiteral("HauptFensterFont"), file, QString()),
              QStringLiteral("Arial,10,-2147483640,1,0,0,0,"));
    EXPECT_EQ(ReadString(QStringLiteral("FHaupt_STD"), QStringLiteral("winx"), file, QString()), QStringLiteral("12"));
    EXPECT_EQ(ReadString(QStringLiteral("FHaupt_STD"), QStringLiteral("Filter"), file, QString()),
              QStringLiteral("NAME = 'A=B'"));
    EXPECT_EQ(ReadInteger(QStringLiteral("LISTE"), QStringLiteral("WINX"), file, 0), 7);
    // A comment is no key; each section holds only its own keys.
    EXPECT_EQ(ReadInteger(QStringLiteral("FHaupt_STD"), QStringLiteral("WINY"), file, -1), -1);
    EXPECT_EQ(ReadInteger(QStringLiteral("Liste"), QStringLiteral("HauptfensterFont"), file, -1), -1);
    // The file name itself is found without regard to case.
    EXPECT_EQ(ReadInteger(QStringLiteral("Liste"), QStringLiteral("WINX"), dir.file(QStringLiteral("FENSTER.INI")), 0), 7);
    // The sections in file order, trimmed as their lines are read.
    EXPECT_EQ(ReadSectionNames(file), (QStringList{QStringLiteral("FHaupt_STD"), QStringLiteral("Liste")}));
    EXPECT_TRUE(ReadSectionNames(dir.file(QStringLiteral("fehlt.ini"))).isEmpty());
}

TEST(IniFile, MissingFileSectionOrKeyGivesTheDefault)
{
    TestDir dir;
    const QString file = dir.write(QStringLiteral("a.ini"), kFenster);
    const QString missing = dir.file(QStringLiteral("nicht/da.ini"));
    EXPECT_EQ(ReadString(QStringLiteral("X"), QStringLiteral("Y"), missing, QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(ReadString(QStringLiteral("X"), QStringLiteral("WINX"), file, QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(ReadInteger(QStringLiteral("Liste"), QStringLiteral("WINY"), file, 5), 5);
    EXPECT_TRUE(ReadBool(QStringLiteral("Liste"), QStringLiteral("WINY"), missing, true));
}

TEST(IniFile, IntegersAreDecimalOrHexAndAnythingElseGivesTheDefault)
{
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"42", 42},          {"-7", -7},       {"0x1F", 31},    {"0XfF", 255},
        {"0xFFFFFFFF", -1},  {"0x80000008", -2147483640},      {"abc", 99},
        {"12abc", 99},       {"", 99},         {"0x", 99},      {"0x123456789", 99},
        {"0xG1", 99},        {"99999999999", 99},
    };
    TestDir dir;
    const QString file = dir.file(QStringLiteral("zahlen.ini"));
    for (const Case& c : cases) {
        WriteString(QStringLiteral("Z"), QStringLiteral("Wert"), file, QString::fromUtf8(c.text));
        EXPECT_EQ(ReadInteger(QStringLiteral("Z"), QStringLiteral("Wert"), file, 99), c.expected) << c.text;
    }
}

TEST(IniFile, BooleansAreWrittenOneOrZeroAndEveryOtherNumberReadsTrue)
{
    TestDir dir;
    const QString file = dir.file(QStringLiteral("b.ini"));
    WriteBool(QStringLiteral("S"), QStringLiteral("An"), file, true);
    WriteBool(QStringLiteral("S"), QStringLiteral("Aus"), file, false);
    EXPECT_EQ(ReadString(QStringLiteral("S"), QStringLiteral("An"), file, QString()), QStringLiteral("1"));
    EXPECT_EQ(ReadString(QStringLiteral("S"), QStringLiteral("Aus"), file, QString()), QStringLiteral("0"));

    struct Case {
        const char* text;
        bool expected; // read with default true
    };
    const Case cases[] = {{"1", true}, {"0", false}, {"5", true}, {"-1", true}, {"0x0", false}, {"ja", true}};
    for (const Case& c : cases) {
        WriteString(QStringLiteral("S"), QStringLiteral("X"), file, QString::fromUtf8(c.text));
        EXPECT_EQ(ReadBool(QStringLiteral("S"), QStringLiteral("X"), file, true), c.expected) << c.text;
    }
    WriteString(QStringLiteral("S"), QStringLiteral("X"), file, QStringLiteral("ja"));
    EXPECT_FALSE(ReadBool(QStringLiteral("S"), QStringLiteral("X"), file, false));
}

TEST(IniFile, WritingReplacesInPlaceAndKeepsEveryOtherLine)
{
    TestDir dir;
    const QString file = dir.write(QStringLiteral("fenster.ini"), kFenster);
    WriteInteger(QStringLiteral("fhaupt_std"), QStringLiteral("winx"), file, 300);          // existing key
    WriteInteger(QStringLiteral("FHaupt_STD"), QStringLiteral("WINY"), file, 40);           // new key
    WriteString(QStringLiteral("Neu"), QStringLiteral("Pfad"), file, QStringLiteral("/a")); // new section
    EXPECT_EQ(dir.read(QStringLiteral("fenster.ini")),
              QByteArray("; Fensterpositionen\r\n"
                         "[FHaupt_STD]\r\n"
                         "WINX=300\r\n"
                         "HauptfensterFont=Arial,10,-2147483640,1,0,0,0,\r\n"
                         "Filter=NAME = 'A=B'\r\n"
                         "; WINY=99\r\n"
                         "WINY=40\r\n"
                         "\r\n"
                         "[ Liste ]\r\n"
                         "WINX=7\r\n"
                         "\r\n"
                         "[Neu]\r\n"
                         "Pfad=/a\r\n"));
}

TEST(IniFile, WritingCreatesTheFileWithTheGivenSpellingOrUsesTheExistingOne)
{
    TestDir dir;
    WriteString(QStringLiteral("SYSTEM"), QStringLiteral("ERSTELLT"), dir.file(QStringLiteral("CADEinstellung.ini")),
                QStringLiteral("01.02.2003"));
    EXPECT_EQ(dir.read(QStringLiteral("CADEinstellung.ini")), QByteArray("[SYSTEM]\nERSTELLT=01.02.2003\n"));
    // Another spelling of the same name writes into the existing file.
    WriteString(QStringLiteral("system"), QStringLiteral("X"), dir.file(QStringLiteral("cadeinstellung.INI")),
                QStringLiteral("1"));
    EXPECT_EQ(dir.read(QStringLiteral("CADEinstellung.ini")), QByteArray("[SYSTEM]\nERSTELLT=01.02.2003\nX=1\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST(IniFile, WritingIntoAMissingFolderThrowsTheFileSystemError)
{
    TestDir dir;
    const QString file = dir.file(QStringLiteral("fehlt/optionen.ini"));
    try {
        WriteString(QStringLiteral("S"), QStringLiteral("K"), file, QStringLiteral("v"));
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("No such file or directory"))) << e.what();
    }
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST(IniFile, Windows1252FilesAreReadAndKeptWhenWritten)
{
    TestDir dir;
    const QString file = dir.write(QStringLiteral("letztepfade.ini"), "[Import]\r\nDatei=/daten/Stra\xDF" "e.txt\r\n");
    EXPECT_EQ(ReadString(QStringLiteral("Import"), QStringLiteral("Datei"), file, QString()),
              QStringLiteral("/daten/Straße.txt"));
    WriteString(QStringLiteral("Import"), QStringLiteral("Ordner"), file, QStringLiteral("/Müll"));
    EXPECT_EQ(ReadString(QStringLiteral("Import"), QStringLiteral("Datei"), file, QString()),
              QStringLiteral("/daten/Straße.txt"));
    EXPECT_EQ(ReadString(QStringLiteral("Import"), QStringLiteral("Ordner"), file, QString()), QStringLiteral("/Müll"));
}

TEST(IniFile, LongValuesAreReadWholeAndLineBreaksCannotSplitAValue)
{
    TestDir dir;
    const QString file = dir.file(QStringLiteral("selektieren.ini"));
    const QString longValue = QString(3000, QLatin1Char('x'));
    WriteString(QStringLiteral("Filter"), QStringLiteral("Lang"), file, longValue);
    EXPECT_EQ(ReadString(QStringLiteral("Filter"), QStringLiteral("Lang"), file, QString()), longValue);

    WriteString(QStringLiteral("Filter"), QStringLiteral("Zeilen"), file, QStringLiteral("A\r\n[Filter]\nLang=kaputt"));
    EXPECT_EQ(ReadString(QStringLiteral("Filter"), QStringLiteral("Lang"), file, QString()), longValue);
    EXPECT_EQ(ReadString(QStringLiteral("Filter"), QStringLiteral("Zeilen"), file, QString()),
              QStringLiteral("A [Filter] Lang=kaputt"));
}

TEST(IniFile, AnExistingFileThatCannotBeReadIsNeverReplacedByAWrite)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    TestDir dir;
    const QString file = dir.write(QStringLiteral("optionen.ini"), "[A]\nB=1\n");
    QFile::setPermissions(file, QFileDevice::WriteOwner);
    EXPECT_THROW(WriteString(QStringLiteral("A"), QStringLiteral("C"), file, QStringLiteral("2")), AppError);
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(dir.read(QStringLiteral("optionen.ini")), QByteArray("[A]\nB=1\n"));
}
