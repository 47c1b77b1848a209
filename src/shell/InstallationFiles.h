#pragma once

#include <chrono>

// Generates the database files that an installation lacks from its text
// sources, so that a fresh or copied installation works at once: the
// system database (users and projects, with the user "gast" and the demo
// project "Beispiel", whose database is generated complete with the demo
// network), the empty template of a project database and the data
// dictionary (again when its source is newer). Raises AppError when a file
// cannot be generated.
//
// Several programs of one installation may start at once: each holds the
// installation lock ("Installation.lock" in SystemDir) for these steps,
// waiting at most wait for another that holds it (AppError when it does
// not come). Every file is built under a temporary name and appears
// complete or not at all; the end of the first start is marked last
// ("Installation.fertig"), and a start that finds no mark completes what
// an ended start left unfinished.
void EnsureInstallationFiles(std::chrono::seconds wait = std::chrono::seconds(300));
