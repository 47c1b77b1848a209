#pragma once

#include <QStringList>

#include <cstdio>

// "inspection check NAME REPORT [--scope report|all] [--option KEY=VALUE ...]"
// and "inspection transfer NAME REPORT [--force] [--scope report|all]
// [--option KEY=VALUE ...]": the check of staged reports and "Prüfen und
// übernehmen". args start after "check" or "transfer".
int RunBerichtPruefung(const QStringList& args, bool uebernehmen, std::FILE* out, std::FILE* err);
