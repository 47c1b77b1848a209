#include "db/Database.h"

#include "base/AppError.h"
#include "base/Directories.h"
#include "db/Connection.h"
#include "db/DatabaseParams.h"
#include "db/EngineUserLock.h"
#include "db/FbApi.h"

#include <QFileInfo>

using namespace Firebird;

Database& Database::instance()
{
    static Database database;
    return database;
}

Database::~Database() = default;

Connection& Database::Connect(const QString& name, const QString& databaseName,
                              const DatabaseCredentials* credentials)
{
    Disconnect(name);
    auto connection = std::make_unique<Connection>(name, databaseName, credentials);
    Connection& result = *connection;
    m_connections[name.toUpper()] = std::move(connection);
    return result;
}

void Database::Disconnect(const QString& name)
{
    m_connections.erase(name.toUpper());
}

void Database::DisconnectAll()
{
    m_connections.clear();
}

bool Database::IsConnected(const QString& name) const
{
    return m_connections.count(name.toUpper()) > 0;
}

QString Database::DatabaseName(const QString& name) const
{
    const auto it = m_connections.find(name.toUpper());
    return it == m_connections.end() ? QString() : it->second->databaseName();
}

Connection& Database::connection(const QString& name)
{
    const auto it = m_connections.find(name.toUpper());
    if (it == m_connections.end())
        throw AppError(QStringLiteral("Keine Verbindung zur Datenbank: ") + name);
    return *it->second;
}

void Database::CreateDatabase(const QString& databaseName)
{
    if (!IsServerName(databaseName) && QFileInfo::exists(databaseName))
        throw AppError(QStringLiteral("Die Datenbank existiert bereits: ") + databaseName);
    try {
        FbStatus status;
        OpenAttachment(databaseName, true)->detach(&status);
    } catch (const FbException& e) {
        throw AppError(FbErrorText(e));
    }
}

void Database::DropDatabase(const QString& databaseName)
{
    // A file that another user's program has open is refused, as when
    // opening it.
    std::unique_ptr<EngineUserLock> userLock;
    if (!IsServerName(databaseName) && QFileInfo::exists(databaseName))
        userLock = std::make_unique<EngineUserLock>(databaseName);
    try {
        FbStatus status;
        IAttachment* attachment = OpenAttachment(databaseName, false);
        try {
            attachment->dropDatabase(&status);
        } catch (const FbException&) {
            FbStatus detachStatus;
            attachment->detach(&detachStatus);
            throw;
        }
    } catch (const FbException& e) {
        throw AppError(FbErrorText(e));
    }
}

bool Database::ServerReachable(const QString& host)
{
    try {
        FbStatus status;
        IXpbBuilder* spb = FbUtil()->getXpbBuilder(&status, IXpbBuilder::SPB_ATTACH, nullptr, 0);
        const QString service = host + QStringLiteral(":service_mgr");
        const DatabaseCredentials credentials = CredentialsFor(service);
        spb->insertString(&status, isc_spb_user_name, credentials.user.toUtf8().constData());
        spb->insertString(&status, isc_spb_password, credentials.password.toUtf8().constData());
        const QByteArray serviceName = service.toUtf8();
        IService* manager = FbMaster()->getDispatcher()->attachServiceManager(
            &status, serviceName.constData(), spb->getBufferLength(&status), spb->getBuffer(&status));
        spb->dispose();
        manager->detach(&status);
        return true;
    } catch (const FbException&) {
        return false;
    }
}
