// The SQL literals of the SQL function library and the deletion of a row's
// dependent rows.

#include "base/AppError.h"
#include "base/Formatting.h"
#include "base/Messages.h"
#include "db/SqlFunctions.h"

void DateLiteral(QString& text)
{
    if (text.isEmpty() || text == QLatin1String("0")) {
        text = QStringLiteral("Null");
        return;
    }
    // A year alone stands for the first of January of that year.
    if (text.size() == 4 || text.size() == 2)
        text = QStringLiteral("1.1.") + text;
    text = SqlString(text);
}

QString NormalizeFloatText(const QString& text)
{
    QString normalized = text.trimmed();
    normalized.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = normalized.toDouble(&ok);
    return FloatToText(ok ? value : 0.0);
}

QString QuoteFor(const QString& fieldTypeName)
{
    const QString type = fieldTypeName.trimmed().toUpper();
    if (type == QLatin1String("FTSTRING") || type == QLatin1String("FTDATETIME"))
        return QStringLiteral("'");
    return QString();
}

QString SqlString(const QString& text)
{
    QString inner = text;
    inner.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + inner + QLatin1Char('\'');
}

bool DeleteWithDependents(const QStringList& connections, const QStringList& conditions, const QStringList& captions)
{
    try {
        const qsizetype n = std::min({connections.size(), conditions.size(), captions.size()});
        QString lines;
        for (qsizetype i = 0; i < n; ++i) {
            const int count = GetAnzahl(connections[i], QStringLiteral("SELECT ID FROM ") + conditions[i]);
            if (count == 1)
                lines += captions[i] + QStringLiteral(" hat 1nen Eintrag") + CrLf;
            else if (count > 1)
                lines += captions[i] + QStringLiteral(" hat ") + QString::number(count) + QStringLiteral(" Einträge") + CrLf;
        }
        if (lines.isEmpty())
            return true;
        if (!AskYesNo(QStringLiteral("Folgende abhängige Datenzeilen werden mit gelöscht:") + CrLf + CrLf + lines + CrLf +
                      QStringLiteral("Sind Sie wirklich sicher auch diese Daten zu löschen ?")))
            return false;
        bool allDeleted = true;
        for (qsizetype i = 0; i < n; ++i) {
            QString error;
            allDeleted = TryExecSql(connections[i], QStringLiteral("DELETE FROM ") + conditions[i], &error, true) &&
                         allDeleted;
        }
        // The caller deletes the row itself; it must not do so while
        // dependent rows are still there.
        return allDeleted;
    } catch (const AppError&) {
        return false;
    }
}
