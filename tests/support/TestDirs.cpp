#include "TestDirs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TestDir::TestDir() : m_dir(QDir::tempPath() + QStringLiteral("/rw3test-XXXXXX")) {}

QString TestDir::path() const { return m_dir.path() + QLatin1Char('/'); }

QString TestDir::write(const QString& name, const QByteArray& bytes) const
{
    const QString full = file(name);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile f(full);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return full;
}

QByteArray TestDir::read(const QString& name) const
{
    QFile f(file(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString TestDataDir()
{
    const QString dir = qEnvironmentVariable("ROHRWELT3_TESTDATA", QStringLiteral(ROHRWELT3_TESTDATA_DIR));
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}
