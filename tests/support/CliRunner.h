#pragma once

#include "cli/CliCommands.h"

#include <QString>
#include <QStringList>

#include <cstdio>

// Runs the command-line tool in the test process and keeps what it printed.
struct CliRun {
    int status;
    QString out;
    QString err;
};

inline QString ReadAndCloseFile(std::FILE* f)
{
    std::rewind(f);
    QByteArray bytes;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.append(buffer, qsizetype(n));
    std::fclose(f);
    return QString::fromUtf8(bytes);
}

inline CliRun RunTool(const QStringList& args)
{
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int status = RunCli(args, out, err);
    return {status, ReadAndCloseFile(out), ReadAndCloseFile(err)};
}
