#pragma once

#include "base/Messages.h"

#include <QPointer>

#include <functional>

class QLabel;
class QProgressBar;
class QWidget;
class TFBitteWarten;
class TFWarten;

// The message handler of the windowed program: message boxes, the status
// panel and progress bar of the main window, the wait window and the log
// window.
class QtMessages final : public MessageHandler {
public:
    // The main window's status widgets; any of them may be missing.
    struct StatusWidgets {
        QLabel* status = nullptr;
        QWidget* progressPanel = nullptr;
        QLabel* progressLabel = nullptr;
        QProgressBar* progress = nullptr;
        QWidget* mainWindow = nullptr;
    };

    QtMessages() = default;
    ~QtMessages() override;

    void setStatusWidgets(const StatusWidgets& widgets);

    // The program's message dialogs behind showInfo and askYesNo (they
    // belong to the window framework, which builds on this subsystem);
    // without them plain message boxes are shown.
    using InfoDialog = std::function<void(const QString& text)>;
    using QuestionDialog = std::function<bool(const QString& caption, const QString& text)>;
    void setDialogs(InfoDialog info, QuestionDialog question);

    void showInfo(const QString& text) override;
    // A message box "Warnung" with the warning sign.
    void showWarning(const QString& text) override;
    bool askYesNo(const QString& caption, const QString& text) override;
    TAntwort askYesNoCancel(const QString& caption, const QString& text) override;
    void showStatus(const QString& text, int level) override;

    void startProgress(const QString& label, int maximum, int step) override;
    void stepProgress() override;
    void setProgressLabel(const QString& text) override;
    void endProgress() override;

    void waitOpen(const QString& text) override;
    void waitText(const QString& text) override;
    void waitCaption(const QString& text) override;
    void waitAnimation(const QString& name) override;
    void waitClose() override;
    void showTimed(const QString& text, int milliseconds) override;

    void logOpen(const QString& caption) override;
    bool logIsOpen() const override;
    void logAdd(const QString& line) override;
    void logCaption(const QString& text) override;
    void logFinish() override;
    void logClose() override;

    TFBitteWarten* waitWindow() const;
    TFWarten* logWindow() const;

    // "letzte Meldungen": a second, modal log window "letzte
    // Systemmeldungen" in its final state with the lines of "LstSys.TXT",
    // or "keine letzten Meldungen vorhanden." without that file.
    void showLastMessages();

private:
    TFWarten* openLog() const;
    void restoreCursor();

    InfoDialog m_infoDialog;
    QuestionDialog m_questionDialog;
    QPointer<QLabel> m_status;
    QPointer<QWidget> m_progressPanel;
    QPointer<QLabel> m_progressLabel;
    QPointer<QProgressBar> m_progress;
    int m_progressStep = 1;

    QPointer<TFBitteWarten> m_wait;
    QString m_waitCaption = QStringLiteral("Bitte warten");

    QPointer<TFWarten> m_log;
    bool m_cursorOverridden = false;
    QPointer<QWidget> m_mainWindow;
    bool m_mainWasEnabled = true;
};
