#pragma once

#include <QString>

#include <vector>

// The structure check and upgrade of a project database against the data
// dictionary (DMDatadict(), which must be open).

// Compares the project's structure version with the dictionary's and,
// when the project's is lower, offers the upgrade; on yes disconnects
// "DB", runs both passes of DDictUpdatePrj with the default lists between
// them, writes the dictionary's version and connects "DB" again. Raises
// AppError only when "DB" cannot be connected again.
void CheckStructure(const QString& dbFile);

// The upgrade itself, without asking: pass 1 of DDictUpdatePrj, the
// default lists on "DB", pass 2. "DB" must not be connected to the file
// and is left disconnected; the structure version is not written (the
// caller connects "DB" and writes it with SetDBStruVersion).
void UpdateProjectStructure(const QString& dbFile);

// Brings the project database up to the dictionary through its own
// connection "DDictUpdatePrj". Pass 1: creates missing tables, adds and
// rebuilds fields, drops and recreates the indexes; pass 2: creates the
// reference indexes "FRGN_". Errors of single tables, fields and indexes
// are logged and the upgrade goes on.
void DDictUpdatePrj(const QString& dbFile, int pass);

// The default list contents of a project database, written on "DB"
// between the two passes of an upgrade: the list initialisation InitLists.
void FillDefaultLists();
// Replaces what FillDefaultLists runs (nullptr: InitLists again). The
// tests of the upgrade itself, with dictionaries of a few tables, run
// without the default lists.
using DefaultListsFiller = void (*)();
void SetDefaultListsFiller(DefaultListsFiller filler);

// "Reset DB zum Update": the next opening of the project offers the
// upgrade again.
bool ResetDBZumUpdate();

// A column of a table as the database has it: the type code of the
// dictionary's type letters (VARCHAR and CHAR 1, SMALLINT 2, INTEGER 3,
// BOOLEAN 5, DOUBLE PRECISION and FLOAT 6, a date without time 9, DATE
// (date and time) 11, BLOB 15, anything else 0) and the length of a text
// column (0 for the others).
struct DbColumn {
    QString name;
    int typeCode = 0;
    int size = 0;
};
// The columns of the table in their order; empty when the table does not exist.
std::vector<DbColumn> ReadTableColumns(const QString& connection, const QString& table);

struct DbIndex {
    QString name;
    bool constraint = false; // belongs to a primary key, unique or foreign key constraint
    QString fields;          // the fields joined with ", "; empty for an expression index
    QString expression;      // the expression of a computed index
};
std::vector<DbIndex> ReadTableIndexes(const QString& connection, const QString& table);
