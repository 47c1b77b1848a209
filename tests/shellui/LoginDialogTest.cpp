/*
 * Drives the login dialog through its widgets, found by object name, while ScriptedMessages
 * answers any message it raises. Each test builds a TFLogin in one of two modes and presses the
 * check button. It then reads the shared Login() record to see what was confirmed. The
 * expectations assume that the pre-filled user passes the check with the pre-filled password, and
 * that the project list then stands on "Beispiel". The last test expects a dialog's geometry to
 * outlive the dialog and reach the next one built.
 */
#include "ShellFixture.h"
#include "UiHelpers.h"

#include "shell/Login.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

TEST_F(ShellTest, LoginDialogOffersTheProjectsAfterTheCheckAndOkChoosesOne)
{
    ScriptedMessages messages;
    TFLogin dialog(TLoginCheck::ChooseProject);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Anmeldung zur Datenbank"));
    EXPECT_EQ(Find<QLineEdit>(&dialog, "EdtName")->text(), QStringLiteral("gast"));
    auto* list = Find<QListWidget>(&dialog, "DBGProjekte");
    auto* ok = Find<QPushButton>(&dialog, "BitBtnOK");
    // Before any check, the project list is hidden and OK is disabled, so no project can be chosen
    // for an unchecked user.
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(ok->isEnabled());

    Click(&dialog, "BitBtnAnmelden");
    EXPECT_EQ(Find<QLabel>(&dialog, "LabAktion")->text(), QStringLiteral("Anwender erfolgreich geprüft."));
    ASSERT_TRUE(list->isVisible());
    // This is an ASSERT rather than an EXPECT, so the test stops before the next line dereferences
    // a missing current item.
    ASSERT_NE(list->currentItem(), nullptr);
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Beispiel"));
    EXPECT_TRUE(ok->isEnabled());

    // OK accepts the dialog and fills Login() from the list and the name field: projectOpen,
    // projectName and userName.
    ok->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(Login().projectOpen);
    EXPECT_EQ(Login().projectName, QStringLiteral("Beispiel"));
    EXPECT_EQ(Login().userName, QStringLiteral("gast"));
}

TEST_F(ShellTest, LoginDialogWithdrawsTheProjectsWhenALaterCheckFails)
{
    ScriptedMessages messages;
    TFLogin dialog(TLoginCheck::ChooseProject);
    dialog.show();
    auto* list = Find<QListWidget>(&dialog, "DBGProjekte");
    Click(&dialog, "BitBtnAnmelden");
    ASSERT_TRUE(list->isVisible());

    // A failed check after a passing one must take back what the first check offered: the list is
    // hidden again and OK is disabled.
    Find<QLineEdit>(&dialog, "EdtPasswort")->setText(QStringLiteral("falsch"));
    Click(&dialog, "BitBtnAnmelden");
    EXPECT_EQ(Find<QLabel>(&dialog, "LabAktion")->text(), QStringLiteral("Falscher Name oder Passwort."));
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(Find<QPushButton>(&dialog, "BitBtnOK")->isEnabled());
    // A double-click on the withdrawn list must not confirm anything.
    Q_EMIT list->itemDoubleClicked(nullptr);
    // The dialog is not accepted, and Login() shows no open project.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(Login().projectOpen);
}

TEST_F(ShellTest, LoginDialogCheckingTheUserOnlyConfirmsAtOnceWithoutAProject)
{
    ScriptedMessages messages;
    // In this mode the project group stays hidden, and a passing check accepts the dialog at once
    // with user id 1 and no project.
    TFLogin dialog(TLoginCheck::CheckUserOnly);
    dialog.show();
    EXPECT_FALSE(Find<QGroupBox>(&dialog, "GrpProjekte")->isVisible());
    Click(&dialog, "BitBtnAnmelden");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Login().userId, 1);
    EXPECT_FALSE(Login().projectOpen);
}

TEST_F(ShellTest, LoginDialogCancelledKeepsItsPositionForTheNextTime)
{
    ScriptedMessages messages;
    {
        // The inner scope destroys this dialog before the second one is built, so the geometry set
        // here has to outlive it.
        TFLogin dialog(TLoginCheck::ChooseProject);
        dialog.setGeometry(40, 50, 480, 400);
        Click(&dialog, "BitBtnAnmelden");
        Click(&dialog, "BitBtnAbbrechen");
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(Login().projectOpen);
    }
    TFLogin again(TLoginCheck::ChooseProject);
    // A fresh dialog comes up at the rectangle the cancelled one had.
    EXPECT_EQ(again.geometry(), QRect(40, 50, 480, 400));
}
