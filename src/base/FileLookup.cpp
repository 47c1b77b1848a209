#include "base/FileLookup.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString MatchInFolder(const QString& folder, const QString& name)
{
    const QString exact = folder + name;
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList entries = QDir(folder.isEmpty() ? QStringLiteral(".") : folder)
                                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder + entry;
    }
    return QString();
}

} // namespace

QString ResolveFileName(const QString& path)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    const bool absolute = path.startsWith(QLatin1Char('/'));
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString resolved = absolute ? QStringLiteral("/") : QString();
    for (int i = 0; i < parts.size(); ++i) {
        const QString match = (parts[i] == QLatin1String(".") || parts[i] == QLatin1String(".."))
                                  ? resolved + parts[i]
                                  : MatchInFolder(resolved, parts[i]);
        if (match.isEmpty()) {
            // Nothing matches from here on: keep the caller's spelling for the rest.
            resolved += parts.mid(i).join(QLatin1Char('/'));
            if (path.endsWith(QLatin1Char('/')))
                resolved += QLatin1Char('/');
            return resolved;
        }
        resolved = match;
        if (i + 1 < parts.size() || path.endsWith(QLatin1Char('/')))
            resolved += QLatin1Char('/');
    }
    return resolved;
}

bool FileExistsNoCase(const QString& path)
{
    return QFileInfo(ResolveFileName(path)).isFile();
}
