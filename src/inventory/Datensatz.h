#pragma once

#include "db/TQuery.h"

#include <QMap>
#include <QString>
#include <QVariant>

// The value of a text typed for a column of the type: see
// TDatensatz::TextValue.
QVariant TypedValue(FieldType type, const QString& text);

// The record an edit window works on: one row of a table, read by its ID
// (modes EDT and VIEW) or appended with start values (mode NEU), changed
// column by column and written back with Post. A new row gets the largest
// ID of its table + 1 when it is posted; an existing row is updated in the
// columns that were changed and nowhere else. Values reach the engine as
// parameters, so quotes in texts are stored as they are.
class TDatensatz {
public:
    explicit TDatensatz(QString table, QString connection = QStringLiteral("DB"));

    // Reads the row; false (and no record) when the table has none with
    // that ID.
    bool Edit(int id);
    // A new row: every column NULL but the start values (by column name).
    void Append(const QMap<QString, QVariant>& values);
    // Forgets the record; Post then writes nothing.
    void Cancel();

    bool Active() const { return m_active; }
    bool IsNew() const { return m_new; }
    const QString& Table() const { return m_table; }
    // The record's ID; 0 for a new row before it is posted.
    int Id() const;

    bool HasColumn(const QString& column) const;
    FieldType Type(const QString& column) const;
    // The declared length of a text column in characters, 0 for others.
    int Size(const QString& column) const;
    QVariant Value(const QString& column) const;
    void SetValue(const QString& column, const QVariant& value);

    // The value as an edit field shows it: decimal numbers with the German
    // comma (with decimals >= 0 fixed to that many places), dates as
    // "DD.MM.YYYY", empty for NULL.
    QString Text(const QString& column, int decimals = -1) const;
    // Takes the text of an edit field. A text equal to what Text shows (a
    // number also with "." for the comma) changes nothing, so that a value shown rounded keeps its stored
    // places when the user does not touch it. Otherwise the text becomes
    // the value TextValue gives; a text that does not convert raises its
    // AppError and leaves the value alone.
    void SetText(const QString& column, const QString& text, int decimals = -1);
    // The value of the text for the column, without taking it. Texts are
    // trimmed; an empty number or date is NULL; numbers are read as typed
    // (TypedFloat, TypedInteger: "," or "." as the decimal separator) and
    // whole numbers must fit their column; a date may be a bare year (2
    // or 4 digits: the first of January). A text that does not convert
    // raises AppError ("Kein gültiger Ganzzahlwert: ", "Kein gültiger
    // Gleitkommawert: ", "Kein gültiger Datumswert: " + the text).
    QVariant TextValue(const QString& column, const QString& text) const;
    // Whether the column was set since the record was read or last posted.
    bool Modified(const QString& column) const;

    // Writes the record and returns its ID; a new row draws its ID first
    // and is an existing row afterwards. Raises AppError with the engine's
    // message; the record then stays as it was.
    int Post();

private:
    struct Column {
        QString name;
        FieldType type = FieldType::Unknown;
        int size = 0;
        QVariant value;
        bool modified = false;
    };
    const Column& ColumnOf(const QString& column) const;
    Column& ColumnOf(const QString& column);
    void ReadColumns(TQuery& query, bool withValues);

    QString m_table;
    QString m_connection;
    std::vector<Column> m_columns;
    bool m_active = false;
    bool m_new = false;
};
