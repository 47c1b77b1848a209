/*
 * Walks every file built into the resources under :/installation/ and maps each to the same
 * relative path below ProgramDir. It writes only those whose resolved name does not exist yet.
 * Each copy goes through a ReplacementFile, which takes the target name only on Commit.
 */
#include "shell/InstallationSources.h"

#include "base/AppError.h"
#include "base/Directories.h"
#include "base/FileLookup.h"
#include "base/ReplacementFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

void RestoreInstallationSources()
{
    const QString root = QStringLiteral(":/installation/");
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // Example: ':/installation/sql/a.sql' becomes ProgramDir + 'sql/a.sql', since mid drops
        // the length of root.
        const QString target = Dirs().ProgramDir + source.mid(root.size());
        // The leftover cleanup and the existence test use the resolved name; a new file is written
        // under the unresolved target.
        const QString existing = ResolveFileName(target);
        ReplacementFile::RemoveLeftovers(existing);
        if (QFileInfo::exists(existing))
            continue;
        QDir().mkpath(QFileInfo(target).absolutePath());
        // Written beside the target and renamed, so that a start that is
        // ended while writing leaves no half source behind.
        ReplacementFile writing(target);
        QFile in(source);
        QFile out(writing.name());
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) || out.write(in.readAll()) < 0 ||
            !out.flush())
            throw AppError(QStringLiteral("Datei nicht zu öffnen: ") + target + QStringLiteral("\r\n") + out.errorString());
        out.close();
        writing.Commit();
    }
}
