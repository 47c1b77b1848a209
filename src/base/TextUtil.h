#pragma once

#include <QString>

// Small text helpers used throughout the program.

// The DOS umlauts (code page 437) read through Windows-1252 become the
// umlauts they stand for: the characters of the bytes 0x84, 0x94, 0x81,
// 0x8E, 0x99, 0x9A and 0xE1 become "ä", "ö", "ü", "Ä", "Ö", "Ü" and "ß".
QString DosToWindows(const QString& text);
// The reverse: the seven umlauts become the characters that Windows-1252
// writes as their DOS codes.
QString WindowsToDos(const QString& text);

// Removes blanks (and only blanks, no tabs or line breaks) at both ends.
QString TrimBlanks(const QString& text);

// The last n characters of n zeros followed by the value; an empty text
// gives n zeros.
QString ZeroPad(const QString& value, int n);
QString ZeroPad(qint64 value, int n);

// The text filled with blanks on the right (left) and cut to its first n
// characters.
QString PadRight(const QString& text, int n);
QString PadLeft(const QString& text, int n);

// Every single and double quote becomes "´" (replace = true) or is removed
// (replace = false); used before a text goes into SQL.
QString QuoteSafe(const QString& text, bool replace);

// 0 for a blank text or one that is no number. TextToFloatOrZero takes "."
// and also "," as the decimal separator, independent of the locale.
int TextToIntOrZero(const QString& text);
double TextToFloatOrZero(const QString& text);
