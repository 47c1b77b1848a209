#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The SQL text of the modules' browse queries and the literals their
// insert operations write.

// One joined table of a browse query: the table, its alias, the reference
// column of the main table that points to it and the columns it adds
// ("NAME AS MATERIAL"). The join is an outer join, so a reference to a
// missing row keeps the main row. A join with a condition of its own (on)
// is an inner join over it instead.
struct TModulJoin {
    QString table;
    QString alias;
    QString reference;
    QStringList columns;
    QString on = {};
};

// A browse query in the layout the filter and sort functions rewrite:
// "WHERE" alone, then the filter line (ending in "AND"), then "1=1";
// "ORDER BY" alone, then the order line.
QStringList ModulBrowseSql(const QString& table, const QString& alias, const QString& filter,
                           const std::vector<TModulJoin>& joins, const QString& order);

// A number typed as text for an unquoted SQL value: empty gives emptyValue
// ("0" or "NULL"), "2,75" and "2.75" give 2.75. Raises AppError
// "Kein gültiger Zahlenwert: " + text for anything else, so that no text
// reaches the statement unquoted.
QString SqlZahl(const QString& text, const QString& emptyValue);
// A name or remark: blanks trimmed, as a quoted literal.
QString SqlText(const QString& text);
// A date text as the date literal of the statement ("Null" when empty).
QString SqlDatum(const QString& text);
