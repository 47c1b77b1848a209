#include "base/TextUtil.h"

#include <QtNumeric>

namespace {

// Pairs of (character of the DOS byte read as Windows-1252, umlaut).
struct DosUmlaut {
    char16_t dos;
    char16_t umlaut;
};
constexpr DosUmlaut kDosUmlauts[] = {
    {0x201E, u'ä'}, // 0x84
    {0x201D, u'ö'}, // 0x94
    {0x0081, u'ü'}, // 0x81
    {0x017D, u'Ä'}, // 0x8E
    {0x2122, u'Ö'}, // 0x99
    {0x0161, u'Ü'}, // 0x9A
    {0x00E1, u'ß'}, // 0xE1
};

} // namespace

QString DosToWindows(const QString& text)
{
    QString result = text;
    for (QChar& ch : result) {
        for (const DosUmlaut& u : kDosUmlauts) {
            if (ch.unicode() == u.dos) {
                ch = QChar(u.umlaut);
                break;
            }
        }
    }
    return result;
}

QString WindowsToDos(const QString& text)
{
    QString result = text;
    for (QChar& ch : result) {
        for (const DosUmlaut& u : kDosUmlauts) {
            if (ch.unicode() == u.umlaut) {
                ch = QChar(u.dos);
                break;
            }
        }
    }
    return result;
}

QString TrimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == QLatin1Char(' '))
        ++begin;
    while (end > begin && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

QString ZeroPad(const QString& value, int n)
{
    if (n <= 0)
        return QString();
    return QString(QString(n, QLatin1Char('0')) + value).right(n);
}

QString ZeroPad(qint64 value, int n)
{
    return ZeroPad(QString::number(value), n);
}

QString PadRight(const QString& text, int n)
{
    return n <= 0 ? QString() : text.leftJustified(n, QLatin1Char(' '), true);
}

QString PadLeft(const QString& text, int n)
{
    return n <= 0 ? QString() : text.rightJustified(n, QLatin1Char(' '), true);
}

QString QuoteSafe(const QString& text, bool replace)
{
    QString result;
    result.reserve(text.size());
    for (const QChar ch : text) {
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
            if (replace)
                result += QChar(u'´');
        } else {
            result += ch;
        }
    }
    return result;
}

int TextToIntOrZero(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

double TextToFloatOrZero(const QString& text)
{
    QString number = text.trimmed();
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok && qIsFinite(value) ? value : 0.0;
}
