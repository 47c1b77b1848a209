/*
 * Checks QtMessages, which shows the program's questions, infos, warnings, log window, wait
 * window, status line and progress bar with Qt widgets. Message boxes are modal, so each one is
 * caught by a WhenShown handler as it appears, inspected and then answered. BoxSeen and AnswerBox
 * record the caption, text and button texts of the next QMessageBox and click the button with the
 * given text. The log and wait windows are reached through logWindow() and waitWindow() and driven
 * by their own buttons.
 */
#include "ShellFixture.h"
#include "UiHelpers.h"

#include "base/BitteWarten.h"
#include "base/QtMessages.h"
#include "base/warten.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>

namespace {

// The text, caption and button texts of the next message box, which is then
// answered with the button of the given text.
struct BoxSeen {
    QString caption, text;
    QStringList buttons;
};

// seen is captured by reference, so it must outlive the box. All button texts are recorded before
// any click closes the box, and each button whose text matches exactly, mnemonic ampersand
// included, is clicked.
void AnswerBox(BoxSeen& seen, const QString& button)
{
    WhenShown<QMessageBox>([&seen, button](QMessageBox* box) {
        seen.caption = box->windowTitle();
        seen.text = box->text();
        for (QAbstractButton* b : box->buttons())
            seen.buttons << b->text();
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == button)
                b->click();
        }
    });
}

} // namespace

TEST_F(ShellTest, QtMessagesAskAndInformWithTheProgramsButtons)
{
    QtMessages messages;
    for (const bool yes : {true, false}) {
        BoxSeen seen;
        AnswerBox(seen, yes ? QStringLiteral("&Ja") : QStringLiteral("&Nein"));
        EXPECT_EQ(messages.askYesNo(QStringLiteral("Frage"), QStringLiteral("Weiter?")), yes);
        EXPECT_EQ(seen.caption, QStringLiteral("Frage"));
        EXPECT_EQ(seen.buttons, (QStringList{QStringLiteral("&Ja"), QStringLiteral("&Nein")}));
    }
    BoxSeen seen;
    AnswerBox(seen, QStringLiteral("OK"));
    // The CR LF line break given to showInfo is reduced to a single LF in the box text.
    messages.showInfo(QStringLiteral("Zeile 1\r\nZeile 2"));
    EXPECT_EQ(seen.caption, QStringLiteral("Information"));
    EXPECT_EQ(seen.text, QStringLiteral("Zeile 1\nZeile 2"));
    EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("OK")});
}

TEST_F(ShellTest, QtMessagesWarnWithTheWarningSign)
{
    QtMessages messages;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString caption, text;
    WhenShown<QMessageBox>([&](QMessageBox* box) {
        icon = box->icon();
        caption = box->windowTitle();
        text = box->text();
        box->accept();
    });
    messages.showWarning(QStringLiteral("Feld „DN“: Kein gültiger Ganzzahlwert: 15o"));
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(caption, QStringLiteral("Warnung"));
    EXPECT_EQ(text, QStringLiteral("Feld „DN“: Kein gültiger Ganzzahlwert: 15o"));
}

TEST_F(ShellTest, QtMessagesLogWindowEndsWithItsEndButtonAndIsThenGone)
{
    QtMessages messages;
    // While the log is still being written, its only button reads "Abbruch" and stays disabled.
    messages.logOpen(QStringLiteral("bitte warten..."));
    ASSERT_TRUE(messages.logIsOpen());
    TFWarten* log = messages.logWindow();
    auto* button = Find<QPushButton>(log, "BitBtnAbbruch");
    EXPECT_EQ(log->windowTitle(), QStringLiteral("bitte warten..."));
    EXPECT_EQ(button->text(), QStringLiteral("Abbruch"));
    EXPECT_FALSE(button->isEnabled());

    messages.logAdd(QStringLiteral("Öffnen der Datenbank:"));
    messages.logCaption(QStringLiteral("Öffnen des Projektes abgebrochen."));
    // logFinish relabels the button "&Ende" and enables it; the added line and the new caption are
    // kept.
    messages.logFinish();
    EXPECT_EQ(Find<QPlainTextEdit>(log, "Memo")->toPlainText(), QStringLiteral("Öffnen der Datenbank:"));
    EXPECT_EQ(log->windowTitle(), QStringLiteral("Öffnen des Projektes abgebrochen."));
    EXPECT_EQ(button->text(), QStringLiteral("&Ende"));
    EXPECT_TRUE(button->isEnabled());

    button->click();
    EXPECT_FALSE(messages.logIsOpen());
    // A line for a log window that is not there reaches the user anyway.
    BoxSeen seen;
    AnswerBox(seen, QStringLiteral("OK"));
    messages.logAdd(QStringLiteral("verloren"));
    // After the window is gone, the line is shown in an info box instead, under a line of its own
    // that reports the internal error.
    EXPECT_EQ(seen.text, QStringLiteral("Interner Fehler #2112 in FWarten.Add\nverloren"));
}

