#pragma once

#include <QStringList>

#include <cstdio>
#include <functional>

// The sub-commands of the command-line tool. Each returns the exit status:
// 0 on success, 1 with a one-line error on stderr otherwise.
int RunCli(const QStringList& arguments, std::FILE* out, std::FILE* err);

// Runs one command of the tool: whatever exception it lets out (the
// program's own, std::bad_alloc, any other) ends as one error line
// "Fehler: ..." on err and exit status 1, with every connection closed.
int RunGuarded(std::FILE* err, const std::function<int()>& command);
