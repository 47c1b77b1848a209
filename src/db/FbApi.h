#pragma once

// Private to the database layer: the only header that includes the
// Firebird interface. Gives the master and utility interfaces, a status
// wrapper that raises on error, and the conversion of Firebird errors into
// the program's exception with the server's message text.

#include <firebird/Interface.h>

#include <QString>

Firebird::IMaster* FbMaster();
Firebird::IUtil* FbUtil();

// A status object for one call sequence; raises Firebird::FbException.
class FbStatus {
public:
    FbStatus();
    ~FbStatus();
    FbStatus(const FbStatus&) = delete;
    FbStatus& operator=(const FbStatus&) = delete;
    Firebird::ThrowStatusWrapper* operator&() { return &m_wrapper; }

private:
    Firebird::IStatus* m_status;
    Firebird::ThrowStatusWrapper m_wrapper;
};

// The server's message text of a Firebird error, lines separated by "\n".
QString FbErrorText(const Firebird::FbException& error);

// The dialect of every statement: double-quoted texts are string literals
// and DATE holds date and time.
constexpr unsigned SqlDialect = 1;
