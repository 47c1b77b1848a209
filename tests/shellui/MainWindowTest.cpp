/*
 * Exercises the main window through its menu actions, status-line labels and close() handling, and
 * reads back the state they share. That state is the ConnectionDB connection of
 * Database::instance(), the Login() record, Options() and the ini files read with ReadString. A
 * modal login dialog opens inside the project-open slot, so LoginWithDefaults arms a WhenShown
 * handler before the action is triggered. Opening a project also asks a question that starts with
 * "Nun werden die Pfadeinstellungen", so each test scripts a "no" answer before it opens one.
 */
#include "ShellFixture.h"
#include "UiHelpers.h"

#include "shell/HilfeFenster.h"
#include "shell/Login.h"
#include "base/Optionen.h"
#include "shell/haupt.h"

#include <QAction>
#include <QLabel>
#include <QTextBrowser>

namespace {

// Logs in as the pre-filled user and takes the project the list stands on.
void LoginWithDefaults()
{
    // The handler has to be registered before the action that opens the modal dialog, because it
    // can only act once the dialog is shown.
    WhenShown<TFLogin>([](TFLogin* dialog) {
        Click(dialog, "BitBtnAnmelden");
        Click(dialog, "BitBtnOK");
    });
}

QString PanelText(const TFHaupt& window, const char* panel) { return Find<QLabel>(&window, panel)->text(); }
bool Enabled(const TFHaupt& window, const char* action) { return Find<QAction>(&window, action)->isEnabled(); }

} // namespace

