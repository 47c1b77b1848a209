#pragma once

#include <QString>

// Bulk loops (imports, transfers, ratings, mass updates, structure
// upgrades) run inside one BatchTransaction scope: the statements on that
// connection share a transaction that commits every commitEvery statements
// and when the scope ends, also when the loop stops early or throws. What a
// stopped loop wrote stays written, as with statements committed one by one.
// Scopes nest; the outermost one commits.
//
// A loop that must change all or nothing passes commitEvery 0 (commit only
// when the scope ends) and calls Rollback when a statement fails.
class BatchTransaction {
public:
    explicit BatchTransaction(const QString& connectionName = QStringLiteral("DB"), int commitEvery = 1000);
    ~BatchTransaction();
    // Undoes every statement of the batch since its last commit (of the
    // outermost scope too); the statements that follow start anew.
    void Rollback();
    BatchTransaction(const BatchTransaction&) = delete;
    BatchTransaction& operator=(const BatchTransaction&) = delete;

private:
    QString m_connectionName;
};
