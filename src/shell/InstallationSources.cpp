#include "shell/InstallationSources.h"

#include "base/AppError.h"
#include "base/Directories.h"
#include "base/FileLookup.h"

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
        const QString target = Dirs().ProgramDir + source.mid(root.size());
        if (QFileInfo::exists(ResolveFileName(target)))
            continue;
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile in(source);
        QFile out(target);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) || out.write(in.readAll()) < 0)
            throw AppError(QStringLiteral("Datei nicht zu öffnen: ") + target + QStringLiteral("\r\n") + out.errorString());
    }
}
