#pragma once

#include <QString>

class TQuery;

// Runs a text file of SQL statements through the query (on its connection).
// The terminator is ";" and echo is on. Lines "SET ECHO ON/OFF" switch the
// echo, "SET INCLUDE <file>" reads another file (relative to the folder of
// the main script, up to ten levels), "SET TERM" takes its fourth
// blank-separated word as the new terminator ("SET TERM ; ^" sets "^",
// "SET TERM ^ ;" sets ";" again). Every other line belongs to the statement,
// which ends at a terminator outside string literals and comments (see
// SqlStatementSplitter) and runs without it. A statement left without
// terminator at the end of a file runs too, and the log says so.
//
// A failing statement shows its message with the numbered statement lines
// (when echo is on) and the script goes on. Returns the number of failed
// statements.
//
// The statements share batch transactions (BatchTransaction): the result is
// that of statements committed one by one, as the engine undoes a failing
// statement alone. "COMMIT" and "ROLLBACK" (with or without "WORK") end the
// batch; as every statement before counts as committed, ROLLBACK undoes
// nothing and the log says so. A structure change first commits what came
// before it, so that a change the engine refuses only when committing it
// (a unique index over duplicate values) takes nothing else with it.
int RunSqlScript(const QString& file, TQuery& query);
