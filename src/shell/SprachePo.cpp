/*
 * Reads and writes PO text for the language tables. ParsePoText works line by line. Keyword lines
 * start an entry's context, msgid or msgstr, and quoted lines append to the field last started.
 * "#." and "#," comments are held until the msgstr, and finish closes an entry at a blank line, at
 * a comment or keyword after msgstr, or at the end of the text. The empty msgid without context
 * becomes the header, read for Language and X-Sprachversion. PoText writes the reverse with Quote
 * and WriteKeyword in a form ParsePoText reads, and every syntax error is raised through Refuse as
 * AppError naming file and line.
 */
#include "shell/SprachePo.h"

#include "base/AppError.h"
#include "base/ReplacementFile.h"

#include <QFile>
#include <QStringDecoder>

namespace {

[[noreturn]] void Refuse(const QString& file, int line, const QString& reason)
{
    throw AppError(QStringLiteral("Fehler in der PO-Datei ") + file + QStringLiteral(" Zeile ") +
                   QString::number(line) + QStringLiteral(": ") + reason);
}

// The text between the quotes of a PO string, its escapes resolved.
QString Unquote(const QString& quoted, const QString& file, int line)
{
    // Blanks around the quotes are allowed; the shortest valid string is two quotes with nothing
    // between.
    const QString s = quoted.trimmed();
    if (s.size() < 2 || !s.startsWith(QLatin1Char('"')) || !s.endsWith(QLatin1Char('"')))
        Refuse(file, line, QStringLiteral("Text in Anführungszeichen erwartet"));
    QString text;
    for (qsizetype i = 1; i < s.size() - 1; ++i) {
        const QChar c = s[i];
        // An unescaped quote inside means the string ends early, as in "a"b".
        if (c == QLatin1Char('"'))
            Refuse(file, line, QStringLiteral("Anführungszeichen im Text ohne \\"));
        if (c != QLatin1Char('\\')) {
            text += c;
            continue;
        }
        // For the input "abc\" the backslash would escape the closing quote, so the string has no
        // end and is refused.
        if (++i >= s.size() - 1)
            Refuse(file, line, QStringLiteral("Text endet mit \\"));
        switch (s[i].unicode()) {
        case 'n': text += QLatin1Char('\n'); break;
        case 't': text += QLatin1Char('\t'); break;
        case 'r': text += QLatin1Char('\r'); break;
        case '"': text += QLatin1Char('"'); break;
        case '\\': text += QLatin1Char('\\'); break;
        default: Refuse(file, line, QStringLiteral("unbekannte Zeichenfolge \\") + s[i]);
        }
    }
    return text;
}

// The reverse of Unquote for the five escapes it knows; every other character is written
// unchanged, as the file is UTF-8.
QString Quote(const QString& text)
{
    QString s;
    s.reserve(text.size() + 2);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': s += QLatin1String("\\\\"); break;
        case '"': s += QLatin1String("\\\""); break;
        case '\n': s += QLatin1String("\\n"); break;
        case '\r': s += QLatin1String("\\r"); break;
        case '\t': s += QLatin1String("\\t"); break;
        default: s += c;
        }
    }
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// A keyword line: the text after the keyword; texts with line breaks are
// written in pieces of one line each, after an empty first piece.
void WriteKeyword(QString& out, const char* keyword, const QString& text)
{
    out += QLatin1String(keyword) + QLatin1Char(' ');
    // A single trailing line break still fits on one line: "ab" plus a line break is written as
    // msgid "ab\n".
    if (!text.contains(QLatin1Char('\n')) || text.indexOf(QLatin1Char('\n')) == text.size() - 1) {
        out += Quote(text) + QLatin1Char('\n');
        return;
    }
    // Trace for "a", line break, "b": the empty first piece, then "a\n" (end = 1 + 1 = 2), then
    // "b" (no further break, end = size 3).
    out += QLatin1String("\"\"\n");
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        end = end < 0 ? text.size() : end + 1;
        out += Quote(text.mid(start, end - start)) + QLatin1Char('\n');
        start = end;
    }
}

