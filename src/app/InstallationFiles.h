#pragma once

// Generates the database files that an installation lacks from its text
// sources, so that a fresh or copied installation works at once: the
// system database (users and projects, with the user "gast" and the demo
// project) and the empty template of a project database. Raises AppError
// when a file cannot be generated.
void EnsureInstallationFiles();
