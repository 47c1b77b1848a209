#pragma once

#include "base/Messages.h"

#include <cstdio>

// The message handler of the command-line tool: information and the lines
// of an open log go to the output stream, status texts (and log lines while
// no log is open) only when verbose, to the error stream, and questions
// are answered by the policy the user chose on the command line (--yes), or
// refused.
class ConsoleMessageHandler final : public MessageHandler {
public:
    enum class Answers { Refuse, Yes };

    explicit ConsoleMessageHandler(Answers answers = Answers::Refuse, bool verbose = false,
                                   std::FILE* out = stdout, std::FILE* err = stderr);

    void showInfo(const QString& text) override;
    bool askYesNo(const QString& caption, const QString& text) override;
    void showStatus(const QString& text, int level) override;
    void startProgress(const QString& label, int maximum, int step) override;
    void stepProgress() override {}
    void setProgressLabel(const QString& text) override;
    void endProgress() override {}
    void waitOpen(const QString& text) override;
    void waitText(const QString& text) override;
    void waitCaption(const QString&) override {}
    void waitAnimation(const QString&) override {}
    void waitClose() override {}
    // Printed like information; the console does not wait.
    void showTimed(const QString& text, int milliseconds) override;
    void logOpen(const QString& caption) override;
    bool logIsOpen() const override { return m_logOpen; }
    void logAdd(const QString& line) override;
    void logCaption(const QString&) override {}
    void logFinish() override {}
    void logClose() override { m_logOpen = false; }

private:
    void print(std::FILE* stream, const QString& text) const;

    Answers m_answers;
    bool m_verbose;
    bool m_logOpen = false;
    std::FILE* m_out;
    std::FILE* m_err;
};
