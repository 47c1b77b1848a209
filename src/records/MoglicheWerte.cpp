/*
 * Fills the value choice for a column: a distinct, sorted query over the field yields the
 * non-blank values as text, and the index lookup finds the entry matching a given text.
 */
#include "records/MoglicheWerte.h"

#include "base/Formatting.h"
#include "db/TQuery.h"

QStringList MoglicheWerte(const QString& table, const QString& field)
{
    TQuery query(QStringLiteral("DB"));
    query.SQL = {QStringLiteral("SELECT DISTINCT"), field, QStringLiteral("FROM"), table, QStringLiteral("ORDER BY"),
                 field};
    query.Open();
    QStringList werte;
    for (int row = 0; row < query.RecordCount(); ++row) {
        const QString wert = VariantToText(query.Value(row, 0));
        // Texts made only of blanks are dropped too, not just empty ones.
        if (!wert.trimmed().isEmpty())
            werte << wert;
    }
    return werte;
}

int MoglicherWertIndex(const QStringList& werte, const QString& text)
{
    // Linear search, so the first entry wins when several differ only in case or surrounding
    // blanks.
    for (int i = 0; i < werte.size(); ++i) {
        if (werte[i].trimmed().compare(text.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}
