/*
 * Builds the text of the modules' browse queries as a list of lines, and turns typed text into the
 * SQL literals of the insert statements.
 */
#include "modules/ModulSql.h"

#include "base/AppError.h"
#include "base/Formatting.h"
#include "base/TextUtil.h"
#include "db/SqlFunctions.h"

QStringList ModulBrowseSql(const QString& table, const QString& alias, const QString& filter,
                           const std::vector<TModulJoin>& joins, const QString& order)
{
    // Example: table W2_LEITUNG with alias L and the join {MATERIAL, M, IDMATERIAL, {"NAME AS
    // MATERIAL"}} give the columns "L.*" and "M.NAME AS MATERIAL", and the line "LEFT JOIN
    // MATERIAL M ON L.IDMATERIAL = M.ID".
    QStringList columns{alias + QStringLiteral(".*")};
    QString from = table + QLatin1Char(' ') + alias;
    for (const TModulJoin& j : joins) {
        for (const QString& c : j.columns)
            columns << j.alias + QLatin1Char('.') + c;
        if (!j.on.isEmpty())
            from += QStringLiteral("\nJOIN ") + j.table + QLatin1Char(' ') + j.alias + QStringLiteral(" ON ") + j.on;
        else
            from += QStringLiteral("\nLEFT JOIN ") + j.table + QLatin1Char(' ') + j.alias + QStringLiteral(" ON ") +
                    alias + QLatin1Char('.') + j.reference + QStringLiteral(" = ") + j.alias + QStringLiteral(".ID");
    }
    // One column to a line: the grids find the names the joins bring in
    // line by line.
    QStringList sql{QStringLiteral("SELECT")};
    for (int i = 0; i < columns.size(); ++i)
        sql << columns[i] + (i + 1 < columns.size() ? QStringLiteral(",") : QString());
    sql << QStringLiteral("FROM");
    // Each join becomes its own line. Empty strings separate the blocks, and the filter line sits
    // between "WHERE" and "1=1".
    sql << from.split(QLatin1Char('\n')) << QString() << QStringLiteral("WHERE") << filter << QStringLiteral("1=1")
        << QString() << QStringLiteral("ORDER BY") << order;
    return sql;
}

QString SqlZahl(const QString& text, const QString& emptyValue)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return emptyValue;
    // Whether a comma or a point is accepted is decided by TypedFloat. FloatToText writes the
    // value in the form the statement takes.
    const std::optional<double> value = TypedFloat(t);
    if (!value)
        throw AppError(QStringLiteral("Kein gültiger Zahlenwert: ") + t);
    return FloatToText(*value);
}

QString SqlText(const QString& text) { return SqlString(TrimBlanks(text)); }

QString SqlDatum(const QString& text)
{
    QString date = text.trimmed();
    // DateLiteral rewrites the trimmed text in place.
    DateLiteral(date);
    return date;
}
