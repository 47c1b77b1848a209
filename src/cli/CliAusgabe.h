#pragma once

#include <QString>

#include <cstdio>

// The output of the command-line tool: text as UTF-8, and the one-line error
// "Fehler: " + message on err with exit status 1.
inline void CliPrint(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
}

inline int CliFail(std::FILE* err, const QString& message)
{
    CliPrint(err, QStringLiteral("Fehler: ") + message + QLatin1Char('\n'));
    return 1;
}
