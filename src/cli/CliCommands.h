#pragma once

#include <QStringList>

#include <cstdio>

// The sub-commands of the command-line tool. Each returns the exit status:
// 0 on success, 1 with a one-line error on stderr otherwise.
int RunCli(const QStringList& arguments, std::FILE* out, std::FILE* err);