TEST_F(ShellTest, QtMessagesLogWindowOpenedAboveAModalDialogTakesInputAndBothClose)
{
    QtMessages messages;
    QDialog dialog;
    bool logEnded = false;
    WhenShown<QDialog>([&](QDialog* shown) {
        messages.logOpen(QStringLiteral("bitte warten..."));
        messages.logAdd(QStringLiteral("Ende der Prüfung."));
        messages.logFinish();
        TFWarten* log = messages.logWindow();
        ASSERT_NE(log, nullptr);
        // It belongs to the dialog, so the dialog's modality does not block it.
        EXPECT_EQ(log->parentWidget(), shown);
        Find<QPushButton>(log, "BitBtnAbbruch")->click();
        logEnded = !messages.logIsOpen();
        shown->accept();
    });
    // exec() runs the dialog's modal loop, and the handler opens, finishes and closes the log
    // inside it.
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(logEnded);
}

TEST_F(ShellTest, QtMessagesWaitWindowKeepsItsCaptionAndGrowsForLongTexts)
{
    QtMessages messages;
    messages.waitOpen(QStringLiteral("Suche Datei ..."));
    TFBitteWarten* wait = messages.waitWindow();
    ASSERT_NE(wait, nullptr);
    // The caption stays "Bitte warten" whatever text waitOpen is given.
    EXPECT_EQ(wait->caption(), QStringLiteral("Bitte warten"));
    const int width = wait->width();
    const QString longText = QStringLiteral("Interpretiere Datei: ") + QString(120, QLatin1Char('x'));
    messages.waitText(longText);
    EXPECT_GT(wait->width(), width);
    // The window widens until the label is at least as wide as the font metrics say the long text
    // needs.
    EXPECT_GE(Find<QLabel>(wait, "LabText")->width(), wait->fontMetrics().horizontalAdvance(longText));
    // The special texts "#FINDFILE" and "#STOP" start and stop the animation.
    messages.waitAnimation(QStringLiteral("#FINDFILE"));
    EXPECT_TRUE(wait->animationRunning());
    messages.waitAnimation(QStringLiteral("#STOP"));
    EXPECT_FALSE(wait->animationRunning());

    messages.waitClose();
    EXPECT_EQ(messages.waitWindow(), nullptr);
    // A caption set while no wait window is open is kept and used by the next waitOpen, even one
    // with an empty text.
    messages.waitCaption(QStringLiteral("Übersetze"));
    messages.waitOpen(QString());
    EXPECT_EQ(messages.waitWindow()->caption(), QStringLiteral("Übersetze"));
    messages.waitClose();
}

TEST_F(ShellTest, QtMessagesStatusPanelTakesTheColourOfTheLevel)
{
    QLabel status;
    QWidget progressPanel;
    QProgressBar progress(&progressPanel);
    QtMessages messages;
    // The list holds the status label, the panel that holds the progress bar, a null third entry
    // and the bar itself.
    messages.setStatusWidgets({&status, &progressPanel, nullptr, &progress});
    // Levels 0 to 3 map to the palette's button colour, white, red and yellow, set as the label's
    // Window colour.
    const QColor colours[] = {QApplication::palette().color(QPalette::Button), Qt::white, Qt::red, Qt::yellow};
    for (int level = 0; level < 4; ++level) {
        messages.showStatus(QStringLiteral("Schließe Datenbank"), level);
        EXPECT_EQ(status.palette().color(QPalette::Window), colours[level]) << level;
    }
    EXPECT_EQ(status.text(), QStringLiteral("Schließe Datenbank"));

    progressPanel.show();
    // endProgress hides the panel even when no progress was started.
    messages.endProgress();
    EXPECT_FALSE(progressPanel.isVisible());
    messages.startProgress(QStringLiteral("Import"), 4, 3);
    EXPECT_TRUE(progressPanel.isVisible());
    messages.stepProgress();
    messages.stepProgress();
    // Two steps after startProgress("Import", 4, 3) leave the bar at its maximum of 4.
    EXPECT_EQ(progress.value(), 4); // never beyond the maximum
    messages.endProgress();
    EXPECT_FALSE(progressPanel.isVisible());
}

TEST_F(ShellTest, QtMessagesTimedTextIsShownInTheWaitWindowForItsTimeOnly)
{
    QtMessages messages;
    for (const bool waitWindowOpen : {false, true}) {
        SCOPED_TRACE(waitWindowOpen);
        if (waitWindowOpen)
            messages.waitOpen(QStringLiteral("Suche Datei ..."));
        QString shown;
        // The timer fires 20 ms into the 200 ms that showTimed lasts, so it only runs if showTimed
        // keeps processing events. It then reads the text while the wait window is shown.
        QTimer::singleShot(20, [&] {
            if (TFBitteWarten* wait = messages.waitWindow(); wait && wait->isVisible())
                shown = wait->text();
        });
        messages.showTimed(QStringLiteral("Daten gespeichert"), 200);
        EXPECT_EQ(shown, QStringLiteral("Daten gespeichert"));
        // An open wait window gets its own text back afterwards, and one that was not open before
        // is gone again.
        if (waitWindowOpen) {
            ASSERT_NE(messages.waitWindow(), nullptr);
            EXPECT_EQ(messages.waitWindow()->text(), QStringLiteral("Suche Datei ..."));
            messages.waitClose();
        } else {
            EXPECT_EQ(messages.waitWindow(), nullptr);
        }
    }
}
