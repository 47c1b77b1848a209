#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Access to the settings files (INI format).
//
// A file is a list of sections; a section starts with a line "[name]" and
// holds the lines "key=value" up to the next section line. Section and key
// names compare without regard to case. A value is the rest of the line
// after the first "=", without surrounding blanks.
//
// Nothing is cached: every call opens the file, reads or writes one value
// and closes it, so a value written is seen by the next read anywhere in the
// program. File names are resolved without regard to case; a new file gets
// the spelling given. Files are read as UTF-8 (Windows-1252 when they are
// not valid UTF-8) and written as UTF-8.

// A missing file, section or key gives the default; reading never throws.
QString ReadString(const QString& section, const QString& key, const QString& file, const QString& defaultValue);

// Decimal text, or hexadecimal after "0x"/"0X" (up to eight digits, read as
// a 32-bit pattern so that colour numbers above 0x7FFFFFFF come back as the
// signed value that was written). Anything else gives the default.
int ReadInteger(const QString& section, const QString& key, const QString& file, int defaultValue);

// Read as an integer: every value other than 0 is true.
bool ReadBool(const QString& section, const QString& key, const QString& file, bool defaultValue);

// Creates file, section and key as needed and replaces an existing value in
// place; every other line keeps its text and order. The file is replaced
// as a whole only after the new content is written completely, so a crash
// leaves either the old or the new file. Writing into a folder that does
// not exist (or any other file system error) throws AppError with the file
// system's message.
void WriteString(const QString& section, const QString& key, const QString& file, const QString& value);
void WriteInteger(const QString& section, const QString& key, const QString& file, int value);
// Written "1" for true and "0" for false.
void WriteBool(const QString& section, const QString& key, const QString& file, bool value);

// The key names of a section in file order (comment lines and lines
// without "=" are no keys); empty when file or section is missing.
QStringList ReadSectionKeys(const QString& section, const QString& file);

// The section names of the file in file order; empty when it is missing.
QStringList ReadSectionNames(const QString& file);

// Removes the section with all its lines; nothing happens when file or
// section is missing. Raises AppError like WriteString.
void EraseSection(const QString& section, const QString& file);

// Several values written with one opening of the file (as WriteString does
// for one), for callers that save a whole set of settings at once. Files
// handed to programs of the Windows era (plan schemas) are written in
// Windows-1252; characters outside that code page become "?".
struct IniEntry {
    QString section;
    QString key;
    QString value;
};
enum class IniEncoding { Utf8, Windows1252 };
void WriteEntries(const QString& file, const QList<IniEntry>& entries, IniEncoding encoding = IniEncoding::Utf8);
