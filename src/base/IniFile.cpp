#include "base/IniFile.h"

#include "base/AppError.h"
#include "base/FileLookup.h"
#include "base/TextEncoding.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace {

// Blanks around names and values: spaces and tabs.
QStringView TrimmedBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && (text[begin] == u' ' || text[begin] == u'\t'))
        ++begin;
    while (end > begin && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
        --end;
    return text.sliced(begin, end - begin);
}

// The section name of a line "[name]", or a null view for any other line.
QStringView SectionName(QStringView line)
{
    const QStringView trimmed = TrimmedBlanks(line);
    if (!trimmed.startsWith(u'['))
        return {};
    const qsizetype close = trimmed.indexOf(u']');
    if (close < 0)
        return {};
    return TrimmedBlanks(trimmed.sliced(1, close - 1));
}

// The key of a line "key=value", or a null view for lines without "=" and
// for comment lines (starting with ";").
QStringView KeyName(QStringView line)
{
    const QStringView trimmed = TrimmedBlanks(line);
    if (trimmed.startsWith(u';'))
        return {};
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return {};
    return TrimmedBlanks(line.first(eq));
}

bool SameName(QStringView a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

struct IniText {
    QStringList lines;
    QString lineBreak = QStringLiteral("\n");
    bool byteOrderMark = false;
};

// Reads the whole file; false when it does not exist or cannot be read
// (then errorText holds the file system's message).
bool LoadIni(const QString& resolvedName, IniText& ini, QString* errorText = nullptr)
{
    QFile f(resolvedName);
    if (!f.open(QIODevice::ReadOnly)) {
        if (errorText)
            *errorText = f.errorString();
        return false;
    }
    const QByteArray bytes = f.readAll();
    ini.byteOrderMark = bytes.startsWith("\xEF\xBB\xBF");
    const QString text = DecodeText(bytes);
    if (text.contains(QLatin1String("\r\n")))
        ini.lineBreak = QStringLiteral("\r\n");
    ini.lines = text.split(QLatin1Char('\n'));
    for (QString& line : ini.lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    // A final line break leaves an empty last element that is no line.
    if (!ini.lines.isEmpty() && ini.lines.last().isEmpty())
        ini.lines.removeLast();
    return true;
}

// Index of the section line, or -1.
qsizetype FindSection(const QStringList& lines, const QString& section)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringView name = SectionName(lines[i]);
        if (!name.isNull() && SameName(name, section))
            return i;
    }
    return -1;
}

// Index of the first line after the section's lines.
qsizetype SectionEnd(const QStringList& lines, qsizetype sectionLine)
{
    qsizetype i = sectionLine + 1;
    while (i < lines.size() && SectionName(lines[i]).isNull())
        ++i;
    return i;
}

qsizetype FindKey(const QStringList& lines, qsizetype sectionLine, const QString& key)
{
    const qsizetype end = SectionEnd(lines, sectionLine);
    for (qsizetype i = sectionLine + 1; i < end; ++i) {
        const QStringView name = KeyName(lines[i]);
        if (!name.isNull() && SameName(name, key))
            return i;
    }
    return -1;
}

QString OneLine(const QString& text)
{
    QString line = text;
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

bool IsBlankLine(const QString& line)
{
    return TrimmedBlanks(line).isEmpty();
}

void SaveIni(const QString& resolvedName, const IniText& ini, IniEncoding encoding = IniEncoding::Utf8)
{
    QByteArray bytes;
    const bool utf8 = encoding == IniEncoding::Utf8;
    if (utf8 && ini.byteOrderMark)
        bytes += "\xEF\xBB\xBF";
    for (const QString& line : ini.lines) {
        bytes += utf8 ? line.toUtf8() : EncodeWindows1252(line);
        bytes += ini.lineBreak.toLatin1();
    }
    QSaveFile f(resolvedName);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw AppError(resolvedName + QStringLiteral(": ") + f.errorString());
}

// Parses an integer value as described in the header; false when it is none.
bool ParseInteger(const QString& text, int& value)
{
    bool ok = false;
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const QString digits = text.mid(2);
        if (digits.size() > 8)
            return false;
        const uint pattern = digits.toUInt(&ok, 16);
        if (ok)
            value = static_cast<int>(pattern);
        return ok;
    }
    const int number = text.toInt(&ok, 10);
    if (ok)
        value = number;
    return ok;
}

