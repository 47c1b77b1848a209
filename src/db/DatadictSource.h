#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include <vector>

class FileLock;

// The contents of the data dictionary: the tables of a project database
// with their fields and indexes, and the structure version. They are kept
// as a text file in the installation (one block per table, see
// Datadict.txt) and turned into the dictionary database from which the
// program reads them (tables DATADI_D, DATADI_T, DATADI_F, DATADI_I).

struct DDictField {
    QString name;
    QString typ;      // one type letter: C S I L F N D @ B
    int lange = 0;    // length of a "C" field
    int dec = 0;
    QString beschreib;
    QString caption;
    QString hint;
    QString lookupF;
    QString lookupD;
    QString format;
    bool unique = false;
    QString lookupS;  // the table a reference field points to
    QString praefix;
    QString defaultValue;
};

struct DDictIndex {
    QString name;
    bool primary = false;
    bool unique = false;
    bool caseSensitive = false; // "Case": false makes a case-insensitive index
    bool ascend = true;
    QString felder;             // the field list as SQL text
};

struct DDictTable {
    int id = 0;
    QString name;
    QString beschreib;
    QString typ;
    QString praefix;
    std::vector<DDictField> fields;
    std::vector<DDictIndex> indexes;
};

struct DDictContents {
    double struVersion = 0;
    QString beschreib;
    std::vector<DDictTable> tables; // in the order of their names
};

// The type letters of the dictionary and their type codes (the codes of
// existing columns compare against these): C 1, S 2, I 3, L 5, F and N 6,
// D 9, @ 11, B 15; 0 for any other letter.
int DDictTypeCode(const QString& letter);
bool IsDDictTypeLetter(const QString& letter);

// One line of a text source in words: blanks separate, double quotes keep
// blanks inside a word and are removed ("" inside quotes is one quote), so
// that Caption="a b" gives the word Caption=a b. Raises AppError for an
// unclosed quote.
QStringList SourceLineWords(const QString& line);

// Reads a text source line by line: empty lines and lines starting with
// "#" are passed over, every other line goes to take in words. An error of
// a line (an AppError raised by take) is raised again as
// title + " " + file + " Zeile " + n + ": " + message.
void ReadSourceLines(const QString& file, const QString& title,
                     const std::function<void(const QStringList& words)>& take);

// Reads the text source. Raises AppError "Fehler im Datadictionary <file>
// Zeile <n>: ..." for a line it cannot take.
DDictContents ReadDatadictSource(const QString& file);
// The structure version the source declares; -1 when it cannot be read.
double ReadDatadictSourceVersion(const QString& file);

// Creates the dictionary database (which must not exist) with the four
// dictionary tables filled from the contents. Raises AppError.
void WriteDatadictDatabase(const DDictContents& contents, const QString& databaseFile);

// Every program that has a dictionary database open holds a shared lock on
// the lock file beside it ("datadict.lock"), and the dictionary is replaced
// only under the exclusive lock: never under a running program. Takes the
// shared lock, waiting a moment for a replacement under way; raises
// AppError when it does not come or the lock file cannot be opened.
void LockDatadictForUse(FileLock& lock, const QString& databaseFile);

// The structure version in DATADI_D of a dictionary database. Raises
// AppError with the engine's message when the database cannot be opened or
// read, and when DATADI_D holds no row.
double ReadDatadictDatabaseVersion(const QString& databaseFile);
// Builds the dictionary database from the source under a temporary name
// beside databaseFile and puts it in place in one step; false, with the
// new build discarded, when the existing dictionary is in use (see
// LockDatadictForUse). Raises AppError when it cannot be built.
bool BuildDatadictDatabase(const QString& sourceFile, const QString& databaseFile);
