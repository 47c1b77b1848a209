#include "base/FontText.h"

#include <QStringList>

namespace {

QString Flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

QString FontToText(const FontDescription& font)
{
    return font.name + QLatin1Char(',') + QString::number(font.size) + QLatin1Char(',') + QString::number(font.colour)
           + QLatin1Char(',') + Flag(font.bold) + QLatin1Char(',') + Flag(font.italic) + QLatin1Char(',')
           + Flag(font.underline) + QLatin1Char(',') + (font.strikeOut ? QStringLiteral("1") : QStringLiteral("0,"));
}

void TextToFont(const QString& text, FontDescription& font)
{
    QStringList fields = text.split(QLatin1Char(','));
    for (QString& field : fields)
        field = field.trimmed();
    const auto field = [&fields](int number) { return number <= fields.size() ? fields[number - 1] : QString(); };

    if (!field(1).isEmpty())
        font.name = field(1);
    bool ok = false;
    if (const int size = field(2).toInt(&ok); ok)
        font.size = size;
    if (const int colour = field(3).toInt(&ok); ok)
        font.colour = colour;
    const QString on = QStringLiteral("1");
    font.bold = field(4) == on;
    font.italic = field(5) == on;
    font.underline = field(6) == on;
    font.strikeOut = field(7) == on;
}
