#pragma once

#include <QString>

// A scope whose statements on the connection take effect together or not
// at all: they share one transaction, which Commit ends committed; a scope
// left without Commit (by an exception, say) rolls everything back. For
// operations whose rows must not be left half changed, such as deleting a
// report with its runs and observations.
class AtomicTransaction {
public:
    explicit AtomicTransaction(const QString& connectionName = QStringLiteral("DB"));
    ~AtomicTransaction();
    AtomicTransaction(const AtomicTransaction&) = delete;
    AtomicTransaction& operator=(const AtomicTransaction&) = delete;

    // Raises AppError with the engine's message when the commit fails;
    // nothing is written then.
    void Commit();

private:
    QString m_connectionName;
    bool m_open = true;
};
