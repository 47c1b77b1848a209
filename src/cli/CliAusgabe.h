#pragma once

#include <QStringList>

#include <cstdio>

// The output of the commands of the command-line tool, in UTF-8.
void Print(std::FILE* stream, const QString& text);
// Each line followed by a line end.
void PrintLines(std::FILE* stream, const QStringList& lines);
// The error of a command as one line "Fehler: " + message on err; the
// exit status 1.
int Fail(std::FILE* err, const QString& message);
