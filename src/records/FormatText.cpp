/*
 * Fills a translated message format by replacing each %s or %d, from left to right, with the next
 * of the values.
 */
#include "records/FormatText.h"

#include "base/Messages.h"

#include <QRegularExpression>

QString FormatText(const QString& format, const QStringList& values)
{
    static const QRegularExpression placeholder(QStringLiteral("%[sd]"));
    const QString text = Translate(format);
    QString result;
    qsizetype from = 0;
    int next = 0;
    QRegularExpressionMatchIterator it = placeholder.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // A placeholder with no value left takes an empty string from QStringList::value, and
        // values left over are dropped, so "%s of %d" with {"3"} gives "3 of ".
        result += text.mid(from, m.capturedStart() - from) + values.value(next++);
        from = m.capturedEnd();
    }
    return result + text.mid(from);
}
