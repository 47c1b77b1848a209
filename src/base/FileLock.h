#pragma once

#include <QString>

#include <chrono>

// An advisory lock (flock) on a lock file, held from Lock until Unlock or
// the end of the object. Shared locks of several holders coexist; an
// exclusive lock excludes every other holder. The lock belongs to the
// object's own opening of the file, so that two objects exclude each other
// inside one process as well; the system frees it when the process ends,
// also when it is killed.
class FileLock {
public:
    enum class Mode { Shared, Exclusive };

    FileLock() = default;
    ~FileLock() { Unlock(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock, trying again for at most wait (zero: one attempt).
    // The lock file is created when it is missing. False when another
    // holder keeps a conflicting lock all that time. Raises AppError
    // "Datei nicht zu öffnen: " + file when the lock file cannot be opened.
    bool Lock(const QString& file, Mode mode, std::chrono::milliseconds wait = std::chrono::milliseconds(0));
    void Unlock();
    bool IsLocked() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};
