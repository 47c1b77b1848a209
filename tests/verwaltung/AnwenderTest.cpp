#include "ShellFixture.h"

#include "shell/AnwenderVerwaltung.h"

namespace {

std::optional<AnwenderRow> Named(const QString& name)
{
    DMAnwender().Connect();
    std::optional<AnwenderRow> found;
    for (const AnwenderRow& row : DMAnwender().Users()) {
        if (row.name == name)
            found = row;
    }
    DMAnwender().Disconnect();
    return found;
}

} // namespace

TEST_F(ShellTest, ANewUserIsStoredWithItsNameAsTypedAndTheUpperCasePasswordScrambled)
{
    ScriptedMessages messages;
    // An apostrophe and umlauts go into the table as they are.
    AnwenderRow row;
    row.name = QStringLiteral("O'Mährle");
    row.gruppe = 2;
    ASSERT_TRUE(SaveUser(row, QStringLiteral("geheim"), QStringLiteral("GEHEIM")));
    EXPECT_EQ(row.id, 2);
    const std::optional<AnwenderRow> stored = Named(QStringLiteral("O'Mährle"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->passwort, Scramble(QStringLiteral("GEHEIM")));
    EXPECT_EQ(stored->gruppe, 2);
    // The login finds the user with the password in any case.
    DMAnwender().Connect();
    EXPECT_TRUE(DMAnwender().FindUser(QStringLiteral("o'mährle"), QStringLiteral("geheim")));
    DMAnwender().Disconnect();

    // A change writes the same row.
    row.name = QStringLiteral("Mährle");
    ASSERT_TRUE(SaveUser(row, QStringLiteral("neu"), QStringLiteral("neu")));
    EXPECT_FALSE(Named(QStringLiteral("O'Mährle")));
    EXPECT_EQ(Named(QStringLiteral("Mährle"))->id, 2);
    EXPECT_TRUE(messages.infos().isEmpty());
}

TEST_F(ShellTest, AUserIsNotSavedWhenThePasswordsDifferOrNameOrPasswordDoNotFit)
{
    const struct {
        QString name, password, confirmation, message;
    } cases[] = {
        {"meier", "eins", "zwei",
         "Das Passwort stimmt nicht mit dem bestätigten Passwort überein. Bitte geben Sie beide neu ein."},
        {"einsehrlangername_mit_26zz", "", "", "Fehler: Der Name ist länger als 25 Zeichen."},
        {"", "", "", "Fehler: Bitte geben Sie einen Namen ein."},
        {"a/b", "", "", "Fehler: Der Name enthält das unzulässige Zeichen /."},
        {"meier", "x12345678901234567890123456", "x12345678901234567890123456",
         "Fehler: Das Passwort ist länger als 25 Zeichen."},
    };
    for (const auto& c : cases) {
        ScriptedMessages messages;
        AnwenderRow row;
        row.name = c.name;
        EXPECT_FALSE(SaveUser(row, c.password, c.confirmation)) << c.name.toStdString();
        EXPECT_EQ(messages.infos(), QStringList{c.message});
        EXPECT_EQ(row.id, -1);
    }
    DMAnwender().Connect();
    EXPECT_EQ(DMAnwender().Users().size(), 1);
    DMAnwender().Disconnect();
}

TEST_F(ShellTest, AUserIsDeletedOnlyAfterYes)
{
    AnwenderRow row;
    row.name = QStringLiteral("weg");
    ASSERT_TRUE(SaveUser(row, QString(), QString()));
    ScriptedMessages messages;
    messages.expectQuestion(QStringLiteral("Sind Sie sicher, den Anwender zu löschen ?"), false);
    EXPECT_FALSE(DeleteUserAsked(row.id));
    EXPECT_TRUE(Named(QStringLiteral("weg")));
    messages.expectQuestion(QStringLiteral("Sind Sie sicher, den Anwender zu löschen ?"), true);
    EXPECT_TRUE(DeleteUserAsked(row.id));
    EXPECT_FALSE(Named(QStringLiteral("weg")));
    EXPECT_TRUE(messages.allQuestionsAsked());
}
