#pragma once

#include <QString>

#include <memory>

class FileLock;

// The embedded engine coordinates the programs that share a database file
// through the lock files of its lock folder, and every user has his own
// lock folder: programs of two users would change one file without
// knowing of each other. So every program that opens a database file with
// the embedded engine holds a shared lock on a lock file of its user beside
// it (".Kanal.gdb.<uid>.lock") while the file is open, and refuses the file
// while a program of another user holds his (AppError naming that user).
// The last program of the user to close the file removes the lock file. In
// a folder that takes no lock file (read-only) nothing is locked.
class EngineUserLock {
public:
    explicit EngineUserLock(const QString& databaseFile);
    ~EngineUserLock();
    EngineUserLock(const EngineUserLock&) = delete;
    EngineUserLock& operator=(const EngineUserLock&) = delete;

private:
    QString m_lockFile;
    std::unique_ptr<FileLock> m_lock;
};
