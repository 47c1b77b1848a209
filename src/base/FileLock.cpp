#include "base/FileLock.h"

#include "base/AppError.h"
#include "base/Messages.h"

#include <QFile>
#include <QThread>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

constexpr std::chrono::milliseconds RetryPause(50);

AppError OpenError(const QString& file, int error)
{
    return AppError(QStringLiteral("Datei nicht zu öffnen: ") + file + CrLf +
                    QString::fromLocal8Bit(std::strerror(error)));
}

} // namespace

bool FileLock::Lock(const QString& file, Mode mode, std::chrono::milliseconds wait)
{
    Unlock();
    const QByteArray name = QFile::encodeName(file);
    int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // A lock file that exists already is locked through a reading opening
    // too, when the user may not write it.
    if (fd < 0 && errno == EACCES)
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw OpenError(file, errno);
    const int operation = (mode == Mode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(fd, operation) == 0) {
            m_fd = fd;
            return true;
        }
        const int error = errno;
        if (error == EINTR)
            continue;
        if (error != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            if (error != EWOULDBLOCK)
                throw OpenError(file, error);
            return false;
        }
        QThread::msleep(static_cast<unsigned long>(RetryPause.count()));
    }
}

void FileLock::Unlock()
{
    if (m_fd < 0)
        return;
    ::close(m_fd); // closing the last descriptor of the opening frees the lock
    m_fd = -1;
}
