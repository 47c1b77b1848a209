#pragma once

#include <QStringList>

#include <cstdio>

// What the commands of the command-line tool share: printing as UTF-8,
// the one-line error and taking options out of the arguments.

void Print(std::FILE* stream, const QString& text);
// Each line followed by a line end.
void PrintLines(std::FILE* stream, const QStringList& lines);
// Prints "Fehler: " + message on one line (line breaks become blanks) and
// returns the exit status 1.
int Fail(std::FILE* err, const QString& message);
// Takes "--name VALUE" out of the arguments: false when it is not there,
// and false with the error text when the value is missing.
bool TakeValue(QStringList& args, const QString& name, QString& value, QString& error);
// Takes every "--name" out of the arguments; true when there was one.
bool TakeFlag(QStringList& args, const QString& name);
