#pragma once

#include "QtPrinters.h"

#include <QString>
#include <QTemporaryDir>

// A fresh temporary folder per test, with helpers to write small files.
class TestDir {
public:
    TestDir();
    QString path() const; // ends in "/"
    QString file(const QString& name) const { return path() + name; }
    // Writes raw bytes; returns the full path.
    QString write(const QString& name, const QByteArray& bytes) const;
    QByteArray read(const QString& name) const;

private:
    QTemporaryDir m_dir;
};

// The folder of the hand-made input files (tests/data/).
QString TestDataDir();
