#include "ShellFixture.h"

#include "shell/ProjektVerwaltung.h"

#include <unistd.h>

namespace {

struct Row {
    int id;
    QString sichtbar;
};

// The registry rows of that name, hidden ones too.
QList<Row> Rows(const QString& name)
{
    DMAnwender().Connect();
    TQuery q(ConnectionAnwender);
    q.SetSqlText(QStringLiteral("SELECT ID, SICHTBAR FROM PROJEKTE WHERE NAME = ? ORDER BY ID"));
    q.SetParams({QVariant(name)});
    q.Open();
    QList<Row> rows;
    for (; !q.Eof(); q.Next())
        rows.append({int(q.Fields(0).AsInteger()), q.Fields(1).AsString()});
    q.Close();
    DMAnwender().Disconnect();
    return rows;
}

const QString InvalidName = QStringLiteral("Fehler: kein gültiger Projektname oder Projekt existiert bereits.");
const QString HideQuestion = QStringLiteral("Nun wird das Projekt Beispiel wird ausgeblendet.");

} // namespace

TEST_F(ShellTest, RenamingMovesTheFolderAndThenTheRowWithItsId)
{
    ScriptedMessages messages;
    // An apostrophe and umlauts are a valid folder and row name.
    ASSERT_TRUE(RenameProject(QStringLiteral("Beispiel"), QStringLiteral("Hürth's Netz")));
    EXPECT_TRUE(messages.infos().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "Projekte/Beispiel"));
    EXPECT_TRUE(QFileInfo::exists(dir.path() + "Projekte/Hürth's Netz/Kanal.gdb"));
    EXPECT_TRUE(Rows("Beispiel").isEmpty());
    ASSERT_EQ(Rows("Hürth's Netz").size(), 1);
    EXPECT_EQ(Rows("Hürth's Netz")[0].id, 1);
}

TEST_F(ShellTest, AFailedRenameLeavesFolderAndRowAsTheyWere)
{
    QDir().mkpath(dir.path() + "Projekte/Vorhanden");
    QDir().mkpath(dir.path() + "Projekte/Anderes");
    SystemSql("INSERT INTO PROJEKTE (ID, NAME, SICHTBAR) VALUES (5, 'Versteckt', 'F')");
    const struct {
        QString newName, message;
    } cases[] = {
        {"Vorhanden", InvalidName},
        {"vorhanden", InvalidName}, // folder names compare without case
        {"beispiel", InvalidName},
        {"Versteckt", InvalidName}, // a hidden project keeps its name
        {"a/b", InvalidName + CrLf + "Der Projektname enthält das unzulässige Zeichen /."},
        {"Ein Name mit mehr als 25 Zeichen", InvalidName + CrLf + "Der Projektname ist länger als 25 Zeichen."},
        {"", InvalidName + CrLf + "Der Projektname ist leer."},
    };
    for (const auto& c : cases) {
        ScriptedMessages messages;
        EXPECT_FALSE(RenameProject("Beispiel", c.newName)) << c.newName.toStdString();
        EXPECT_EQ(messages.infos(), QStringList{c.message});
        EXPECT_TRUE(QFileInfo::exists(dir.path() + "Projekte/Beispiel/Kanal.gdb"));
        EXPECT_EQ(Rows("Beispiel").size(), 1);
    }
    // A project whose folder is gone cannot be renamed; its row stays.
    QDir(dir.path() + "Projekte/Anderes").removeRecursively();
    SystemSql("INSERT INTO PROJEKTE (ID, NAME, SICHTBAR) VALUES (6, 'Anderes', 'T')");
    ScriptedMessages messages;
    EXPECT_FALSE(RenameProject("Anderes", "Neu"));
    EXPECT_EQ(messages.infos(), QStringList{"Fehler: Projekt kann nicht umbenannt werden." + CrLf +
                                            "Verzeichnis nicht gefunden: " + dir.path() + "Projekte/Anderes/"});
    EXPECT_EQ(Rows("Anderes").size(), 1);
    EXPECT_TRUE(Rows("Neu").isEmpty());
}

