#include "ShellFixture.h"

#include "shell/LoginCheck.h"
#include "base/Optionen.h"

namespace {

QStringList Names(const QList<ProjektRow>& rows)
{
    QStringList names;
    for (const ProjektRow& r : rows)
        names << r.name;
    return names;
}

} // namespace

TEST(Scramble, IsItsOwnInverseAndKeepsTheLength)
{
    for (const QString& text : {QString(), QStringLiteral("geheim"), QStringLiteral("Ä ß 1=2 [x]")}) {
        EXPECT_EQ(Scramble(Scramble(text)), text);
        EXPECT_EQ(Scramble(text).size(), text.size());
        if (!text.isEmpty()) {
            EXPECT_NE(Scramble(text), text);
        }
        // Scrambled texts stay storable in a settings line.
        EXPECT_FALSE(Scramble(text).contains(QLatin1Char('\n')));
        EXPECT_FALSE(Scramble(text).contains(QLatin1Char('=')));
    }
}

TEST_F(ShellTest, UsersAreCheckedWithoutRegardToCaseAndTheFirstMatchingRowWins)
{
    SystemSql(QStringLiteral("INSERT INTO Anwender (ID, NAME, PASSWORT, GRUPPE) VALUES (2, 'Meier', '%1', 1)").arg(Scramble("alt")));
    SystemSql(QStringLiteral("INSERT INTO Anwender (ID, NAME, PASSWORT, GRUPPE) VALUES (3, 'meier', '%1', 2)").arg(Scramble("Neu")));
    ScriptedMessages messages;
    struct Case {
        QString name, password;
        int userId; // -1: refused
    } cases[] = {
        {"gast", "", 1}, {"GAST", "", 1}, {"gast", "x", -1}, {"MEIER", "ALT", 2},
        {"meier", "neu", 3}, {"Meier", "falsch", -1}, {"niemand", "", -1},
    };
    for (const Case& c : cases) {
        TLoginCheck check(TLoginCheck::CheckUserOnly);
        QStringList actions;
        check.onAction = [&](const QString& t) { actions << t; };
        EXPECT_EQ(check.CheckUser(c.name, c.password), c.userId >= 0) << c.name.toStdString();
        EXPECT_EQ(actions.last(), c.userId >= 0 ? QStringLiteral("Anwender erfolgreich geprüft.")
                                                : QStringLiteral("Falscher Name oder Passwort."));
        if (c.userId >= 0) {
            EXPECT_TRUE(check.Confirm(c.name, c.password));
            EXPECT_EQ(Login().userId, c.userId);
        } else {
            EXPECT_FALSE(check.Confirm(c.name, c.password));
        }
    }
    EXPECT_TRUE(messages.infos().isEmpty());
}

TEST_F(ShellTest, AMissingSystemDatabaseIsReportedAndRefused)
{
    ScriptedMessages messages;
    QFile::remove(TDMAnwender::SystemDatabaseFile());
    TLoginCheck check(TLoginCheck::ChooseProject);
    EXPECT_FALSE(check.CheckUser(QStringLiteral("gast"), QString()));
    ASSERT_EQ(messages.infos().size(), 1);
    EXPECT_TRUE(messages.infos()[0].startsWith(QStringLiteral("Fehler: Keine Verbindung zur Systemdatenbank : ") +
                                               Dirs().SystemDir + QStringLiteral("kanal_sys.gdb\r\n")));
}

TEST_F(ShellTest, ProjectListStandsOnTheLastProjectOfTheUser)
{
    SystemSql(QStringLiteral("INSERT INTO PROJEKTE (ID, NAME, SICHTBAR) VALUES (2, 'Alt', 'F')"));
    SystemSql(QStringLiteral("INSERT INTO PROJEKTE (ID, NAME, SICHTBAR) VALUES (3, 'Mitte', 'T')"));
    SystemSql(QStringLiteral("INSERT INTO PROJEKTE (ID, NAME, SICHTBAR) VALUES (4, 'Anfang', 'T')"));
    const QString system = IniFiles().System;
    struct Case {
        QString lastProject; // empty: no entry
        QString current;
    } cases[] = {
        {"", "Anfang"},      // no entry: the first row
        {"Mitte", "Mitte"},  // the named project
        {"mitte", "Mitte"},  // exact comparison: no match, the scan ends on the last row
        {"Alt", "Mitte"},    // hidden: the last visible row
    };
    for (const Case& c : cases) {
        WriteString(QStringLiteral("LASTPRJ"), QStringLiteral("gast"), system, c.lastProject);
        TLoginCheck check(TLoginCheck::ChooseProject);
        ASSERT_TRUE(check.CheckUser(QStringLiteral("gast"), QString()));
        EXPECT_EQ(Names(check.projects()), (QStringList{"Anfang", "Beispiel", "Mitte"}));
        EXPECT_EQ(check.projects().value(check.currentProject()).name, c.current) << c.lastProject.toStdString();
    }
    TLoginCheck storageOrder(TLoginCheck::ChooseProject);
    storageOrder.projectsByName = false;
    ASSERT_TRUE(storageOrder.CheckUser(QStringLiteral("gast"), QString()));
    EXPECT_EQ(Names(storageOrder.projects()), (QStringList{"Beispiel", "Mitte", "Anfang"}));
}

TEST_F(ShellTest, ThePrefillFollowsTheLoginChoice)
{
    const QString system = IniFiles().System;
    WriteString(QStringLiteral("DBLOGIN"), QStringLiteral("USERNAME"), system, QStringLiteral("Meier"));
    WriteString(QStringLiteral("DBLOGIN"), QStringLiteral("USERPWS"), system, Scramble(QStringLiteral("geheim")));
    Options().DBUserName = QStringLiteral("gast");
    Options().DBUserPassword = QStringLiteral("pw");
    struct Case {
        TLoginVorschlag choice;
        QString name, password;
    } cases[] = {
        {TLoginVorschlag::LetzterAnwender, "Meier", ""},
        {TLoginVorschlag::LetzterAnwenderPW, "Meier", "geheim"},
        {TLoginVorschlag::Keine, "", ""},
        {TLoginVorschlag::NameUntenVerwenden, "gast", "pw"},
    };
    for (const Case& c : cases) {
        Options().LoginVorschlag = c.choice;
        QString name = QStringLiteral("x"), password = QStringLiteral("y");
        TLoginCheck(TLoginCheck::ChooseProject).Prefill(name, password);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(password, c.password);
    }
}

TEST_F(ShellTest, ConfirmingAProjectSetsStateDirectoriesAndRemembersTheLogin)
{
    TLoginCheck check(TLoginCheck::ChooseProject);
    ASSERT_TRUE(check.CheckUser(QStringLiteral("GAST"), QString()));
    ASSERT_TRUE(check.Confirm(QStringLiteral("GAST"), QStringLiteral("")));
    EXPECT_TRUE(Login().projectOpen);
    EXPECT_EQ(Login().projectName, QStringLiteral("Beispiel"));
    EXPECT_EQ(Login().userName, QStringLiteral("gast"));
    EXPECT_EQ(Dirs().UserDir, dir.path() + QStringLiteral("Projekte/Beispiel/Anwender/gast/"));
    const QString system = IniFiles().System;
    EXPECT_EQ(ReadString(QStringLiteral("DBLOGIN"), QStringLiteral("USERNAME"), system, {}), QStringLiteral("GAST"));
    check.Cancel();
    EXPECT_FALSE(Login().projectOpen);
}
