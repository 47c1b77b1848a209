#pragma once

#include <QByteArray>
#include <QString>

// The attachment parameters of every connection: user "SYSDBA" with the
// program's password, SQL dialect 1, character set UTF8, and for plain paths
// the embedded engine only, so that a missing or locked file gives the
// engine's own message rather than a network error.
QByteArray BuildDatabaseParams(const QString& databaseName, bool forCreate);