// The header entry (msgid "") holds "Field: value" lines.
QString HeaderField(const QString& header, const QString& field)
{
    // The first line whose name matches, in any case, wins; a colon at position 0 leaves no name
    // and is skipped; a missing field gives an empty string.
    for (const QString& line : header.split(QLatin1Char('\n'))) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon > 0 && line.left(colon).trimmed().compare(field, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return QString();
}

} // namespace

TPoDatei ParsePoText(const QString& text, const QString& file)
{
    TPoDatei po;
    enum class Feld { Keins, Kontext, Original, Uebersetzung };
    TPoEintrag entry;
    bool hasKontext = false;
    bool hasOriginal = false;
    bool hasUebersetzung = false;
    Feld feld = Feld::Keins;
    QString pendingTyp;
    bool pendingFuzzy = false;
    int entryLine = 0;

    // Runs wherever an entry may end; with nothing collected, as at blank lines between entries,
    // it does nothing, otherwise msgid and msgstr must both be present.
    auto finish = [&](int line) {
        if (!hasOriginal && !hasKontext && !hasUebersetzung)
            return;
        if (!hasOriginal || !hasUebersetzung)
            Refuse(file, line, QStringLiteral("Eintrag ohne msgid oder msgstr"));
        // An empty msgid with a msgctxt, even an empty one, stays an entry; only the one without
        // context is the header, and its comment and flags are dropped.
        if (entry.original.isEmpty() && !hasKontext) {
            po.sprache = HeaderField(entry.uebersetzung, QStringLiteral("Language"));
            po.version = HeaderField(entry.uebersetzung, QStringLiteral("X-Sprachversion")).toInt();
        } else
            po.eintraege.append(entry);
        entry = TPoEintrag();
        hasKontext = hasOriginal = hasUebersetzung = false;
        feld = Feld::Keins;
    };

    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const int line = i + 1;
        QString l = lines[i];
        // Lines are split at line feeds only, so a CRLF file leaves a carriage return to drop.
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        const QString t = l.trimmed();
        if (t.isEmpty()) {
            finish(line);
            continue;
        }
        // Other comment kinds are ignored, including "#~" lines of obsolete entries.
        if (t.startsWith(QLatin1Char('#'))) {
            // A comment after msgstr begins the next entry.
            if (hasUebersetzung)
                finish(line);
            if (t.startsWith(QLatin1String("#.")))
                pendingTyp = t.mid(2).trimmed();
            else if (t.startsWith(QLatin1String("#,"))) {
                for (const QString& flag : t.mid(2).split(QLatin1Char(',')))
                    pendingFuzzy = pendingFuzzy || flag.trimmed() == QLatin1String("fuzzy");
            }
            continue;
        }
        if (t.startsWith(QLatin1Char('"'))) {
            const QString piece = Unquote(t, file, line);
            // A quoted line continues the field of the last keyword; after finish there is none,
            // so it is refused.
            switch (feld) {
            case Feld::Kontext: entry.kontext += piece; break;
            case Feld::Original: entry.original += piece; break;
            case Feld::Uebersetzung: entry.uebersetzung += piece; break;
            case Feld::Keins: Refuse(file, line, QStringLiteral("Text außerhalb eines Eintrags"));
            }
            continue;
        }
        const qsizetype blank = t.indexOf(QLatin1Char(' '));
        const QString keyword = blank < 0 ? t : t.left(blank);
        const QString rest = blank < 0 ? QString() : t.mid(blank + 1);
        if (keyword == QLatin1String("msgctxt")) {
            if (hasUebersetzung)
                finish(line);
            // msgctxt must open an entry.
            if (hasKontext || hasOriginal)
                Refuse(file, line, QStringLiteral("msgctxt an falscher Stelle"));
            entryLine = line;
            entry.kontext = Unquote(rest, file, line);
            hasKontext = true;
            feld = Feld::Kontext;
        } else if (keyword == QLatin1String("msgid")) {
            if (hasUebersetzung)
                finish(line);
            if (hasOriginal)
                Refuse(file, line, QStringLiteral("zweites msgid im Eintrag"));
            // The entry's line is that of its msgctxt, or of its msgid when it has none.
            if (!hasKontext)
                entryLine = line;
            entry.original = Unquote(rest, file, line);
            hasOriginal = true;
            feld = Feld::Original;
        } else if (keyword == QLatin1String("msgstr")) {
            if (!hasOriginal || hasUebersetzung)
                Refuse(file, line, QStringLiteral("msgstr ohne msgid"));
            entry.uebersetzung = Unquote(rest, file, line);
            // The comment and flags gathered since the last msgstr belong to this entry and are
            // cleared for the next one.
            entry.objTyp = pendingTyp;
            entry.fuzzy = pendingFuzzy;
            entry.zeile = entryLine;
            pendingTyp.clear();
            pendingFuzzy = false;
            hasUebersetzung = true;
            feld = Feld::Uebersetzung;
        } else if (keyword.startsWith(QLatin1String("msgid_plural")) || keyword.startsWith(QLatin1String("msgstr["))) {
            Refuse(file, line, QStringLiteral("Pluralformen werden nicht unterstützt"));
        } else {
            Refuse(file, line, QStringLiteral("unbekanntes Schlüsselwort ") + keyword);
        }
    }
    // Closes the last entry, which need not be followed by a blank line; an error here reports the
    // line count.
    finish(int(lines.size()));
    return po;
}

