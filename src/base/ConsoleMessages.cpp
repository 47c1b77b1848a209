#include "base/ConsoleMessages.h"

ConsoleMessageHandler::ConsoleMessageHandler(Answers answers, bool verbose, std::FILE* out, std::FILE* err)
    : m_answers(answers), m_verbose(verbose), m_out(out), m_err(err)
{
}

void ConsoleMessageHandler::print(std::FILE* stream, const QString& text) const
{
    QString line = text;
    line.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    std::fputs(line.toUtf8().constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

void ConsoleMessageHandler::showInfo(const QString& text) { print(m_out, text); }

bool ConsoleMessageHandler::askYesNo(const QString& caption, const QString& text)
{
    const bool yes = m_answers == Answers::Yes;
    print(m_err, caption + QStringLiteral(": ") + text + (yes ? QStringLiteral(" -> ja") : QStringLiteral(" -> nein (--yes fehlt)")));
    return yes;
}

void ConsoleMessageHandler::showStatus(const QString& text, int)
{
    if (m_verbose)
        print(m_err, text);
}

void ConsoleMessageHandler::startProgress(const QString& label, int, int)
{
    if (m_verbose)
        print(m_err, label);
}

void ConsoleMessageHandler::setProgressLabel(const QString& text)
{
    if (m_verbose)
        print(m_err, text);
}

void ConsoleMessageHandler::waitOpen(const QString& text)
{
    if (m_verbose && !text.isEmpty())
        print(m_err, text);
}

void ConsoleMessageHandler::waitText(const QString& text)
{
    if (m_verbose)
        print(m_err, text);
}

void ConsoleMessageHandler::showTimed(const QString& text, int) { print(m_out, text); }

void ConsoleMessageHandler::logOpen(const QString& caption)
{
    m_logOpen = true;
    if (m_verbose)
        print(m_err, caption);
}

// Lines written while no log is open are the progress of opening the
// project and its dictionary: they are no result of the command.
void ConsoleMessageHandler::logAdd(const QString& line)
{
    if (m_logOpen)
        print(m_out, line);
    else if (m_verbose)
        print(m_err, line);
}
