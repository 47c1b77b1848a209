#include "db/AtomicTransaction.h"

#include "base/AppError.h"
#include "db/Connection.h"
#include "db/Database.h"

AtomicTransaction::AtomicTransaction(const QString& connectionName) : m_connectionName(connectionName)
{
    Database::instance().connection(connectionName).beginAtomic();
}

AtomicTransaction::~AtomicTransaction()
{
    if (!m_open || !Database::instance().IsConnected(m_connectionName))
        return;
    try {
        Database::instance().connection(m_connectionName).endAtomic(false);
    } catch (const AppError&) {
        // A destructor must not throw; the engine drops the transaction.
    }
}

void AtomicTransaction::Commit()
{
    m_open = false;
    Database::instance().connection(m_connectionName).endAtomic(true);
}
