#pragma once

#include <QStringList>

#include <cstdio>

// "report NAME REPORT TEMPLATE OUT.rtf [--run ID] [--staged]": fills the
// template for every run of the inspection report (or the one run) as the
// report dialog does, and writes the document.
extern const char* const ReportUsage;
int RunReport(const QStringList& args, bool staged, std::FILE* out, std::FILE* err);
