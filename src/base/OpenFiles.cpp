/*
 * Lists the other processes holding a file open. It compares the link target of each descriptor
 * under every numeric /proc entry with the file's canonical path.
 */
#include "base/OpenFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

QStringList ProcessesHoldingFile(const QString& file)
{
    // A file that does not exist has an empty canonical path and gives an empty list.
    const QString target = QFileInfo(file).canonicalFilePath();
    QStringList holders;
    if (target.isEmpty())
        return holders;
    const QString self = QString::number(::getpid());
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        pid.toInt(&number);
        // Entries that are not processes are skipped, and so is this process itself.
        if (!number || pid == self)
            continue;
        const QDir fds(proc.filePath(pid + QStringLiteral("/fd")));
        for (const QFileInfo& fd : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
            if (fd.symLinkTarget() != target)
                continue;
            QFile comm(proc.filePath(pid + QStringLiteral("/comm")));
            const QString name =
                comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll()).trimmed() : QString();
            holders << QStringLiteral("%1 (PID %2)").arg(name, pid);
            // Each process is listed once, however many of its descriptors point to the file.
            break;
        }
    }
    return holders;
}
