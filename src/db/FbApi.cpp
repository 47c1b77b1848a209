#include "db/FbApi.h"

#include <QByteArray>
#include <QDir>

#include <unistd.h>

namespace {

// The embedded engine keeps its lock files in FIREBIRD_LOCK (default
// /tmp/firebird, which a root process may already own, so that every other
// user gets "operating system directive access failed"). Unless the user
// chose a folder, each user gets one of his own, the same for every program
// of the installation.
void EnsureLockFolder()
{
    if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        return;
    const QString folder = QStringLiteral("/tmp/firebird-%1").arg(::getuid());
    QDir().mkpath(folder);
    qputenv("FIREBIRD_LOCK", folder.toLocal8Bit());
}

} // namespace

Firebird::IMaster* FbMaster()
{
    static Firebird::IMaster* master = [] {
        EnsureLockFolder();
        return Firebird::fb_get_master_interface();
    }();
    return master;
}

Firebird::IUtil* FbUtil()
{
    static Firebird::IUtil* util = FbMaster()->getUtilInterface();
    return util;
}

FbStatus::FbStatus() : m_status(FbMaster()->getStatus()), m_wrapper(m_status) {}

FbStatus::~FbStatus() { m_status->dispose(); }

QString FbErrorText(const Firebird::FbException& error)
{
    char buffer[2048];
    FbUtil()->formatStatus(buffer, sizeof(buffer), error.getStatus());
    QString text = QString::fromUtf8(buffer);
    // The engine writes each error line after a "-"; the first line has none.
    text.replace(QLatin1String("\n-"), QLatin1String("\n"));
    return text.trimmed();
}
