#pragma once

#include <QStringList>

#include <functional>

// The commands of the command-line tool over the browse windows' data:
// filter (the rows a condition selects) and lists (the lookup lists with
// their row counts). Each row goes to row as its cells; errors are raised
// as AppError.

extern const char* const FilterUsage;
extern const char* const ListsUsage;

// filter NAME TABLE CONDITION
int RunFilter(const QStringList& args, const std::function<void(const QStringList& cells)>& row);
// lists NAME
int RunLists(const QStringList& args, const std::function<void(const QStringList& cells)>& row);
