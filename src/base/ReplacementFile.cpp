#include "base/ReplacementFile.h"

#include "base/AppError.h"
#include "base/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {

const QString Suffix = QStringLiteral(".neu");

} // namespace

ReplacementFile::ReplacementFile(const QString& target)
    : m_target(target), m_name(target + Suffix + QLatin1Char('-') + QString::number(::getpid()))
{
    QFile::remove(m_name);
}

ReplacementFile::~ReplacementFile()
{
    if (!m_committed)
        QFile::remove(m_name);
}

void ReplacementFile::Commit()
{
    // rename() replaces an existing target in one step; QFile::rename
    // refuses an existing target.
    if (std::rename(QFile::encodeName(m_name).constData(), QFile::encodeName(m_target).constData()) != 0)
        throw AppError(QStringLiteral("Datei nicht zu öffnen: ") + m_target + CrLf +
                       QString::fromLocal8Bit(std::strerror(errno)));
    m_committed = true;
}

void ReplacementFile::RemoveLeftovers(const QString& target)
{
    const QFileInfo info(target);
    QDir folder = info.absoluteDir();
    const QString name = info.fileName() + Suffix;
    for (const QString& file : folder.entryList({name, name + QStringLiteral("-*")}, QDir::Files | QDir::Hidden))
        folder.remove(file);
}
