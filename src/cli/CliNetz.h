#pragma once

#include <QStringList>

#include <cstdio>

// The commands "trace" and "statistics" of the command-line tool; both
// take the project by name and open its database directly.
extern const char* const TraceUsage;
extern const char* const StatisticsUsage;
int RunTrace(const QStringList& args, std::FILE* out, std::FILE* err);
int RunStatistics(const QStringList& args, std::FILE* out, std::FILE* err);
// Drawing the chart and the plans needs a QApplication (started offscreen).
bool CliNeedsPainting(const QStringList& arguments);
