#pragma once

#include <QStringList>

#include <functional>

// rate NAME DEFINITION [--create] [--all-runs] [--report]: the condition
// assessment of a rating definition. Each output row goes to row as its
// cells; errors are raised as AppError.
extern const char* const RateUsage;
int RunRate(const QStringList& args, const std::function<void(const QStringList& cells)>& row);
