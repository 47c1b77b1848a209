#pragma once

// The text sources of an installation (SQL scripts, the dictionary source,
// the standard plan) are built into the program as well. Writes every one
// that the program folder lacks, so that an empty or incomplete folder
// becomes a working installation; each file appears complete or not at
// all. Raises AppError when a file cannot be written. Runs under the
// installation lock (see EnsureInstallationFiles).
void RestoreInstallationSources();