TPoDatei ReadPoFile(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Datei nicht zu öffnen: ") + file + QStringLiteral("\r\n") + in.errorString());
    QStringDecoder decode(QStringDecoder::Utf8);
    // The file is read whole and decoded strictly: a single invalid byte sequence refuses the
    // whole file.
    const QString text = decode(in.readAll());
    if (decode.hasError())
        throw AppError(QStringLiteral("Fehler in der PO-Datei ") + file + QStringLiteral(": kein gültiges UTF-8"));
    return ParsePoText(text, file);
}

QString PoText(const TPoDatei& po)
{
    QString out;
    // The header is written first, with the fields HeaderField reads back; the escaped line break
    // ends each header line.
    out += QLatin1String("msgid \"\"\nmsgstr \"\"\n");
    out += QLatin1String("\"Project-Id-Version: Rohrwelt 3\\n\"\n");
    out += QLatin1String("\"Language: ") + po.sprache + QLatin1String("\\n\"\n");
    // Left out when not positive; it then reads back as 0.
    if (po.version > 0)
        out += QLatin1String("\"X-Sprachversion: ") + QString::number(po.version) + QLatin1String("\\n\"\n");
    out += QLatin1String("\"MIME-Version: 1.0\\n\"\n");
    out += QLatin1String("\"Content-Type: text/plain; charset=UTF-8\\n\"\n");
    out += QLatin1String("\"Content-Transfer-Encoding: 8bit\\n\"\n");
    for (const TPoEintrag& e : po.eintraege) {
        // This blank line is what ends the previous entry on reading.
        out += QLatin1Char('\n');
        if (!e.objTyp.isEmpty())
            out += QLatin1String("#. ") + e.objTyp + QLatin1Char('\n');
        if (e.fuzzy)
            out += QLatin1String("#, fuzzy\n");
        // msgctxt is always written, even empty, so an entry with an empty msgid is not taken for
        // the header on reading.
        WriteKeyword(out, "msgctxt", e.kontext);
        WriteKeyword(out, "msgid", e.original);
        WriteKeyword(out, "msgstr", e.uebersetzung);
    }
    return out;
}

void WritePoFile(const QString& file, const TPoDatei& po)
{
    ReplacementFile writing(file);
    QFile out(writing.name());
    const QByteArray bytes = PoText(po).toUtf8();
    // Commit is reached only after open, complete write and flush succeeded; any failure throws
    // before it.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush())
        throw AppError(QStringLiteral("Datei nicht zu öffnen: ") + file + QStringLiteral("\r\n") + out.errorString());
    out.close();
    writing.Commit();
}

int SpracheOfCode(const QString& code)
{
    // Only the first two letters count, in any case: "FR_fr" gives 1, "english" gives 2, "de" or
    // an empty code gives -1.
    const QString c = code.trimmed().left(2).toLower();
    if (c == QLatin1String("fr"))
        return 1;
    if (c == QLatin1String("en"))
        return 2;
    return -1;
}

QString CodeOfSprache(int sprache)
{
    // Any number other than 1 or 2 gives an empty code.
    return sprache == 1 ? QStringLiteral("fr") : sprache == 2 ? QStringLiteral("en") : QString();
}
