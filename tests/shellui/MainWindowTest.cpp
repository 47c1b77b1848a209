#include "ShellFixture.h"
#include "UiHelpers.h"

#include "shell/Login.h"
#include "base/Optionen.h"
#include "shell/haupt.h"

#include <QAction>
#include <QLabel>

namespace {

// Logs in as the pre-filled user and takes the project the list stands on.
void LoginWithDefaults()
{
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
    EXPECT_TRUE(Enabled(window, "MnuProjektOeffnen"));
    EXPECT_FALSE(Enabled(window, "MnuProjektSchliessen"));

    messages.expectQuestion(QStringLiteral("Nun werden die Pfadeinstellungen"), false);
    LoginWithDefaults();
    Find<QAction>(&window, "MnuProjektOeffnen")->trigger();
    EXPECT_TRUE(Database::instance().IsConnected(ConnectionDB));
    EXPECT_EQ(PanelText(window, "PanAnwender"), QStringLiteral("gast"));
    EXPECT_EQ(PanelText(window, "PanProjekt"), QStringLiteral("Beispiel"));
    EXPECT_FALSE(Enabled(window, "MnuProjektOeffnen"));
    EXPECT_TRUE(Enabled(window, "MnuProjektSchliessen"));

    Find<QAction>(&window, "MnuProjektSchliessen")->trigger();
    EXPECT_FALSE(Database::instance().IsConnected(ConnectionDB));
    EXPECT_EQ(PanelText(window, "PanProjekt"), QString());
    EXPECT_TRUE(Enabled(window, "MnuProjektOeffnen"));
    EXPECT_FALSE(Enabled(window, "MnuProjektSchliessen"));
}

TEST_F(ShellTest, MainWindowAsksBeforeEndingAsTheOptionAndTheOpenProjectSay)
{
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
        messages.clear();

        EXPECT_EQ(window.close(), c.ends);
        const QStringList questions = messages.texts(QStringLiteral("question"));
        EXPECT_EQ(questions.size(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(questions[0].startsWith(QStringLiteral("Das Projekt Beispiel ist noch geöffnet.\r\n")), c.projectOpen);
        }
        if (c.ends) {
            EXPECT_FALSE(Database::instance().IsConnected(ConnectionDB));
            EXPECT_FALSE(Login().projectOpen);
            EXPECT_FALSE(ReadString(QStringLiteral("FHaupt_STD"), QStringLiteral("WINWIDTH"), IniFiles().Fenster,
                                    QString())
                             .isEmpty());
        }
        if (c.projectOpen) {
            EXPECT_EQ(ReadString(QStringLiteral("LASTPRJ"), QStringLiteral("gast"), IniFiles().System, QString()),
                      QStringLiteral("Beispiel"));
        }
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
    window.StartProgram({QStringLiteral("/?")}, &splash);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tiefnetz V 3.03a "));
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(splash.isVisible());
    EXPECT_TRUE(loginOffered);
    EXPECT_EQ(messages.infos(), QStringList{Dirs().HelpDir + QStringLiteral("TN0.hlp")});
    EXPECT_FALSE(Login().projectOpen);
    EXPECT_EQ(Find<QLabel>(&window, "PanProjekt")->text(), QString());
}
