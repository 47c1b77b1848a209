#include "ScriptedMessages.h"

#include <gtest/gtest.h>

ScriptedMessages::ScriptedMessages() { InstallMessageHandler(this); }

ScriptedMessages::~ScriptedMessages()
{
    InstallMessageHandler(nullptr);
    for (const Expected& e : m_expected)
        ADD_FAILURE() << "expected question was not asked: " << e.textPart.toStdString();
}

void ScriptedMessages::expectQuestion(const QString& textPart, bool answer)
{
    m_expected.push_back({textPart, answer ? TAntwort::Ja : TAntwort::Nein});
}

void ScriptedMessages::expectQuestion(const QString& textPart, TAntwort answer)
{
    m_expected.push_back({textPart, answer});
}

QStringList ScriptedMessages::texts(const QString& kind) const
{
    QStringList result;
    for (const Entry& e : m_entries) {
        if (e.kind == kind)
            result << e.text;
    }
    return result;
}

void ScriptedMessages::record(const QString& kind, const QString& text, int level, const QString& caption)
{
    m_entries.push_back({kind, text, level, caption});
}

void ScriptedMessages::showInfo(const QString& text) { record(QStringLiteral("info"), text); }
void ScriptedMessages::showWarning(const QString& text) { record(QStringLiteral("warning"), text); }

bool ScriptedMessages::askYesNo(const QString& caption, const QString& text)
{
    const TAntwort answer = askYesNoCancel(caption, text);
    EXPECT_NE(answer, TAntwort::Abbrechen) << "a yes/no question cannot be cancelled: " << text.toStdString();
    return answer == TAntwort::Ja;
}

TAntwort ScriptedMessages::askYesNoCancel(const QString& caption, const QString& text)
{
    record(QStringLiteral("question"), text, 0, caption);
    if (m_expected.empty()) {
        ADD_FAILURE() << "unexpected question: " << caption.toStdString() << ": " << text.toStdString();
        return TAntwort::Nein;
    }
    const Expected e = m_expected.front();
    m_expected.pop_front();
    EXPECT_TRUE(text.contains(e.textPart)) << "question \"" << text.toStdString() << "\" does not contain \""
                                           << e.textPart.toStdString() << "\"";
    return e.answer;
}

void ScriptedMessages::showStatus(const QString& text, int level) { record(QStringLiteral("status"), text, level); }

void ScriptedMessages::startProgress(const QString& label, int maximum, int)
{
    m_progressSteps = 0;
    record(QStringLiteral("progress"), label, maximum);
}

void ScriptedMessages::setProgressLabel(const QString& text) { record(QStringLiteral("progress"), text); }
void ScriptedMessages::waitOpen(const QString& text) { record(QStringLiteral("wait"), text); }
void ScriptedMessages::waitText(const QString& text) { record(QStringLiteral("wait"), text); }

void ScriptedMessages::showTimed(const QString& text, int milliseconds)
{
    record(QStringLiteral("timed"), text, milliseconds);
}

void ScriptedMessages::logOpen(const QString& caption)
{
    m_logOpen = true;
    record(QStringLiteral("logcaption"), caption);
}

void ScriptedMessages::logAdd(const QString& line) { record(QStringLiteral("log"), line); }