TEST_F(ShellTest, MainWindowOpensAndClosesAProjectFromTheMenu)
{
    ScriptedMessages messages;
    TFHaupt window;
    window.show();
    // With no project open, only the open action is enabled, and the title ends in a space with no
    // project name.
    EXPECT_TRUE(Enabled(window, "MnuProjektOeffnen"));
    EXPECT_FALSE(Enabled(window, "MnuProjektSchliessen"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tiefnetz V 3.03a "));

    messages.expectQuestion(QStringLiteral("Nun werden die Pfadeinstellungen"), false);
    LoginWithDefaults();
    // Triggering runs the slot synchronously, so the login, the scripted question and the
    // connection are all done by the next line.
    Find<QAction>(&window, "MnuProjektOeffnen")->trigger();
    EXPECT_TRUE(Database::instance().IsConnected(ConnectionDB));
    EXPECT_EQ(PanelText(window, "PanAnwender"), QStringLiteral("gast"));
    EXPECT_EQ(PanelText(window, "PanProjekt"), QStringLiteral("Beispiel"));
    EXPECT_FALSE(Enabled(window, "MnuProjektOeffnen"));
    EXPECT_TRUE(Enabled(window, "MnuProjektSchliessen"));
    // An open project adds an en dash and the project name to the title.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tiefnetz V 3.03a – Beispiel"));

    // Closing undoes every effect of the open: the connection, the project panel, the title and
    // which of the two actions is enabled.
    Find<QAction>(&window, "MnuProjektSchliessen")->trigger();
    EXPECT_FALSE(Database::instance().IsConnected(ConnectionDB));
    EXPECT_EQ(PanelText(window, "PanProjekt"), QString());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tiefnetz V 3.03a "));
    EXPECT_TRUE(Enabled(window, "MnuProjektOeffnen"));
    EXPECT_FALSE(Enabled(window, "MnuProjektSchliessen"));
}

TEST_F(ShellTest, MainWindowAsksBeforeEndingAsTheOptionAndTheOpenProjectSay)
{
    // option sets Options().cbHauptprogrammSchliessenFragen, answer is the scripted reply, asked
    // says whether exactly one question is expected, and ends is what close() must return.
    struct Case {
        bool option;
        bool projectOpen;
        bool answer;
        bool asked;
        bool ends;
    } cases[] = {
        {false, false, false, false, true}, // nothing to ask
        {true, false, false, true, false},  // no keeps the program running
        {true, false, true, true, true},
        {false, true, true, true, true}, // an open project database always asks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "option " << c.option << ", project " << c.projectOpen);
        // A new ScriptedMessages and a new window for each case keep questions and state from
        // leaking between rows.
        ScriptedMessages messages;
        TFHaupt window;
        window.show();
        if (c.projectOpen) {
            messages.expectQuestion(QStringLiteral("Nun werden die Pfadeinstellungen"), false);
            LoginWithDefaults();
            window.MnuProjektOeffnenClick();
            ASSERT_TRUE(Database::instance().IsConnected(ConnectionDB));
        }
        Options().cbHauptprogrammSchliessenFragen = c.option;
        if (c.asked)
            messages.expectQuestion(QStringLiteral("Wollen Sie das Programm Rohrwelt nun beenden?"), c.answer);
        // clear() runs after the answer is scripted, and the scripted answer still holds, so the
        // count at the next check sees only what close() asks.
        messages.clear();

        EXPECT_EQ(window.close(), c.ends);
        const QStringList questions = messages.texts(QStringLiteral("question"));
        EXPECT_EQ(questions.size(), c.asked ? 1 : 0);
        if (c.asked) {
            // The question begins with the notice about the still open project exactly when a
            // project was open.
            EXPECT_EQ(questions[0].startsWith(QStringLiteral("Das Projekt Beispiel ist noch geöffnet.\r\n")), c.projectOpen);
        }
        // Ending disconnects the database, clears projectOpen and leaves a non-empty window width
        // in the FHaupt_STD section of the window ini file.
        if (c.ends) {
            EXPECT_FALSE(Database::instance().IsConnected(ConnectionDB));
            EXPECT_FALSE(Login().projectOpen);
            EXPECT_FALSE(ReadString(QStringLiteral("FHaupt_STD"), QStringLiteral("WINWIDTH"), IniFiles().Fenster,
                                    QString())
                             .isEmpty());
        }
        // The last project is stored in the system ini file under the user's name as key, e.g.
        // LASTPRJ/gast = Beispiel.
        if (c.projectOpen) {
            EXPECT_EQ(ReadString(QStringLiteral("LASTPRJ"), QStringLiteral("gast"), IniFiles().System, QString()),
                      QStringLiteral("Beispiel"));
        }
        // Drops any connection a case left behind, including a row where close() returned false,
        // so the next row starts unconnected.
        Database::instance().DisconnectAll();
    }
}

TEST_F(ShellTest, MainWindowStartShowsTitleAndHelpThenOffersTheLogin)
{
    qputenv("ROHRWELT3_NOPAUSE", "1");
    ScriptedMessages messages;
    TFHaupt window;
    QWidget splash;
    splash.show();
    bool loginOffered = false;
    WhenShown<TFLogin>([&](TFLogin* dialog) {
        loginOffered = true;
        Click(dialog, "BitBtnAbbrechen");
    });
    // With "/?" as the argument, start-up is expected to hide the splash, show the window, open
    // help at index.html and offer the login. It must do all this without any info message.
    // Cancelling the login leaves no project.
    window.StartProgram({QStringLiteral("/?")}, &splash);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tiefnetz V 3.03a "));
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(splash.isVisible());
    EXPECT_TRUE(loginOffered);
    EXPECT_TRUE(messages.infos().isEmpty());
    ASSERT_NE(HelpWindow(), nullptr);
    EXPECT_TRUE(HelpWindow()->isVisible());
    EXPECT_EQ(HelpWindow()->browser()->source().fileName(), QStringLiteral("index.html"));
    EXPECT_FALSE(Login().projectOpen);
    EXPECT_EQ(Find<QLabel>(&window, "PanProjekt")->text(), QString());
}

TEST_F(ShellTest, MainWindowLoginCancelledAfterTheCheckLeavesNoUserInTheStatusLine)
{
    ScriptedMessages messages;
    TFHaupt window;
    window.show();
    // The check passes and the user then cancels, so nothing of the checked user may be kept.
    WhenShown<TFLogin>([](TFLogin* dialog) {
        Click(dialog, "BitBtnAnmelden");
        Click(dialog, "BitBtnAbbrechen");
    });
    window.MnuProjektOeffnenClick();
    EXPECT_EQ(PanelText(window, "PanAnwender"), QString());
    EXPECT_FALSE(Find<QLabel>(&window, "PanAnwender")->isVisible());
    EXPECT_TRUE(Login().userName.isEmpty());
    EXPECT_FALSE(Login().projectOpen);
}

TEST_F(ShellTest, MainWindowItemsOnTheProjectDatabaseNeedAnOpenProject)
{
    ScriptedMessages messages;
    // Development mode is set before the window is built and reset at the end, because Login() is
    // shared with later tests; MnuException is enabled even without a project.
    Login().developmentMode = true;
    TFHaupt window;
    window.show();
    const char* items[] = {"MnuDatenbanklistenInit", "MnuProjektLoeschen", "MnuResetDB", "MnuSQLSkript",
                           "MnuDatenNeuEinlesen"};
    for (const char* item : items)
        EXPECT_FALSE(Enabled(window, item)) << item;
    EXPECT_TRUE(Enabled(window, "MnuException"));
    messages.expectQuestion(QStringLiteral("Nun werden die Pfadeinstellungen"), false);
    LoginWithDefaults();
    window.MnuProjektOeffnenClick();
    for (const char* item : items)
        EXPECT_TRUE(Enabled(window, item)) << item;
    window.MnuProjektSchliessenClick();
    for (const char* item : items)
        EXPECT_FALSE(Enabled(window, item)) << item;
    Login().developmentMode = false;
}

TEST_F(ShellTest, MainWindowResetForTheUpdateShowsWhyItFailed)
{
    ScriptedMessages messages;
    TFHaupt window;
    messages.expectQuestion(QStringLiteral("Nun werden die Pfadeinstellungen"), false);
    LoginWithDefaults();
    window.MnuProjektOeffnenClick();
    // The database goes away behind the menu's back.
    Database::instance().Disconnect(ConnectionDB);
    // Clearing after the open means the single info message counted below comes from the reset
    // alone.
    messages.clear();
    Find<QAction>(&window, "MnuResetDB")->trigger();
    ASSERT_EQ(messages.infos().size(), 1);
    // The failure message names the SQL statement that could not run.
    EXPECT_TRUE(messages.infos()[0].contains(QStringLiteral("update system set struversion = -1")));
}

TEST_F(ShellTest, MainWindowWorksOnWithASettingsFileThatCannotBeWritten)
{
    // A folder in the place of the file: no user, root included, can write it.
    const struct {
        const char* what;
        QString file;
    } cases[] = {
        {"system.ini", Dirs().ProgramDir + QStringLiteral("system.ini")},
        {"the project's optionen.ini", Dirs().ProjectsRootDir + QStringLiteral("Beispiel/Anwender/gast/optionen.ini")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is removed first so that mkpath can put a directory in its place, which makes
        // every write to that path fail.
        QFile::remove(c.file);
        ASSERT_TRUE(QDir().mkpath(c.file));
        ScriptedMessages messages;
        TFHaupt window;
        window.show();
        messages.expectQuestion(QStringLiteral("Nun werden die Pfadeinstellungen"), false);
        LoginWithDefaults();
        window.MnuProjektOeffnenClick();
        EXPECT_TRUE(Database::instance().IsConnected(ConnectionDB));
        EXPECT_EQ(PanelText(window, "PanProjekt"), QStringLiteral("Beispiel"));

        window.MnuProjektSchliessenClick();
        EXPECT_FALSE(Database::instance().IsConnected(ConnectionDB));
        EXPECT_FALSE(Login().projectOpen);

        // The open and close of the project pass without any info message. The one message
        // expected comes when the program ends and shows the unwritable path on its own line.
        messages.expectQuestion(QStringLiteral("Wollen Sie das Programm Rohrwelt nun beenden?"), true);
        EXPECT_TRUE(window.close());
        // The joined messages are printed when the count is wrong, so a failure shows what was
        // reported.
        ASSERT_EQ(messages.infos().size(), 1) << messages.infos().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(messages.infos()[0].startsWith(QStringLiteral("Die Einstellungsdatei kann nicht geschrieben werden:\r\n") +
                                                   c.file + QStringLiteral("\r\n")))
            << messages.infos()[0].toStdString();
        // The directory is removed so the next case and later tests find the settings path free
        // again.
        QDir(c.file).removeRecursively();
    }
}
