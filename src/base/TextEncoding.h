#pragma once

#include <QByteArray>
#include <QString>

// Text from files outside the program: UTF-8 when the bytes are valid UTF-8,
// otherwise Windows-1252 (the code page the older installations wrote).
// A UTF-8 byte order mark at the start is dropped.
QString DecodeText(const QByteArray& bytes);

// True when the bytes are valid UTF-8 (an empty text is).
bool IsValidUtf8(const QByteArray& bytes);

// Windows-1252 in both directions. The five byte values that the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control
// characters of the same number, so that every byte survives a round trip.
// Characters outside the code page are written as "?".
QString DecodeWindows1252(const QByteArray& bytes);
QByteArray EncodeWindows1252(const QString& text);
