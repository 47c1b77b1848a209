#pragma once

#include <QString>

// A font as the settings files keep it, without any widget.
// colour is the Windows colour number: 0x00BBGGRR, or a negative number
// for a system colour (0x80000000 + index, e.g. -2147483640 = window text).
struct FontDescription {
    QString name = QStringLiteral("Arial");
    int size = 10; // points
    int colour = -2147483640;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

// The default of the option fonts: Arial, 10 points, window text colour, bold.
inline const QString DefaultOptionFontText = QStringLiteral("Arial,10,-2147483640,1,0,0,0,");

// "name,size,colour,bold,italic,underline,strikeout": every flag "1" or "0";
// every field but the last is followed by ",", and the strike-out flag is
// written "0," when off and "1" when on.
QString FontToText(const FontDescription& font);

// Splits the text at "," (fields trimmed) and takes name, size and colour
// from fields 1 to 3; the styles are exactly those whose flag field (4 bold,
// 5 italic, 6 underline, 7 strike-out) is "1". An empty or missing name,
// or a size or colour that is no number, keeps the font's current value.
void TextToFont(const QString& text, FontDescription& font);
