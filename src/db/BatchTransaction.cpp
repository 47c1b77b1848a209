#include "db/BatchTransaction.h"

#include "base/AppError.h"
#include "db/Connection.h"
#include "db/Database.h"

BatchTransaction::BatchTransaction(const QString& connectionName, int commitEvery)
    : m_connectionName(connectionName)
{
    Database::instance().connection(connectionName).beginBatch(commitEvery);
}

BatchTransaction::~BatchTransaction()
{
    // The connection may have been closed inside the scope; then there is
    // nothing left to commit.
    if (!Database::instance().IsConnected(m_connectionName))
        return;
    try {
        Database::instance().connection(m_connectionName).endBatch();
    } catch (const AppError&) {
        // A destructor must not throw; the failed commit was rolled back by the engine.
    }
}