TEST_F(ShellTest, AFolderTheSystemMayNotRenameLeavesTheRowUnchanged)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root renames in write-protected folders";
    const QString root = dir.path() + "Projekte";
    QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    ScriptedMessages messages;
    EXPECT_FALSE(RenameProject("Beispiel", "Neu"));
    QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(messages.infos(), QStringList{InvalidName});
    EXPECT_EQ(Rows("Beispiel").size(), 1);
}

TEST_F(ShellTest, AHiddenProjectComesBackWithItsOldRowAndAFolderWithoutRowIsRegistered)
{
    ScriptedMessages messages;
    messages.expectQuestion(HideQuestion, false);
    EXPECT_FALSE(HideProject("Beispiel"));
    EXPECT_EQ(Rows("Beispiel")[0].sichtbar, "T");
    EXPECT_TRUE(ProjectsToShow().isEmpty());

    messages.expectQuestion(HideQuestion, true);
    ASSERT_TRUE(HideProject("Beispiel"));
    EXPECT_EQ(Rows("Beispiel")[0].sichtbar, "F");
    EXPECT_TRUE(QFileInfo::exists(dir.path() + "Projekte/Beispiel/Kanal.gdb"));

    // A copied project without a row; a folder without a project database
    // and a hidden folder are never offered.
    QDir().mkpath(dir.path() + "Projekte/Kopie");
    QFile::copy(dir.path() + "Projekte/Beispiel/Kanal.gdb", dir.path() + "Projekte/Kopie/KANAL.GDB");
    QDir().mkpath(dir.path() + "Projekte/Leer");
    QDir().mkpath(dir.path() + "Projekte/.neu");
    QFile::copy(dir.path() + "Projekte/Beispiel/Kanal.gdb", dir.path() + "Projekte/.neu/Kanal.gdb");
    QStringList offered = ProjectsToShow();
    offered.sort();
    EXPECT_EQ(offered, (QStringList{"Beispiel", "Kopie"}));

    ASSERT_TRUE(ShowProject("Beispiel"));
    ASSERT_EQ(Rows("Beispiel").size(), 1);
    EXPECT_EQ(Rows("Beispiel")[0].id, 1);
    EXPECT_EQ(Rows("Beispiel")[0].sichtbar, "T");
    ASSERT_TRUE(ShowProject("Kopie"));
    ASSERT_EQ(Rows("Kopie").size(), 1);
    EXPECT_EQ(Rows("Kopie")[0].id, 2);
    EXPECT_EQ(Rows("Kopie")[0].sichtbar, "T");
    EXPECT_TRUE(ProjectsToShow().isEmpty());
    EXPECT_TRUE(messages.allQuestionsAsked());
}

TEST_F(ShellTest, TheNameOperationsCompareTrimmedWithoutCase)
{
    SystemSql("INSERT INTO PROJEKTE (ID, NAME, SICHTBAR) VALUES (2, 'Alt', 'F')");
    DMAnwender().Connect();
    EXPECT_TRUE(DMAnwender().IsVisibleProject(" beispiel "));
    EXPECT_FALSE(DMAnwender().IsVisibleProject("ALT"));
    EXPECT_TRUE(DMAnwender().ProjectRowExists("ALT "));
    EXPECT_FALSE(DMAnwender().ProjectRowExists("Neu"));
    EXPECT_FALSE(DMAnwender().SetProjectVisible("Neu", true));
    EXPECT_TRUE(DMAnwender().SetProjectVisible("alt", true));
    EXPECT_TRUE(DMAnwender().IsVisibleProject("Alt"));
    DMAnwender().Disconnect();
}

TEST_F(ShellTest, TheProjectManagementIsRefusedWhileAProjectIsOpen)
{
    ScriptedMessages messages;
    EXPECT_TRUE(ProjectManagementAllowed());
    Login().projectOpen = true;
    EXPECT_FALSE(ProjectManagementAllowed());
    Login().projectOpen = false;
    ShowNotAvailable();
    EXPECT_EQ(messages.infos(),
              (QStringList{"Die Projektverwaltung wird erst geöffnet, wenn das aktuelle Projekt geschlossen wird.",
                           "Diese Funktion ist in der aktuellen Version nicht verfügbar."}));
}
