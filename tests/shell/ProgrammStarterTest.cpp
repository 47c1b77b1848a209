#include "shell/ProgrammStarter.h"
#include "ScriptedMessages.h"
#include "TestDirs.h"
#include "base/Directories.h"
#include "base/Optionen.h"
#include "shell/ExterneProgramme.h"
#include "shell/PlanMenue.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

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
    EXPECT_TRUE(StartExternalProgram(program, dir.write(QStringLiteral("Bericht.TXT"), "Bericht"), QStringLiteral("Wartet"),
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

// The desktop as the test sets it up: the search path holds only the
// programs the test puts there, each of which notes how it was called.
class ExternalProgramsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(dir.path() + QStringLiteral("bin")));
        QDir().mkpath(dir.path() + QStringLiteral("bin"));
        m_options = Options();
        Dirs().UserDocumentsDir = dir.path();
    }
    void TearDown() override
    {
        EndStartedPrograms();
        Options() = m_options;
        qputenv("PATH", m_path);
    }
    // A program of the desktop that notes its name and arguments.
    void Install(const QString& name)
    {
        const QString file = dir.write(QStringLiteral("bin/") + name,
                                       QStringLiteral("#!/bin/sh\necho \"%1 $*\" >> \"%2\"\n")
                                           .arg(name, dir.file(QStringLiteral("gestartet.txt")))
                                           .toUtf8());
        QFile::setPermissions(file, QFile::permissions(file) | QFile::ExeOwner);
    }
    // The call noted by the program started last (it runs on its own).
    QString Started()
    {
        QElapsedTimer waited;
        waited.start();
        // The program may have made the file without its line yet.
        while (!dir.read(QStringLiteral("gestartet.txt")).endsWith('\n') && waited.elapsed() < 10000)
            QThread::msleep(20);
        return QString::fromUtf8(dir.read(QStringLiteral("gestartet.txt"))).trimmed();
    }

    TestDir dir;
    ScriptedMessages messages;

private:
    QByteArray m_path;
    TOptionen m_options;
};

TEST_F(ExternalProgramsTest, AMissingProgramIsReportedWithItsSettingInTheOptionsWindow)
{
    const QString logger = dir.file(QStringLiteral("Logger/Logger.EXE"));
    StartModulProgramm(TModulProgramm{logger, QStringLiteral("Messdatenlogger")}, QStringLiteral("Datenlogger"));
    Options().EditorPfad = QStringLiteral("Word"); // the Windows program of the defaults, without LibreOffice
    StartDocumentEditor();
    Options().Langsschnitt.Pfad = dir.file(QStringLiteral("Laengs/Rohrwelt3_Laengs.exe"));
    EXPECT_FALSE(StartLaengsschnitt());
    EXPECT_EQ(messages.infos(),
              (QStringList{QStringLiteral("Programm nicht gefunden:\r\n") + logger +
                               QStringLiteral("\r\nÄndern Sie die Einstellungen in Optionen|Zusatzmodule|Datenlogger|Programm."),
                           QStringLiteral("Programm nicht gefunden:\r\nWord\r\nÄndern Sie die Einstellungen in "
                                          "Optionen|Allgemein|Editoren|Editor."),
                           QStringLiteral("Programm nicht gefunden:\r\n") + Options().Langsschnitt.Pfad +
                               QStringLiteral("\r\nÄndern Sie die Einstellungen in Optionen|Zusatzmodule|Längsschnitt|Programm.")}));
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("gestartet.txt"))));
}

TEST_F(ExternalProgramsTest, TheLongitudinalSectionsSayWhenTheirSettingsFileCannotBeWritten)
{
    const QString program = dir.write(QStringLiteral("Laengs/Rohrwelt3_Laengs.exe"), "#!/bin/sh\n");
    QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
    const QString settings = dir.file(QStringLiteral("Laengs/rohrwelt3_laengs.ini"));
    QDir().mkpath(settings); // a folder in its place: no user can write it
    Options().Langsschnitt.Pfad = program;
    EXPECT_FALSE(StartLaengsschnitt());
    ASSERT_EQ(messages.infos().size(), 1);
    EXPECT_TRUE(messages.infos()[0].startsWith(
        QStringLiteral("Die Einstellungsdatei für die Längsschnitte kann nicht geschrieben werden:\r\n") + settings))
        << messages.infos()[0].toStdString();
    EXPECT_TRUE(messages.infos()[0].endsWith(QStringLiteral("Optionen|Zusatzmodule|Längsschnitt|Programm.")));
}

