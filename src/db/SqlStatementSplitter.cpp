#include "db/SqlStatementSplitter.h"

namespace {

bool IsIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// q'(...)' ends with ")'", q'!...!' with "!'".
QChar ClosingDelimiter(QChar opening)
{
    switch (opening.unicode()) {
    case '(': return QLatin1Char(')');
    case '[': return QLatin1Char(']');
    case '{': return QLatin1Char('}');
    case '<': return QLatin1Char('>');
    default: return opening;
    }
}

} // namespace

std::vector<SqlStatementSplitter::Statement> SqlStatementSplitter::addLine(const QString& line)
{
    std::vector<Statement> ended;
    const QStringView text(line);
    const qsizetype n = text.size();
    qsizetype start = 0;  // where the pending statement's part of the line begins
    qsizetype copied = 0; // how far the line has gone into the code
    qsizetype i = 0;
    bool partHasCode = false;
    // The line up to the position goes into the code as it stands, or
    // blanked as a comment.
    auto copyCode = [&](qsizetype upTo) {
        const QStringView part = text.sliced(copied, upTo - copied);
        m_code += part;
        copied = upTo;
        if (partHasCode)
            return;
        for (const QChar c : part) {
            if (!c.isSpace()) {
                partHasCode = true;
                if (m_firstCodeLine < 0)
                    m_firstCodeLine = int(m_lines.size());
                return;
            }
        }
    };
    auto blankComment = [&](qsizetype upTo) {
        m_code += QString(upTo - copied, QLatin1Char(' '));
        copied = upTo;
    };
    const QChar terminatorStart = m_terminator.isEmpty() ? QChar() : m_terminator.front();

    while (i < n) {
        switch (m_state) {
        case State::Code: {
            const QChar c = text[i];
            const QChar next = i + 1 < n ? text[i + 1] : QChar();
            if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
                copyCode(i);
                blankComment(n);
                i = n;
            } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
                copyCode(i);
                m_state = State::BlockComment;
                i += 2;
            } else if (c == QLatin1Char('\'')) {
                m_state = State::SingleQuoted;
                ++i;
            } else if (c == QLatin1Char('"')) {
                m_state = State::DoubleQuoted;
                ++i;
            } else if ((c == QLatin1Char('q') || c == QLatin1Char('Q')) && next == QLatin1Char('\'') && i + 2 < n &&
                       (i == 0 || !IsIdentifierChar(text[i - 1]))) {
                m_state = State::AlternativeQuoted;
                m_alternativeEnd = QString(ClosingDelimiter(text[i + 2])) + QLatin1Char('\'');
                i += 3;
            } else if (c == terminatorStart && !m_terminator.isEmpty() && text.sliced(i).startsWith(m_terminator)) {
                copyCode(i);
                const qsizetype end = i + m_terminator.size();
                const QString sqlPart = line.sliced(start, i - start);
                const QString writtenPart = line.sliced(start, end - start);
                if (auto statement = take(&sqlPart, &writtenPart))
                    ended.push_back(std::move(*statement));
                i = start = copied = end;
                partHasCode = false;
            } else {
                ++i;
            }
            break;
        }
        case State::SingleQuoted:
        case State::DoubleQuoted: {
            const QChar quote = m_state == State::SingleQuoted ? QLatin1Char('\'') : QLatin1Char('"');
            const qsizetype close = text.indexOf(quote, i);
            if (close < 0)
                i = n;
            else if (close + 1 < n && text[close + 1] == quote)
                i = close + 2; // a doubled quote stands for itself
            else {
                m_state = State::Code;
                i = close + 1;
            }
            break;
        }
        case State::AlternativeQuoted: {
            const qsizetype close = text.indexOf(m_alternativeEnd, i);
            if (close < 0)
                i = n;
            else {
                m_state = State::Code;
                i = close + 2;
            }
            break;
        }
        case State::BlockComment: {
            const qsizetype close = text.indexOf(QLatin1StringView("*/"), i);
            i = close < 0 ? n : close + 2;
            blankComment(i);
            if (close >= 0)
                m_state = State::Code;
            break;
        }
        }
    }
    if (m_state != State::BlockComment)
        copyCode(n);

    // A blank line between statements, and a comment after a terminator at
    // the end of its line, belong to no statement.
    const QString rest = line.sliced(start);
    const bool belongsToNone = m_state == State::Code && !partHasCode &&
                               (start > 0 || (m_lines.isEmpty() && rest.trimmed().isEmpty()));
    if (belongsToNone) {
        m_code.clear();
    } else {
        m_lines << rest;
        m_code += QLatin1Char('\n');
    }
    return ended;
}

std::optional<SqlStatementSplitter::Statement> SqlStatementSplitter::finish()
{
    m_state = State::Code;
    return take(nullptr, nullptr);
}

std::optional<SqlStatementSplitter::Statement> SqlStatementSplitter::take(const QString* lastSqlPart,
                                                                          const QString* lastWrittenPart)
{
    std::optional<Statement> statement;
    if (m_firstCodeLine >= 0) {
        statement.emplace();
        statement->lines = m_lines;
        QStringList sqlLines = m_lines;
        if (lastSqlPart) {
            sqlLines << *lastSqlPart;
            statement->lines << *lastWrittenPart;
        }
        statement->sql = sqlLines.join(QLatin1Char('\n'));
        statement->code = m_code;
        statement->firstCodeLine = statement->lines[m_firstCodeLine].trimmed();
    }
    m_lines.clear();
    m_code.clear();
    m_firstCodeLine = -1;
    return statement;
}
