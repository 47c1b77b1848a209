#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// One token of an RTF text: a group brace, a control word ("\b0"), a
// control symbol ("\~"), a run of plain text, a character escape ("\'e4")
// or a Unicode character ("\u8364?" with its fallback). Raw is the text
// the token is written as; tokens read from a file keep their raw text, so
// that what is not changed is written back byte for byte.
struct TRtfToken {
    enum class Kind { GroupOpen, GroupClose, ControlWord, ControlSymbol, Text, Escape, Unicode };
    Kind kind = Kind::Text;
    QByteArray raw;
    QString word;       // control word name or symbol character
    int param = 0;
    bool hasParam = false;
    QString text;       // the characters the token shows where it is visible
    // Set by the index: the group depth before the token and whether the
    // token lies in the document's visible text (not in a font table,
    // colour table, style sheet, header, picture, ...).
    int depth = 0;
    bool visible = false;
};

struct TRtfFarbe {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const TRtfFarbe&) const = default;
};

// An RTF document held as its tokens. Groups, control words, the font and
// colour tables stay as they were read; only what is changed through the
// operations below is written anew. The visible text is indexed by line (a
// paragraph, "\par", or a table row, "\row"; a cell end "\cell" shows as a
// tab) and each character maps back to the token that shows it, so that a
// range of a line can be replaced keeping the formatting of its first
// character, coloured through the colour table, and a line duplicated.
class TRtfDokument {
public:
    TRtfDokument() = default;
    // Parses RTF text; raises AppError when the text is not RTF
    // ("{\rtf" at its start) or its groups do not close.
    explicit TRtfDokument(const QByteArray& rtf);

    // Reads the file; raises AppError naming the file when it cannot be
    // read or is not RTF.
    static TRtfDokument FromFile(const QString& file);
    // A document of plain paragraphs in the default font, one per line.
    static TRtfDokument FromPlainText(const QString& text);

    QByteArray ToRtf() const;
    // Writes the document under a temporary name and puts it in the
    // file's place; raises AppError when that fails.
    void SaveToFile(const QString& file) const;

    int LineCount() const { return int(m_lines.size()); }
    QString Line(int line) const;
    // The whole visible text, lines joined with "\n".
    QString PlainText() const;

    // Replaces count characters of the line from start (0-based) with text;
    // the new text takes the formatting of the first replaced character
    // (with count 0, of the character at start, or of the line's last
    // character at its end). A line break in the text becomes "\line".
    void ReplaceText(int line, int start, int count, const QString& text);
    // Colours count characters of the line from start; the colour is taken
    // from the colour table or added to it.
    void ColorText(int line, int start, int count, const TRtfFarbe& color);
    // Inserts a copy of the line with its formatting after it.
    void DuplicateLine(int line);
    // Removes the line with its paragraph end.
    void RemoveLine(int line);
    // Adds a paragraph with the text at the end of the document.
    void AppendLine(const QString& text);
    // Appends the body (everything after the font, colour and style tables)
    // of another document made from the same template.
    void AppendBody(const TRtfDokument& other);

    // The index of the colour in the colour table, adding it (and the
    // table) when missing. Index 0 is the automatic colour.
    int EnsureColor(const TRtfFarbe& color);
    const std::vector<TRtfFarbe>& Colors() const { return m_colors; }
    // The font names of the font table by number.
    QString FontName(int number) const;

    const std::vector<TRtfToken>& Tokens() const { return m_tokens; }

private:
    struct Position {
        int token;
        int offset;
    };
    struct LineRange {
        int first = 0; // first token of the line
        int end = 0;   // one past the line's paragraph end (or the body's end)
        std::vector<Position> chars;
    };

    void Parse(const QByteArray& rtf);
    void Reindex();
    int BodyStart() const;
    int BodyEnd() const;
    void SplitAt(int line, int index);
    std::vector<TRtfToken> BalancedCopy(int first, int end) const;
    void Insert(int at, const std::vector<TRtfToken>& tokens);
    void CheckRange(int line, int start, int count) const;

    std::vector<TRtfToken> m_tokens;
    std::vector<LineRange> m_lines;
    std::vector<TRtfFarbe> m_colors;
    std::vector<std::pair<int, QString>> m_fonts;
    int m_colorTable = -1; // index of the colour table's opening brace
};

// RTF tokens for text: plain ASCII as it is, "\", "{", "}" escaped, other
// characters of Windows-1252 as "\'xx", the rest as "\uN?", a tab as
// "\tab", a line break as "\line".
QByteArray RtfTextRaw(const QString& text);
TRtfToken RtfText(const QString& text);
TRtfToken RtfControl(const QString& word, int param, bool hasParam);
TRtfToken RtfBrace(bool open);