TEST_F(ExternalProgramsTest, DocumentsOpenWithTheDesktopsProgram)
{
    struct Case {
        const char* what;
        QStringList installed;
        const char* document; // in the user's documents
        const char* started;  // the program and the document it got
    } cases[] = {
        {"a text with the viewer \"Wordview\"", {"xdg-open"}, "ausgabe.txt", "xdg-open"},
        {"a word-processor file with LibreOffice", {"xdg-open", "libreoffice"}, "bericht.rtf", "libreoffice"},
        {"a spreadsheet with LibreOffice", {"xdg-open", "soffice"}, "liste.xls", "soffice"},
        {"a word-processor file without LibreOffice", {"xdg-open"}, "bericht.doc", "xdg-open"},
    };
    Options().ViewerPfad = QStringLiteral("Wordview");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(dir.file(QStringLiteral("bin"))).removeRecursively();
        QDir().mkpath(dir.file(QStringLiteral("bin")));
        QFile::remove(dir.file(QStringLiteral("gestartet.txt")));
        for (const QString& program : c.installed)
            Install(program);
        const QString document = dir.write(QString::fromLatin1(c.document), "Inhalt");
        OpenDocument(3, 0, document);
        EXPECT_EQ(Started(), QString::fromLatin1(c.started) + QLatin1Char(' ') + document);
    }
    EXPECT_TRUE(messages.infos().isEmpty());

    // The document editor "Word" without a document is LibreOffice.
    QFile::remove(dir.file(QStringLiteral("gestartet.txt")));
    Install(QStringLiteral("libreoffice"));
    Options().EditorPfad = QStringLiteral("Word");
    StartDocumentEditor();
    EXPECT_EQ(Started(), QStringLiteral("libreoffice"));

    // A document that is not there is said, and nothing starts.
    QFile::remove(dir.file(QStringLiteral("ausgabe.txt")));
    QFile::remove(dir.file(QStringLiteral("gestartet.txt")));
    StartDocumentViewer(true);
    EXPECT_EQ(messages.infos(),
              QStringList{QStringLiteral("Die Datei existiert nicht:\r\n") + dir.file(QStringLiteral("ausgabe.txt"))});
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("gestartet.txt"))));
}

TEST_F(ExternalProgramsTest, TheDrawingProgramIsThePlanDrawerOfTheInstallationAndGetsItsArguments)
{
    // The configured "Zeichenwerk.EXE", which does not exist here, is the
    // plan drawer in the program folder.
    const Directories saved = Dirs();
    Dirs().ProgramDir = dir.path();
    const QString drawer = dir.write(QStringLiteral("rohrwelt3-plan"),
                                     QStringLiteral("#!/bin/sh\necho \"rohrwelt3-plan $*\" >> \"%1\"\n")
                                         .arg(dir.file(QStringLiteral("gestartet.txt")))
                                         .toUtf8());
    QFile::setPermissions(drawer, QFile::permissions(drawer) | QFile::ExeOwner);
    const QString configured = dir.file(QStringLiteral("Module/Zeichenwerk/Zeichenwerk.EXE"));
    EXPECT_EQ(ResolveProgram(configured), drawer);
    EXPECT_EQ(ResolveProgram(dir.file(QStringLiteral("Module/Zeichenwerk/_SD/ZEICHENWERK.EXE"))), drawer);

    EXPECT_TRUE(StartExternalProgramWithArguments(configured, {QStringLiteral("/INI:/daten/Schema/Bestand.PE")},
                                                  QStringLiteral("Zeichenprogramm"), QString(), false, true));
    EXPECT_EQ(Started(), QStringLiteral("rohrwelt3-plan /INI:/daten/Schema/Bestand.PE"));
    EXPECT_TRUE(messages.infos().isEmpty());
    Dirs() = saved;
}

TEST_F(ExternalProgramsTest, AMenuPlanOpensInTheGraphicsProgramOrAsTheDrawnPlanOrIsSaidToBeMissing)
{
    const Directories saved = Dirs();
    Dirs().ProjectPlanDir = dir.path() + QStringLiteral("Plan/");
    QDir().mkpath(Dirs().ProjectPlanDir);
    Install(QStringLiteral("xdg-open"));

    // Neither the plan nor a drawing of it.
    PlanOeffnen(QStringLiteral("Schaden.prt"));
    EXPECT_EQ(messages.infos(), QStringList{QStringLiteral("Der Plan \r\n") +
                                            QDir::toNativeSeparators(Dirs().ProjectPlanDir + QStringLiteral("Schaden.prt")) +
                                            QStringLiteral("\r\nexistiert noch nicht. Bitte erzeugen Sie diesen Plan zuerst.")});
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("gestartet.txt"))));

    // Without the graphics program the drawn plan opens with the desktop's
    // program; the file name is found without regard to case.
    Options().Grafik.Pfad = dir.file(QStringLiteral("MegaWin/NTMEGA.EXE"));
    const QString pdf = dir.write(QStringLiteral("Plan/Bestand.pdf"), "%PDF");
    PlanOeffnen(QStringLiteral("bestand.prt"));
    EXPECT_EQ(Started(), QStringLiteral("xdg-open ") + pdf);

    // With the graphics program and the plan file, the plan opens there.
    QFile::remove(dir.file(QStringLiteral("gestartet.txt")));
    Install(QStringLiteral("ntmega"));
    Options().Grafik.Pfad = QStringLiteral("ntmega");
    const QString prt = dir.write(QStringLiteral("Plan/Bestand.prt"), "PRT");
    PlanOeffnen(QStringLiteral("bestand.prt"));
    EXPECT_EQ(Started(), QStringLiteral("ntmega ") + prt);
    // A drawn plan chosen as such opens with the desktop's program.
    QFile::remove(dir.file(QStringLiteral("gestartet.txt")));
    PlanOeffnen(QStringLiteral("Bestand.pdf"));
    EXPECT_EQ(Started(), QStringLiteral("xdg-open ") + pdf);
    EXPECT_EQ(messages.infos().size(), 1);
    Dirs() = saved;
}
