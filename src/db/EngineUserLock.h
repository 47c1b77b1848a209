#pragma once

#include <QString>

#include <memory>

class FileLock;

// The embedded engine coordinates the programs that share a database file
// through the lock files of its lock folder, and every user has his own
// lock folder: programs of two users would change one file without
// knowing of each other. So every program that opens a database file with
// the embedded engine holds a shared lock on a lock file of its user beside
// it (".Kanal.gdb.<uid>.lock"), and refuses the file while a program of
// another user holds his. Returns the lock to keep while the file is open;
// nullptr when the folder takes no lock file (a read-only folder). Raises
// AppError naming the other user.
std::unique_ptr<FileLock> LockForThisUser(const QString& databaseFile);
