/*
 * Parses RTF bytes into a flat list of tokens (text, control words, control symbols, hex escapes,
 * Unicode characters and braces), and each token keeps its raw bytes, so ToRtf rebuilds the file
 * by joining them. After every change to the tokens, Reindex recomputes each token's depth and
 * visibility, the first colour and font tables, and the visible lines, each line being a list of
 * (token, offset) character positions. The editing methods address text by line and character
 * index, change m_tokens and then call Reindex. The line, colour and font data are therefore stale
 * between a token change and the next Reindex. Saving writes through a ReplacementFile and commits
 * only after a complete write.
 */
#include "richtext/RtfDokument.h"

#include "base/AppError.h"
#include "base/ReplacementFile.h"
#include "base/TextEncoding.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <map>

namespace {

using Kind = TRtfToken::Kind;

// Groups whose contents are not part of the visible text.
const QSet<QString>& InvisibleDestinations()
{
    // A group whose first token is one of these words, or the \* symbol, hides everything inside
    // it from the lines.
    static const QSet<QString> names{
        QStringLiteral("fonttbl"),   QStringLiteral("colortbl"),   QStringLiteral("stylesheet"),
        QStringLiteral("info"),      QStringLiteral("pict"),       QStringLiteral("object"),
        QStringLiteral("header"),    QStringLiteral("headerl"),    QStringLiteral("headerr"),
        QStringLiteral("headerf"),   QStringLiteral("footer"),     QStringLiteral("footerl"),
        QStringLiteral("footerr"),   QStringLiteral("footerf"),    QStringLiteral("footnote"),
        QStringLiteral("listtable"), QStringLiteral("listoverridetable"), QStringLiteral("rsidtbl"),
        QStringLiteral("fldinst"),   QStringLiteral("pntext"),     QStringLiteral("pn"),
        QStringLiteral("xmlnstbl"),  QStringLiteral("filetbl"),    QStringLiteral("revtbl"),
        QStringLiteral("generator"), QStringLiteral("themedata"),  QStringLiteral("latentstyles"),
        QStringLiteral("colorschememapping"), QStringLiteral("datastore"), QStringLiteral("nonshppict"),
    };
    return names;
}

// The characters that control words and symbols show in the text.
QString VisibleText(const TRtfToken& t)
{
    // Control words become characters only through this table, so \emdash gives U+2014 and any
    // unlisted word gives nothing. Every other kind shows its decoded text, and braces show
    // nothing because their text is never set.
    if (t.kind == Kind::ControlWord) {
        static const std::map<QString, QString> words{
            {QStringLiteral("tab"), QStringLiteral("\t")},
            {QStringLiteral("cell"), QStringLiteral("\t")},
            {QStringLiteral("line"), QString(QChar::LineSeparator)},
            {QStringLiteral("emdash"), QString(QChar(0x2014))},
            {QStringLiteral("endash"), QString(QChar(0x2013))},
            {QStringLiteral("bullet"), QString(QChar(0x2022))},
            {QStringLiteral("lquote"), QString(QChar(0x2018))},
            {QStringLiteral("rquote"), QString(QChar(0x2019))},
            {QStringLiteral("ldblquote"), QString(QChar(0x201C))},
            {QStringLiteral("rdblquote"), QString(QChar(0x201D))},
        };
        const auto it = words.find(t.word);
        return it == words.end() ? QString() : it->second;
    }
    return t.text;
}

// Only \par and \row end a line; \line stays inside its line as a line separator character.
bool IsLineEnd(const TRtfToken& t)
{
    return t.kind == Kind::ControlWord && (t.word == QLatin1String("par") || t.word == QLatin1String("row"));
}

// These words take a colour table index as their parameter, which AppendBody renumbers.
bool IsColorWord(const QString& word)
{
    return word == QLatin1String("cf") || word == QLatin1String("cb") || word == QLatin1String("highlight") ||
           word == QLatin1String("chcbpat") || word == QLatin1String("chcfpat") || word == QLatin1String("cbpat") ||
           word == QLatin1String("cfpat") || word == QLatin1String("clcbpat") || word == QLatin1String("clcfpat");
}

// Builds the raw bytes without a trailing blank: ("cf", 3, true) gives "\cf3". ToRtf adds the
// delimiter where the next text needs one.
QByteArray ControlRaw(const QString& word, int param, bool hasParam)
{
    QByteArray raw = '\\' + word.toLatin1();
    if (hasParam)
        raw += QByteArray::number(param);
    return raw;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

QByteArray RtfTextRaw(const QString& text)
{
    QByteArray raw;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            raw += '\\';
            raw += char(u);
        } else if (u == '\t') {
            raw += "\\tab ";
        } else if (u == '\n' || u == QChar::LineSeparator) {
            raw += "\\line ";
        } else if (u == '\r') {
            // Carriage returns are dropped, so CRLF line ends give a single \line.
            continue;
        } else if (u >= 0x20 && u < 0x7F) {
            raw += char(u);
        } else if (u < 0x20) {
            continue; // other control characters have no place in the text
        } else {
            const QByteArray encoded = EncodeWindows1252(QString(c));
            if (u >= 0x80 && encoded.size() == 1 && DecodeWindows1252(encoded) == QString(c))
                raw += "\\'" + encoded.toHex();
            else
                raw += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return raw;
}

// Depth and visibility are left for Reindex to set once the token is in the document.
TRtfToken RtfText(const QString& text)
{
    TRtfToken t;
    t.kind = Kind::Text;
    t.text = text;
    t.raw = RtfTextRaw(text);
    return t;
}

TRtfToken RtfControl(const QString& word, int param, bool hasParam)
{
    TRtfToken t;
    t.kind = Kind::ControlWord;
    t.word = word;
    t.param = param;
    t.hasParam = hasParam;
    t.raw = ControlRaw(word, param, hasParam);
    return t;
}

TRtfToken RtfBrace(bool open)
{
    TRtfToken t;
    t.kind = open ? Kind::GroupOpen : Kind::GroupClose;
    t.raw = open ? "{" : "}";
    return t;
}

// Parse throws AppError for input that is not RTF or whose groups are unbalanced, so no document
// exists without a valid token list and indexes.
TRtfDokument::TRtfDokument(const QByteArray& rtf)
{
    Parse(rtf);
    Reindex();
}

TRtfDokument TRtfDokument::FromFile(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Datei nicht zu öffnen: ") + file + QStringLiteral(" (") + f.errorString() +
                       QLatin1Char(')'));
    // Parse errors are rethrown with the file name appended to their message.
    try {
        return TRtfDokument(f.readAll());
    } catch (const AppError& e) {
        throw AppError(e.message() + QStringLiteral(": ") + file);
    }
}

TRtfDokument TRtfDokument::FromPlainText(const QString& text)
{
    // Each input line becomes one paragraph in the single Courier New font, ended by \par.
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}\r\n";
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final newline does not add an empty paragraph: "a\nb\n" splits into "a", "b", "" and the
    // last item is dropped. Empty text still gives one empty paragraph.
    if (!lines.isEmpty() && lines.last().isEmpty() && text.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    for (const QString& line : lines) {
        QString l = line;
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        rtf += "\\pard\\plain\\f0\\fs20 " + RtfTextRaw(l) + "\\par\r\n";
    }
    rtf += '}';
    return TRtfDokument(rtf);
}

void TRtfDokument::Parse(const QByteArray& rtf)
{
    int i = 0;
    const int n = int(rtf.size());
    while (i < n && (rtf[i] == ' ' || rtf[i] == '\r' || rtf[i] == '\n' || rtf[i] == '\t'))
        ++i;
    // Leading blanks and line ends are allowed, but the document must start with "{\rtf".
    if (rtf.mid(i, 5) != "{\\rtf")
        throw AppError(QStringLiteral("Keine RTF Datei"));
    std::vector<int> uc{1};
    QByteArray text;
    // A run of plain bytes becomes one Text token whose text is decoded as Windows-1252.
    const auto flush = [&] {
        if (text.isEmpty())
            return;
        TRtfToken t;
        t.kind = Kind::Text;
        t.raw = text;
        t.text = DecodeWindows1252(text);
        m_tokens.push_back(std::move(t));
        text.clear();
    };
    while (i < n) {
        const char c = rtf[i];
        if (c == '{') {
            flush();
            m_tokens.push_back(RtfBrace(true));
            uc.push_back(uc.back());
            ++i;
        } else if (c == '}') {
            flush();
            // A closing brace with no group open means the nesting is broken.
            if (uc.size() <= 1)
                throw AppError(QStringLiteral("RTF Gruppen sind nicht ausgeglichen"));
            uc.pop_back();
            m_tokens.push_back(RtfBrace(false));
            ++i;
            // Scanning stops at the brace that closes the outer group, and any bytes after it are
            // ignored.
            if (uc.size() == 1)
                break; // the document ends with its outer group
        } else if (c == '\r' || c == '\n') {
            // Raw line ends are not content in RTF. They are dropped and kept in no token, which
            // is why ToRtf may add its own.
            ++i;
        } else if (c != '\\') {
            text += c;
            ++i;
        } else {
            flush();
            if (i + 1 >= n)
                throw AppError(QStringLiteral("RTF endet mitten in einem Steuerwort"));
            const char d = rtf[i + 1];
            TRtfToken t;
            if (IsAsciiLetter(d)) {
                int k = i + 1;
                while (k < n && IsAsciiLetter(rtf[k]))
                    ++k;
                t.kind = Kind::ControlWord;
                t.word = QString::fromLatin1(rtf.mid(i + 1, k - i - 1));
                // A '-' counts as a sign only when a digit follows; the k++ yields the '-'
                // position and steps past it. "\fs-20 x" gives word "fs" and parameter -20, and
                // the single blank delimiter goes into the raw bytes, not the text.
                const int sign = k < n && rtf[k] == '-' && k + 1 < n && IsAsciiDigit(rtf[k + 1]) ? k++ : -1;
                const int digits = k;
                while (k < n && IsAsciiDigit(rtf[k]))
                    ++k;
                t.hasParam = k > digits;
                t.param = t.hasParam ? rtf.mid(digits, k - digits).toInt() * (sign >= 0 ? -1 : 1) : 0;
                if (k < n && rtf[k] == ' ')
                    ++k;
                if (t.word == QLatin1String("uc") && t.hasParam) {
                    uc.back() = t.param;
                } else if (t.word == QLatin1String("u") && t.hasParam) {
                    t.kind = Kind::Unicode;
                    t.text = QString(QChar(char16_t(t.param < 0 ? t.param + 65536 : t.param)));
                    for (int skipped = 0; skipped < uc.back() && k < n;) {
                        if (rtf[k] == '\r' || rtf[k] == '\n') {
                            ++k;
                            continue;
                        }
                        if (rtf[k] == '\\' && k + 1 < n && rtf[k + 1] == '\'')
                            k += 4;
                        else if (rtf[k] == '\\' || rtf[k] == '{' || rtf[k] == '}')
                            break;
                        else
                            ++k;
                        ++skipped;
                    }
                } else if (t.word == QLatin1String("bin") && t.hasParam) {
                    // \binN takes the next N bytes as binary data into the raw bytes, capped at
                    // the end of the input.
                    k = std::min(n, k + std::max(0, t.param));
                }
                t.raw = rtf.mid(i, k - i);
                i = k;
            } else if (d == '\'') {
                t.kind = Kind::Escape;
                t.raw = rtf.mid(i, 4);
                bool ok = false;
                const int byte = rtf.mid(i + 2, 2).toInt(&ok, 16);
                // An escape with invalid hex digits keeps its four raw bytes but shows nothing.
                t.text = ok ? DecodeWindows1252(QByteArray(1, char(byte))) : QString();
                i += 4;
            } else if (d == '\r' || d == '\n') {
                // A backslash followed by a line end counts as \par, but its own two bytes are
                // kept.
                t = RtfControl(QStringLiteral("par"), 0, false);
                t.raw = rtf.mid(i, 2);
                i += 2;
            } else {
                t.kind = Kind::ControlSymbol;
                t.word = QString(QLatin1Char(d));
                t.raw = rtf.mid(i, 2);
                switch (d) {
                // \~ is a no-break space and \_ a non-breaking hyphen. Escaped braces and
                // backslashes show themselves, and other symbols such as \* show nothing.
                case '~': t.text = QString(QChar(0x00A0)); break;
                case '_': t.text = QString(QChar(0x2011)); break;
                case '\\':
                case '{':
                case '}': t.text = QString(QLatin1Char(d)); break;
                default: break;
                }
                i += 2;
            }
            m_tokens.push_back(std::move(t));
        }
    }
    flush();
    // Input that ends before the outer group closes is rejected here.
    if (uc.size() != 1)
        throw AppError(QStringLiteral("RTF Gruppen sind nicht ausgeglichen"));
}

// Tokens are walked in two passes: the first sets depth and visibility and reads the tables, the
// second builds the lines of the body.
void TRtfDokument::Reindex()
{
    m_lines.clear();
    m_colors.clear();
    m_fonts.clear();
    m_colorTable = -1;

    // Depth and visibility; the font and colour tables on the way.
    int depth = 0;
    int invisibleFrom = -1; // depth of the invisible group's contents
    bool groupStart = false;
    int tableDepth = -1;
    enum class Table { None, Fonts, Colors } table = Table::None;
    TRtfFarbe color;
    int fontNumber = -1;
    QString fontName;
    int fontSkipDepth = -1;
    for (int i = 0; i < int(m_tokens.size()); ++i) {
        TRtfToken& t = m_tokens[i];
        if (t.kind == Kind::GroupOpen) {
            // An opening brace gets the depth before the increment and a closing brace the depth
            // after the decrement, so matching braces share a depth and the outer pair has depth
            // 0.
            t.depth = depth++;
            t.visible = invisibleFrom < 0 && depth > 1;
            groupStart = true;
            continue;
        }
        if (t.kind == Kind::GroupClose) {
            t.depth = --depth;
            t.visible = invisibleFrom < 0 && depth > 0;
            // The closing brace of a hidden group has already been marked invisible above, before
            // hiding ends.
            if (invisibleFrom >= 0 && depth < invisibleFrom)
                invisibleFrom = -1;
            if (fontSkipDepth >= 0 && depth < fontSkipDepth)
                fontSkipDepth = -1;
            if (table != Table::None && depth < tableDepth)
                table = Table::None;
            groupStart = false;
            continue;
        }
        t.depth = depth;
        if (groupStart) {
            groupStart = false;
            const bool destination = (t.kind == Kind::ControlSymbol && t.word == QLatin1String("*")) ||
                                     (t.kind == Kind::ControlWord && InvisibleDestinations().contains(t.word));
            // Only the outermost hidden group is tracked, so hidden groups nested inside it simply
            // end with it. The opening brace just before is hidden as well.
            if (destination && invisibleFrom < 0) {
                invisibleFrom = depth;
                m_tokens[i - 1].visible = false;
            }
            // Only the first colour table is read, and m_colorTable holds the index of its opening
            // brace.
            if (t.kind == Kind::ControlWord && t.word == QLatin1String("colortbl") && m_colorTable < 0) {
                m_colorTable = i - 1;
                table = Table::Colors;
                tableDepth = depth;
                color = {};
            } else if (t.kind == Kind::ControlWord && t.word == QLatin1String("fonttbl") && m_fonts.empty()) {
                table = Table::Fonts;
                tableDepth = depth;
            } else if (table == Table::Fonts && t.kind == Kind::ControlSymbol && t.word == QLatin1String("*")) {
                fontSkipDepth = depth;
            }
        }
        t.visible = invisibleFrom < 0 && depth > 0;
        if (table == Table::Colors) {
            if (t.kind == Kind::ControlWord && t.word == QLatin1String("red"))
                color.red = t.param;
            else if (t.kind == Kind::ControlWord && t.word == QLatin1String("green"))
                color.green = t.param;
            else if (t.kind == Kind::ControlWord && t.word == QLatin1String("blue"))
                color.blue = t.param;
            else if (t.kind == Kind::Text) {
                // Each ';' stores the colour gathered so far. "{\colortbl;\red255\green0\blue0;}"
                // gives index 0 as the empty automatic colour and index 1 as red.
                for (QChar c : t.text) {
                    if (c == QLatin1Char(';')) {
                        m_colors.push_back(color);
                        color = {};
                    }
                }
            }
        } else if (table == Table::Fonts && fontSkipDepth < 0) {
            if (t.kind == Kind::ControlWord && t.word == QLatin1String("f") && t.hasParam) {
                fontNumber = t.param;
                fontName.clear();
            } else if (t.kind == Kind::Text || t.kind == Kind::Escape || t.kind == Kind::Unicode) {
                for (QChar c : t.text) {
                    if (c == QLatin1Char(';')) {
                        if (fontNumber >= 0)
                            m_fonts.emplace_back(fontNumber, fontName.trimmed());
                        fontNumber = -1;
                        fontName.clear();
                    } else {
                        fontName += c;
                    }
                }
            }
        }
    }

    // The lines of the body.
    const int end = BodyEnd();
    LineRange line;
    line.first = BodyStart();
    // Each visible character is recorded as (token, offset). A \par or \row closes the line and
    // belongs to it, so the next line starts after it.
    for (int i = line.first; i < end; ++i) {
        const TRtfToken& t = m_tokens[i];
        if (!t.visible)
            continue;
        if (IsLineEnd(t)) {
            line.end = i + 1;
            m_lines.push_back(std::move(line));
            line = LineRange();
            line.first = i + 1;
            continue;
        }
        const QString shown = VisibleText(t);
        for (int k = 0; k < shown.size(); ++k)
            line.chars.push_back({i, k});
    }
    // A last line is always added, so LineCount is at least 1. A body that ends with \par has an
    // empty last line: plain text "a" reads back as "a\n".
    line.end = end;
    m_lines.push_back(std::move(line));
}

// The last token is the closing brace of the outer group, which lies outside the body.
int TRtfDokument::BodyEnd() const { return std::max(0, int(m_tokens.size()) - 1); }

// For FromPlainText output the tokens run: 0 '{', 1-4 \rtf1 \ansi \ansicpg1252 \deff0, 5-12 the
// font table group, 13 \pard. Skipping the header words gives 5. The hidden depth-1 brace at 12
// moves start to 13, and \pard there is returned.
int TRtfDokument::BodyStart() const
{
    // After the tables that precede the first visible character; from the
    // first paragraph or row definition there when one follows.
    const int end = BodyEnd();
    int firstChar = end;
    for (int i = 1; i < end; ++i) {
        if (m_tokens[i].visible && (!VisibleText(m_tokens[i]).isEmpty() || IsLineEnd(m_tokens[i]))) {
            firstChar = i;
            break;
        }
    }
    int start = 1;
    while (start < firstChar && m_tokens[start].kind == Kind::ControlWord && m_tokens[start].depth == 1)
        ++start;
    for (int i = start; i < firstChar; ++i) {
        if (m_tokens[i].kind == Kind::GroupClose && m_tokens[i].depth == 1 && !m_tokens[i].visible)
            start = i + 1;
    }
    for (int i = start; i < firstChar; ++i) {
        const TRtfToken& t = m_tokens[i];
        if (t.depth == 1 && t.kind == Kind::ControlWord && (t.word == QLatin1String("pard") || t.word == QLatin1String("trowd")))
            return i;
    }
    return start;
}

QString TRtfDokument::Line(int line) const
{
    // An index out of range gives an empty string instead of an error.
    if (line < 0 || line >= LineCount())
        return QString();
    QString text;
    for (const Position& p : m_lines[line].chars)
        text += VisibleText(m_tokens[p.token])[p.offset];
    return text;
}

QString TRtfDokument::PlainText() const
{
    QStringList lines;
    for (int i = 0; i < LineCount(); ++i)
        lines << Line(i);
    return lines.join(QLatin1Char('\n'));
}

void TRtfDokument::CheckRange(int line, int start, int count) const
{
    // start plus count may equal the line length, which allows inserting after the last character.
    if (line < 0 || line >= LineCount() || start < 0 || count < 0 ||
        start + count > int(m_lines[line].chars.size()))
        throw AppError(QStringLiteral("interner Fehler 2501: Textbereich außerhalb der Zeile"));
}

void TRtfDokument::ReplaceText(int line, int start, int count, const QString& text)
{
    CheckRange(line, start, count);
    const LineRange& range = m_lines[line];
    // Inserting without removing has three cases: before an existing character, after the last
    // character of a non-empty line, or into an empty line. In the last case a new token goes
    // before the line's \par.
    if (count == 0) {
        if (text.isEmpty())
            return;
        int at;
        int offset = 0;
        bool append = false;
        if (start < int(range.chars.size())) {
            at = range.chars[start].token;
            offset = range.chars[start].offset;
        } else if (!range.chars.empty()) {
            at = range.chars.back().token;
            offset = range.chars.back().offset + 1;
            append = true;
        } else {
            at = range.end > range.first && IsLineEnd(m_tokens[range.end - 1]) ? range.end - 1 : range.end;
            Insert(at, {RtfText(text)});
            return;
        }
        TRtfToken& t = m_tokens[at];
        // Inside a Text token the text is spliced in place. Next to any other kind of token, such
        // as an escape, a new Text token goes before it, or after it when appending.
        if (t.kind == Kind::Text) {
            t.text.insert(offset, text);
            t.raw = RtfTextRaw(t.text);
        } else {
            TRtfToken inserted = RtfText(text);
            inserted.depth = t.depth;
            m_tokens.insert(m_tokens.begin() + at + (append ? 1 : 0), inserted);
        }
        Reindex();
        return;
    }
    const Position first = range.chars[start];
    // Groups the offsets to remove by token, then works from the highest token index down, so
    // erasing a token does not shift the indexes still to be handled.
    std::map<int, std::vector<int>> removed;
    for (int k = start; k < start + count; ++k)
        removed[range.chars[k].token].push_back(range.chars[k].offset);
    for (auto it = removed.rbegin(); it != removed.rend(); ++it) {
        const int index = it->first;
        TRtfToken& t = m_tokens[index];
        const bool isFirst = index == first.token;
        if (t.kind == Kind::Text) {
            std::vector<int> offsets = it->second;
            // Offsets are removed in falling order, so the ones still to remove keep their place.
            // For example, line "abc" in one token with (start 1, count 1, "XY") becomes "ac" and
            // then "aXYc".
            std::sort(offsets.rbegin(), offsets.rend());
            for (int o : offsets)
                t.text.remove(o, 1);
            if (isFirst)
                t.text.insert(first.offset, text);
            t.raw = RtfTextRaw(t.text);
            if (t.text.isEmpty())
                m_tokens.erase(m_tokens.begin() + index);
        } else if (isFirst && !text.isEmpty()) {
            TRtfToken replacement = RtfText(text);
            replacement.depth = t.depth;
            t = replacement;
        } else {
            m_tokens.erase(m_tokens.begin() + index);
        }
    }
    Reindex();
}

// Splits a Text token so that the character at index starts a token of its own. Nothing happens at
// either end of the line, on other kinds of token, or at a token start.
void TRtfDokument::SplitAt(int line, int index)
{
    const LineRange& range = m_lines[line];
    if (index <= 0 || index >= int(range.chars.size()))
        return;
    const Position p = range.chars[index];
    TRtfToken& t = m_tokens[p.token];
    if (t.kind != Kind::Text || p.offset == 0)
        return;
    TRtfToken second = RtfText(t.text.mid(p.offset));
    second.depth = t.depth;
    t.text.truncate(p.offset);
    t.raw = RtfTextRaw(t.text);
    m_tokens.insert(m_tokens.begin() + p.token + 1, second);
    Reindex();
}

void TRtfDokument::ColorText(int line, int start, int count, const TRtfFarbe& color)
{
    CheckRange(line, start, count);
    if (count == 0)
        return;
    // The colour is added first, because adding it may insert a table and Reindex. The splits then
    // work on fresh positions and leave the chosen characters in tokens of their own.
    const int index = EnsureColor(color);
    SplitAt(line, start + count);
    SplitAt(line, start);
    std::vector<int> tokens;
    for (int k = start; k < start + count; ++k) {
        const int t = m_lines[line].chars[k].token;
        if (tokens.empty() || tokens.back() != t)
            tokens.push_back(t);
    }
    // Each run of adjacent character tokens gets a group of its own, so that
    // the groups nest whatever the line's formatting groups are.
    std::vector<std::pair<int, int>> runs;
    for (int t : tokens) {
        // Tokens next to each other form one run. A brace or hidden token between two characters
        // breaks the run, so the new groups never cross existing ones.
        if (!runs.empty() && runs.back().second + 1 == t)
            runs.back().second = t;
        else
            runs.emplace_back(t, t);
    }
    // Runs are wrapped from the last one backwards, and in each run the closing brace goes in
    // before the opening pair, so no insertion shifts a position still to be used. Tokens 20, 21
    // and 23 become {\cfN 20 21} and {\cfN 23}.
    for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
        m_tokens.insert(m_tokens.begin() + it->second + 1, RtfBrace(false));
        m_tokens.insert(m_tokens.begin() + it->first,
                        {RtfBrace(true), RtfControl(QStringLiteral("cf"), index, true)});
    }
    Reindex();
}

// Copies a token range as a set of whole groups. Closings of groups opened before the range are
// dropped, and groups left open are closed, so "}abc{\b x" becomes "abc{\b x}".
std::vector<TRtfToken> TRtfDokument::BalancedCopy(int first, int end) const
{
    std::vector<TRtfToken> copy;
    int open = 0;
    for (int i = first; i < end; ++i) {
        const TRtfToken& t = m_tokens[i];
        if (t.kind == Kind::GroupClose) {
            if (open == 0)
                continue; // closes a group that began before the line
            --open;
        } else if (t.kind == Kind::GroupOpen) {
            ++open;
        }
        copy.push_back(t);
    }
    for (; open > 0; --open)
        copy.push_back(RtfBrace(false));
    return copy;
}

void TRtfDokument::Insert(int at, const std::vector<TRtfToken>& tokens)
{
    m_tokens.insert(m_tokens.begin() + at, tokens.begin(), tokens.end());
    Reindex();
}

// The copy goes right after the line, and a copied \par comes along with it. A last line without
// one gets a leading \par, so the copy starts a line of its own.
void TRtfDokument::DuplicateLine(int line)
{
    if (line < 0 || line >= LineCount())
        throw AppError(QStringLiteral("interner Fehler 2502: Zeile außerhalb des Dokuments"));
    const LineRange& range = m_lines[line];
    std::vector<TRtfToken> copy = BalancedCopy(range.first, range.end);
    const bool ended = range.end > range.first && IsLineEnd(m_tokens[range.end - 1]);
    if (!ended)
        copy.insert(copy.begin(), RtfControl(QStringLiteral("par"), 0, false));
    Insert(range.end, copy);
}

void TRtfDokument::RemoveLine(int line)
{
    if (line < 0 || line >= LineCount())
        throw AppError(QStringLiteral("interner Fehler 2502: Zeile außerhalb des Dokuments"));
    LineRange range = m_lines[line];
    // The last line goes with the paragraph end before it.
    const bool ended = range.end > range.first && IsLineEnd(m_tokens[range.end - 1]);
    if (!ended && line > 0)
        range.first = m_lines[line - 1].end - 1;
    // Braces that belong to groups beyond the line stay, so that the
    // nesting remains whole.
    std::vector<bool> keep(std::size_t(range.end - range.first), false);
    std::vector<int> open;
    for (int i = range.first; i < range.end; ++i) {
        const TRtfToken& t = m_tokens[i];
        if (t.kind == Kind::GroupOpen) {
            open.push_back(i);
        } else if (t.kind == Kind::GroupClose) {
            if (open.empty())
                keep[std::size_t(i - range.first)] = true;
            else
                open.pop_back();
        }
    }
    for (int i : open)
        keep[std::size_t(i - range.first)] = true;
    // Erasing runs from the back of the range, so the keep flags still match the remaining token
    // indexes.
    for (int i = range.end - 1; i >= range.first; --i) {
        if (!keep[std::size_t(i - range.first)])
            m_tokens.erase(m_tokens.begin() + i);
    }
    Reindex();
}

void TRtfDokument::AppendLine(const QString& text)
{
    const LineRange& last = m_lines.back();
    const bool ended = last.end > last.first && IsLineEnd(m_tokens[last.end - 1]);
    std::vector<TRtfToken> tokens;
    // A \par comes first only when the last line has text and no line end. An empty last line,
    // such as the one after a final \par, takes the text itself.
    if (!ended && !last.chars.empty())
        tokens.push_back(RtfControl(QStringLiteral("par"), 0, false));
    tokens.push_back(RtfText(text));
    Insert(BodyEnd(), tokens);
}

void TRtfDokument::AppendBody(const TRtfDokument& other)
{
    // The other document's body is copied without its outer closing brace. Colour indexes above 0
    // that exist in its table are mapped into this table; 0 and unknown indexes keep their
    // numbers.
    std::vector<TRtfToken> body(other.m_tokens.begin() + other.BodyStart(), other.m_tokens.begin() + other.BodyEnd());
    for (TRtfToken& t : body) {
        if (t.kind == Kind::ControlWord && t.hasParam && IsColorWord(t.word) && t.param > 0 &&
            t.param < int(other.m_colors.size())) {
            t.param = EnsureColor(other.m_colors[std::size_t(t.param)]);
            t.raw = ControlRaw(t.word, t.param, true);
        }
    }
    Insert(BodyEnd(), body);
}

// Returns an index of at least 1, because the automatic colour at 0 is never reused. A new colour
// goes before the closing brace of the first colour table: ";\red255\green0\blue0;" has two
// entries, so the next colour gets 2.
int TRtfDokument::EnsureColor(const TRtfFarbe& color)
{
    for (int i = 1; i < int(m_colors.size()); ++i) {
        if (m_colors[std::size_t(i)] == color)
            return i;
    }
    const std::vector<TRtfToken> entry{RtfControl(QStringLiteral("red"), color.red, true),
                                       RtfControl(QStringLiteral("green"), color.green, true),
                                       RtfControl(QStringLiteral("blue"), color.blue, true), RtfText(QStringLiteral(";"))};
    if (m_colorTable >= 0) {
        int depth = 0;
        for (int i = m_colorTable; i < int(m_tokens.size()); ++i) {
            if (m_tokens[i].kind == Kind::GroupOpen)
                ++depth;
            else if (m_tokens[i].kind == Kind::GroupClose && --depth == 0) {
                const int index = std::max(1, int(m_colors.size()));
                if (m_colors.empty()) // a table without the automatic colour: keep numbering from 1
                    Insert(i, {RtfText(QStringLiteral(";"))});
                // After the lone ';' has been inserted, the table's closing brace has moved up by
                // one.
                Insert(i + (m_colors.empty() ? 1 : 0), entry);
                return index;
            }
        }
    }
    // A new table after the font table, or after the document's first
    // control words.
    int at = 1;
    // Without a colour table, a new one goes right after the group that holds the font table. If
    // there is no font table, it goes after the leading control words. It starts with the
    // automatic colour, so the new colour is 1.
    while (at < int(m_tokens.size()) && m_tokens[at].kind == Kind::ControlWord)
        ++at;
    for (int i = at; i < int(m_tokens.size()); ++i) {
        const TRtfToken& t = m_tokens[i];
        if (t.kind == Kind::ControlWord && t.word == QLatin1String("fonttbl")) {
            int depth = 1;
            for (int k = i + 1; k < int(m_tokens.size()); ++k) {
                if (m_tokens[k].kind == Kind::GroupOpen)
                    ++depth;
                else if (m_tokens[k].kind == Kind::GroupClose && --depth == 0) {
                    at = k + 1;
                    break;
                }
            }
            break;
        }
    }
    std::vector<TRtfToken> table{RtfBrace(true), RtfControl(QStringLiteral("colortbl"), 0, false),
                                 RtfText(QStringLiteral(";"))};
    table.insert(table.end(), entry.begin(), entry.end());
    table.push_back(RtfBrace(false));
    Insert(at, table);
    return 1;
}

// Only the first font table is known; an unknown number gives an empty name.
QString TRtfDokument::FontName(int number) const
{
    for (const auto& [n, name] : m_fonts) {
        if (n == number)
            return name;
    }
    return QString();
}

QByteArray TRtfDokument::ToRtf() const
{
    QByteArray rtf;
    for (std::size_t i = 0; i < m_tokens.size(); ++i) {
        const TRtfToken& t = m_tokens[i];
        rtf += t.raw;
        // A control word ends at a blank before text that would continue it.
        if (t.kind == Kind::ControlWord && !t.raw.endsWith(' ') && i + 1 < m_tokens.size() &&
            m_tokens[i + 1].kind == Kind::Text) {
            const char next = m_tokens[i + 1].raw.isEmpty() ? ' ' : m_tokens[i + 1].raw[0];
            if (IsAsciiLetter(next) || IsAsciiDigit(next) || next == ' ' || next == '-')
                rtf += ' ';
        }
        // Paragraphs on lines of their own, so that a reader of the lines
        // finds each paragraph's text on one line.
        if (IsLineEnd(t) || (t.kind == Kind::GroupClose && t.depth == 1 && !t.visible))
            rtf += "\r\n";
    }
    return rtf;
}

void TRtfDokument::SaveToFile(const QString& file) const
{
    ReplacementFile replacement(file);
    QFile f(replacement.name());
    // Commit is reached only when opening, writing and flushing all succeed; any failure throws
    // first.
    if (!f.open(QIODevice::WriteOnly) || f.write(ToRtf()) < 0 || !f.flush())
        throw AppError(QStringLiteral("Datei nicht zu schreiben: ") + file + QStringLiteral(" (") + f.errorString() +
                       QLatin1Char(')'));
    f.close();
    replacement.Commit();
}