// Sets one value in the lines of a file, as described for WriteString.
void SetValue(QStringList& lines, const IniEntry& entry)
{
    // A line break inside a name or value would split the line and break
    // the file's structure; it is written as a blank.
    const QString keyLineText = OneLine(entry.key) + QLatin1Char('=') + OneLine(entry.value);
    const qsizetype sectionLine = FindSection(lines, entry.section);
    if (sectionLine < 0) {
        // A new section goes to the end, after one empty line.
        if (!lines.isEmpty() && !IsBlankLine(lines.last()))
            lines.append(QString());
        lines.append(QLatin1Char('[') + OneLine(entry.section) + QLatin1Char(']'));
        lines.append(keyLineText);
    } else if (const qsizetype keyLine = FindKey(lines, sectionLine, entry.key); keyLine >= 0) {
        // The line keeps the spelling of its key; only the value changes.
        QString& line = lines[keyLine];
        line = line.left(line.indexOf(QLatin1Char('='))).trimmed() + QLatin1Char('=') + OneLine(entry.value);
    } else {
        // A new key goes after the last non-empty line of its section.
        qsizetype insertAt = SectionEnd(lines, sectionLine);
        while (insertAt > sectionLine + 1 && IsBlankLine(lines[insertAt - 1]))
            --insertAt;
        lines.insert(insertAt, keyLineText);
    }
}

} // namespace

QString ReadString(const QString& section, const QString& key, const QString& file, const QString& defaultValue)
{
    IniText ini;
    if (!LoadIni(ResolveFileName(file), ini))
        return defaultValue;
    const qsizetype sectionLine = FindSection(ini.lines, section);
    if (sectionLine < 0)
        return defaultValue;
    const qsizetype keyLine = FindKey(ini.lines, sectionLine, key);
    if (keyLine < 0)
        return defaultValue;
    // Values are read whole, also beyond 2047 characters: cutting a long
    // value (a stored filter, a path list) would silently corrupt it.
    const QString& line = ini.lines[keyLine];
    return TrimmedBlanks(QStringView(line).sliced(line.indexOf(QLatin1Char('=')) + 1)).toString();
}

int ReadInteger(const QString& section, const QString& key, const QString& file, int defaultValue)
{
    int value = defaultValue;
    const QString text = ReadString(section, key, file, QString());
    return ParseInteger(text, value) ? value : defaultValue;
}

bool ReadBool(const QString& section, const QString& key, const QString& file, bool defaultValue)
{
    return ReadInteger(section, key, file, defaultValue ? 1 : 0) != 0;
}

void WriteString(const QString& section, const QString& key, const QString& file, const QString& value)
{
    WriteEntries(file, {IniEntry{section, key, value}});
}

void WriteEntries(const QString& file, const QList<IniEntry>& entries, IniEncoding encoding)
{
    const QString resolved = ResolveFileName(file);
    IniText ini;
    QString errorText;
    // An existing file that cannot be read must not be replaced by one
    // holding only the new values.
    if (!LoadIni(resolved, ini, &errorText) && QFile::exists(resolved))
        throw AppError(resolved + QStringLiteral(": ") + errorText);
    for (const IniEntry& entry : entries)
        SetValue(ini.lines, entry);
    SaveIni(resolved, ini, encoding);
}

void WriteInteger(const QString& section, const QString& key, const QString& file, int value)
{
    WriteString(section, key, file, QString::number(value));
}

void WriteBool(const QString& section, const QString& key, const QString& file, bool value)
{
    WriteString(section, key, file, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QStringList ReadSectionKeys(const QString& section, const QString& file)
{
    IniText ini;
    QStringList keys;
    if (!LoadIni(ResolveFileName(file), ini))
        return keys;
    const qsizetype sectionLine = FindSection(ini.lines, section);
    if (sectionLine < 0)
        return keys;
    const qsizetype end = SectionEnd(ini.lines, sectionLine);
    for (qsizetype i = sectionLine + 1; i < end; ++i) {
        const QStringView name = KeyName(ini.lines[i]);
        if (!name.isNull())
            keys << name.toString();
    }
    return keys;
}

QStringList ReadSectionNames(const QString& file)
{
    IniText ini;
    QStringList names;
    if (!LoadIni(ResolveFileName(file), ini))
        return names;
    for (const QString& line : ini.lines) {
        const QStringView name = SectionName(line);
        if (!name.isNull())
            names << name.toString();
    }
    return names;
}

void EraseSection(const QString& section, const QString& file)
{
    const QString resolved = ResolveFileName(file);
    IniText ini;
    if (!LoadIni(resolved, ini))
        return;
    const qsizetype sectionLine = FindSection(ini.lines, section);
    if (sectionLine < 0)
        return;
    ini.lines.remove(sectionLine, SectionEnd(ini.lines, sectionLine) - sectionLine);
    SaveIni(resolved, ini);
}
