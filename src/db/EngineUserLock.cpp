#include "db/EngineUserLock.h"

#include "base/AppError.h"
#include "base/FileLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

namespace {

QString UserName(uid_t uid)
{
    const passwd* entry = ::getpwuid(uid);
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString::number(uid);
}

} // namespace

EngineUserLock::EngineUserLock(const QString& databaseFile)
{
    const QFileInfo database(databaseFile);
    const QDir folder = database.absoluteDir();
    const QString prefix = QLatin1Char('.') + database.fileName() + QLatin1Char('.');
    const QString own = prefix + QString::number(::getuid()) + QStringLiteral(".lock");
    auto lock = std::make_unique<FileLock>();
    try {
        lock->Lock(folder.filePath(own), FileLock::Mode::Shared);
    } catch (const AppError&) {
        return;
    }
    for (const QString& entry : folder.entryList({prefix + QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden)) {
        if (entry == own)
            continue;
        FileLock probe;
        try {
            if (probe.Lock(folder.filePath(entry), FileLock::Mode::Exclusive))
                continue;
        } catch (const AppError&) {
            continue;
        }
        bool number = false;
        const uid_t other = entry.mid(prefix.size()).chopped(5).toUInt(&number);
        throw AppError(QStringLiteral("Die Datenbank ist von einem Programm des Benutzers %1 geöffnet: %2\n"
                                      "Mehrere Benutzer arbeiten über einen Firebird Server gemeinsam an einem Projekt.")
                           .arg(number ? UserName(other) : entry, databaseFile));
    }
    m_lockFile = folder.filePath(own);
    m_lock = std::move(lock);
}

EngineUserLock::~EngineUserLock()
{
    if (!m_lock)
        return;
    m_lock->Unlock();
    try {
        FileLock last;
        if (last.Lock(m_lockFile, FileLock::Mode::Exclusive))
            QFile::remove(m_lockFile);
    } catch (const AppError&) {
        // The lock file stays; it stands in nobody's way.
    }
}
