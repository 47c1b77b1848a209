#pragma once

#include <QStringList>

#include <cstdio>

// The commands "plan" and "discharger" of the command-line tool.
extern const char* const PlanUsage;
extern const char* const DischargerUsage;
int RunPlan(const QStringList& args, std::FILE* out, std::FILE* err);
int RunDischarger(const QStringList& args, std::FILE* out, std::FILE* err);
