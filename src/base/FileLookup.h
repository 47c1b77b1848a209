#pragma once

#include <QString>

// File names compare without regard to case. ResolveFileName returns the
// path of an existing file or folder whose name matches the given one
// case-insensitively, component by component; where nothing matches, the
// given spelling is kept, so that a new file is created with the spelling
// the caller gives.
QString ResolveFileName(const QString& path);

// True when a file (not a folder) of that name exists, regardless of case.
bool FileExistsNoCase(const QString& path);
