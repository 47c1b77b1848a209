#pragma once

#include <QString>

// Bulk loops (imports, transfers, ratings, mass updates, structure
// upgrades) run inside one BatchTransaction scope: the statements on that
// connection share a transaction that commits every commitEvery statements
// and when the scope ends, also when the loop stops early or throws. What a
// stopped loop wrote stays written, as with statements committed one by one.
// Scopes nest; the outermost one commits. A loop that must change all or
// nothing runs in an AtomicTransaction instead.
class BatchTransaction {
public:
    explicit BatchTransaction(const QString& connectionName = QStringLiteral("DB"), int commitEvery = 1000);
    ~BatchTransaction();
    BatchTransaction(const BatchTransaction&) = delete;
    BatchTransaction& operator=(const BatchTransaction&) = delete;

private:
    QString m_connectionName;
};
