#pragma once

#include "base/Messages.h"

#include "QtPrinters.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

// The message handler of the tests: records every text shown and answers
// each question from a queue the test states. A question that the test did
// not expect, or whose text does not contain the expected part, fails the
// test. Installs itself on construction and restores the silent default on
// destruction.
class ScriptedMessages final : public MessageHandler {
public:
    struct Entry {
        QString kind; // "info", "warning", "question", "status", "log", "wait", "progress", "timed"
        QString text;
        int level = 0; // the status level; the time of a "timed" text
        QString caption;
    };

    ScriptedMessages();
    ~ScriptedMessages() override;

    // The next question must contain textPart; it is answered with answer.
    void expectQuestion(const QString& textPart, bool answer);
    // For a question with cancel.
    void expectQuestion(const QString& textPart, TAntwort answer);

    const std::vector<Entry>& entries() const { return m_entries; }
    QStringList texts(const QString& kind) const;
    QStringList infos() const { return texts(QStringLiteral("info")); }
    QStringList warnings() const { return texts(QStringLiteral("warning")); }
    QStringList logLines() const { return texts(QStringLiteral("log")); }
    bool allQuestionsAsked() const { return m_expected.empty(); }
    void clear() { m_entries.clear(); }

    void showInfo(const QString& text) override;
    void showWarning(const QString& text) override;
    bool askYesNo(const QString& caption, const QString& text) override;
    TAntwort askYesNoCancel(const QString& caption, const QString& text) override;
    void showStatus(const QString& text, int level) override;
    void startProgress(const QString& label, int maximum, int step) override;
    void stepProgress() override { ++m_progressSteps; }
    void setProgressLabel(const QString& text) override;
    void endProgress() override {}
    void waitOpen(const QString& text) override;
    void waitText(const QString& text) override;
    void waitCaption(const QString&) override {}
    void waitAnimation(const QString&) override {}
    void waitClose() override {}
    void showTimed(const QString& text, int milliseconds) override;
    void logOpen(const QString& caption) override;
    bool logIsOpen() const override { return m_logOpen; }
    void logAdd(const QString& line) override;
    void logCaption(const QString&) override {}
    void logFinish() override {}
    void logClose() override { m_logOpen = false; }

    int progressSteps() const { return m_progressSteps; }

private:
    struct Expected {
        QString textPart;
        TAntwort answer;
    };
    void record(const QString& kind, const QString& text, int level = 0, const QString& caption = QString());

    std::vector<Entry> m_entries;
    std::deque<Expected> m_expected;
    bool m_logOpen = false;
    int m_progressSteps = 0;
};
