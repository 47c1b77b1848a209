#include "ShellFixture.h"

#include "shell/AnwenderVerwaltung.h"

#include <unistd.h>

namespace {

// The settings folder of a user, as the program writes it.
QString UserFolder(const TestDir& dir, const QString& project, const QString& user)
{
    return dir.path() + QStringLiteral("Projekte/") + project + QStringLiteral("/Anwender/") + user + QLatin1Char('/');
}

QByteArray Read(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

void Write(const QString& file, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// "quelle" in the example project has its options and its sort orders
// (in the spelling of the settings files), no window positions.
class ProfilTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        Write(UserFolder(dir, "Beispiel", "quelle") + "optionen.ini", "[A]\nx=1\n");
        Write(UserFolder(dir, "Beispiel", "quelle") + "sortieren.ini", "[S]\ny=2\n");
        for (const char* project : {"Zwei", "Drei"})
            QDir().mkpath(dir.path() + "Projekte/" + project);
    }

    ProfilKopie Kopie(const QStringList& targets, const QList<int>& groups) const
    {
        return {QStringLiteral("quelle"), QStringLiteral("Beispiel"), QStringLiteral("ziel"), targets, groups};
    }
};

constexpr int Options = 0, Fenster = 1, Sortierungen = 4;

} // namespace

TEST_F(ProfilTest, TheChosenFilesGoIntoTheTargetUsersFolderOfEveryTargetProject)
{
    // The target user's old window positions in one project are replaced.
    Write(UserFolder(dir, "Zwei", "ziel") + "FENSTER.INI", "alt");
    Write(UserFolder(dir, "Beispiel", "quelle") + "FENSTER.INI", "neu");
    ScriptedMessages messages;
    ASSERT_TRUE(CopyProfile(Kopie({"Beispiel", "Zwei", "Drei"}, {Options, Fenster, Sortierungen}), 2));
    for (const char* project : {"Beispiel", "Zwei", "Drei"}) {
        // The target keeps the spelling of the file that stood there before.
        EXPECT_EQ(Read(UserFolder(dir, project, "ziel") + "optionen.ini"), "[A]\nx=1\n") << project;
        EXPECT_EQ(Read(UserFolder(dir, project, "ziel") + "sortieren.ini"), "[S]\ny=2\n") << project;
        EXPECT_EQ(Read(UserFolder(dir, project, "ziel") + "FENSTER.INI"), "neu") << project;
    }
    EXPECT_EQ(messages.infos(), QStringList{"Die Anwenderprofile wurden übernommen."});
    EXPECT_TRUE(BuildLeftovers(dir.path()).isEmpty());
}

TEST_F(ProfilTest, AMissingSourceFileIsReportedOncePerTargetProjectAndTheOthersAreCopied)
{
    ScriptedMessages messages;
    ASSERT_TRUE(CopyProfile(Kopie({"Zwei", "Drei"}, {Options, Fenster}), 2));
    const QString missing = "Datei nicht gefunden: " + UserFolder(dir, "Beispiel", "quelle") + "FENSTER.INI";
    EXPECT_EQ(messages.infos(), (QStringList{missing, missing, "Die Anwenderprofile wurden übernommen."}));
    EXPECT_EQ(Read(UserFolder(dir, "Drei", "ziel") + "optionen.ini"), "[A]\nx=1\n");
    EXPECT_FALSE(QFileInfo::exists(UserFolder(dir, "Drei", "ziel") + "FENSTER.INI"));
}

TEST_F(ProfilTest, EveryFailingCheckIsShownInOrderAndNothingIsCopied)
{
    ScriptedMessages messages;
    EXPECT_FALSE(CopyProfile(ProfilKopie{}, 0));
    EXPECT_EQ(messages.infos(),
              (QStringList{"Bitte wählen Sie mindestens eine Profilgruppe an, die Sie übernehmen möchten.",
                           "Es gibt keine Anwender, deren Profil übernommen werden kann.",
                           "Bitte wählen Sie mindestens ein Zielprojekt an, welches die Profile aufnehmen soll.",
                           "Markieren Sie zuerst das Orginalprojekt, aus dem die Profile übernommen werden sollen.",
                           "Markieren Sie zuerst den Anwender, von dem die Profile übernommen werden sollen."}));
    messages.clear();
    ProfilKopie kopie = Kopie({"Zwei"}, {Options});
    kopie.sourceUser.clear();
    EXPECT_FALSE(CopyProfile(kopie, 2));
    EXPECT_EQ(messages.infos(),
              QStringList{"Markieren Sie zuerst den Anwender, von dem die Profile übernommen werden sollen."});
    EXPECT_FALSE(QFileInfo::exists(UserFolder(dir, "Zwei", "ziel")));
}

TEST_F(ProfilTest, ATargetThatCannotBeReplacedStopsTheCopyBeforeAnyFileIsWritten)
{
    // A folder stands where the options file of the last project belongs.
    QDir().mkpath(UserFolder(dir, "Drei", "ziel") + "OPTIONEN.INI");
    ScriptedMessages messages;
    EXPECT_FALSE(CopyProfile(Kopie({"Zwei", "Drei"}, {Options, Sortierungen}), 2));
    ASSERT_EQ(messages.infos().size(), 1);
    EXPECT_TRUE(messages.infos()[0].startsWith("Fehler: Die Anwenderprofile wurden nicht übernommen."));
    EXPECT_TRUE(messages.infos()[0].contains(UserFolder(dir, "Drei", "ziel") + "OPTIONEN.INI"));
    EXPECT_FALSE(QFileInfo::exists(UserFolder(dir, "Zwei", "ziel") + "optionen.ini"));
    EXPECT_FALSE(QFileInfo::exists(UserFolder(dir, "Drei", "ziel") + "sortieren.ini"));
}

TEST_F(ProfilTest, AWriteProtectedTargetFileIsRefused)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into write-protected files";
    const QString target = UserFolder(dir, "Zwei", "ziel") + "optionen.ini";
    Write(target, "alt");
    QFile::setPermissions(target, QFileDevice::ReadOwner);
    ScriptedMessages messages;
    EXPECT_FALSE(CopyProfile(Kopie({"Zwei"}, {Options}), 2));
    EXPECT_EQ(Read(target), "alt");
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
