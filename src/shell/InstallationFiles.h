#pragma once

// Generates the database files that an installation lacks from its text
// sources, so that a fresh or copied installation works at once: the
// system database (users and projects, with the user "gast" and the demo
// project "Beispiel", whose database is generated complete with the demo
// network), the empty template of a project database and the data
// dictionary (again when its source is newer). Raises AppError when a file
// cannot be generated.
void EnsureInstallationFiles();
