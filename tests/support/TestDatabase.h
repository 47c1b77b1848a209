#pragma once

#include "TestDirs.h"

#include <QString>
#include <QStringList>

// A project database for one test: the template is built once per test
// binary from the given statements and copied for each test, so that tests
// never share a database file. Connects the copy as "DB" and disconnects
// every connection at the end.
class TestDatabase {
public:
    explicit TestDatabase(const QStringList& setupStatements, const QString& connection = QStringLiteral("DB"));
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const QString& file() const { return m_file; }
    const TestDir& dir() const { return m_dir; }

private:
    TestDir m_dir;
    QString m_file;
};

// The first column of every row of the statement as trimmed text.
QStringList FirstColumnValues(const QString& sql, const QString& connection = QStringLiteral("DB"));
// Every row of the statement, its values joined with "|", NULL as "NULL".
QStringList RowValues(const QString& sql, const QString& connection = QStringLiteral("DB"));
