#pragma once

#include <QString>

class TQuery;

// Runs a text file of SQL statements through the query (on its connection).
// The terminator is ";" and echo is on. Lines "SET ECHO ON/OFF" switch the
// echo, "SET INCLUDE <file>" reads another file (relative to the folder of
// the main script, up to ten levels), "SET TERM" takes its fourth
// blank-separated word as the new terminator ("SET TERM ; ^" sets "^",
// "SET TERM ^ ;" sets ";" again). Every other line is added to the
// statement, which runs when a line contains the terminator. A failing
// statement shows its message with the numbered statement lines (when echo
// is on) and the script goes on. Returns the number of failed statements.
int RunSqlScript(const QString& file, TQuery& query);
