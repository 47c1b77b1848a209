#pragma once

#include "base/FileLock.h"
#include "db/DatadictSource.h"

#include <QString>
#include <QStringList>

// The data dictionary of the project databases, read from the dictionary
// database in DatadictDir through the connection "dbDatadict": the tables
// with their fields and indexes, and the structure version. Opened with
// every project and closed with it; while it is open, the dictionary
// database is not replaced (see LockDatadictForUse). Table and field names
// compare trimmed and in upper case.
class TDMDatadict {
public:
    // Connects "dbDatadict" and reads DATADI_T, DATADI_F, DATADI_I and
    // DATADI_D, logging each step. An error logs "Datadictfehler: " +
    // message + "Pfad: " + folder and gives false; the dictionary is then
    // closed (version -1).
    bool OpenDatadict();
    void CloseDatadict();
    bool IsOpen() const { return m_open; }

    // The dictionary's structure version; -1 when it is not open.
    double GetDDictStruVersion() const { return m_open ? m_contents.struVersion : -1; }
    // The project database's version from its table SYSTEM: 0 without that
    // table, 0.01 when it holds no row. Rows with a negative ID are deleted.
    double GetDBStruVersion(const QString& connection = QStringLiteral("DB"));
    // Writes the version into SYSTEM (row 1 when the table is empty);
    // false when the table cannot be written.
    bool SetDBStruVersion(double version, const QString& connection = QStringLiteral("DB"));

    // The table's prefix; shows "Fehler: GetPraefixFromDictionary hat
    // Tabelle nicht gefunden: " + table and gives "" when it is missing.
    QString GetPraefixFromDictionary(const QString& table) const;
    // The same without any message.
    QString FindPraefixInDictionary(const QString& table) const;
    // "ftString" (C, L), "ftInteger" (I), "ftFloat" (N, F), "ftDateTime"
    // (@), "ftSmallInt" (S); "ftUnknown" otherwise and for unknown fields.
    QString GetFieldTypeName(const QString& table, const QString& field) const;
    // Lange when above 0, otherwise 10 for "@" and 8 for all others.
    int GetFieldDisplayWidth(const QString& table, const QString& field) const;
    bool FieldExistsInDictionary(const QString& table, const QString& field) const;
    // The field names and type letters of the table in dictionary order;
    // false for an unknown table.
    bool GetFieldList(const QString& table, QStringList& names, QStringList& types) const;
    // LookupS when not empty, otherwise the field name from its third
    // character on ("IDMATERIAL" -> "MATERIAL").
    QString GetLookupTable(const QString& table, const QString& field) const;

    // Table iteration in the order of the names.
    void FirstTable() { m_tableCursor = 0; }
    bool NextTable(QString& name, QString& typ, QString& praefix);

    const std::vector<DDictTable>& Tables() const { return m_contents.tables; }
    const DDictTable* FindTable(const QString& table) const;
    const DDictField* FindField(const QString& table, const QString& field) const;

private:
    DDictContents m_contents;
    FileLock m_inUse;
    bool m_open = false;
    std::size_t m_tableCursor = 0;
};

// The one dictionary module of the program.
TDMDatadict& DMDatadict();

// The dictionary database and its text source in DatadictDir.
QString DatadictDatabaseFile();
QString DatadictSourceFile();

// Versions compare as whole hundredths: version × 100 rounded to the
// nearest whole number, halves to the even neighbour (1.035 gives 103,
// as 1.035 × 100 lies just below 103.5 in binary).
int VersionHundredths(double version);
bool VersionLower(double version, double than);
