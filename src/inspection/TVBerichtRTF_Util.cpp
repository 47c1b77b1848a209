/*
 * Fills RTF report templates from the run queries of the data module. Text in square brackets is a
 * variable: either a fixed name such as SEITE or DATUM, or alias.column with a printf-like format
 * after %, read from the current row of the query the alias names. ProcessTemplate fills one page
 * and repeats a [BLOCK] line once per observation. BerichtErstellen loads the template per page
 * and either joins the pages with a marker line or hands each page to a printer. PostProcessRtf
 * then turns the -NEUESEITE- and -FUSSNOTE- markers of the saved file into RTF page breaks and
 * footnotes.
 */
#include "inspection/TVBerichtRTF_Util.h"

#include "base/AppError.h"
#include "base/FileLookup.h"
#include "base/Messages.h"
#include "base/ReplacementFile.h"
#include "db/TQuery.h"
#include "inspection/BefahrungTexte.h"
#include "inspection/DMDBBefahrung.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

// Observation rows that Rot reports as rated above 0 are coloured with this.
const TRtfFarbe Rotfarbe{255, 0, 0};
// Widths and precisions beyond this are refused as formatting errors.
constexpr int MaxBreite = 1000;

// The first percent sign stays as text and %1 takes the format, so "5.2z" is shown as '%5.2z'.
QString FormatError(const QString& format)
{
    return QStringLiteral("Format '%%1' ungültig oder nicht passend zum Argument").arg(format);
}

// Maps each template alias to its query in the run data module. An unknown alias gives null, which
// the caller turns into an error text in the report.
TQuery* AliasQuery(const QString& alias)
{
    TDMBefahrung& dm = DMBefahrung();
    if (alias == QLatin1String("BER"))
        return &dm.QryTVBericht;
    if (alias == QLatin1String("TVBEF"))
        return &dm.QryTVBefahrung;
    if (alias == QLatin1String("TVER"))
        return &dm.QryTVEreignis;
    if (alias == QLatin1String("ZWBER"))
        return &dm.QryZWBericht;
    if (alias == QLatin1String("ZWBEF"))
        return &dm.QryZWBefahrung;
    if (alias == QLatin1String("ZWER"))
        return &dm.QryZWEreignis;
    return nullptr;
}

void CheckRow(const TQuery& query, const QString& column)
{
    // A closed or empty query has no current row to read a column from.
    if (!query.Active() || query.IsEmpty())
        throw AppError(QStringLiteral("Kein aktueller Datensatz für ") + column);
}

// Skips a control word or symbol starting at the backslash at i; returns
// the index after it and its word (empty for symbols).
int SkipControl(const QByteArray& text, int i, QByteArray& word)
{
    word.clear();
    // i must point at a backslash. For example, in "\fs24 Text" the word is "fs" and the result
    // points at "T", past the digits and the one delimiting space.
    int k = i + 1;
    if (k >= text.size())
        return k;
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    // A hex escape \'hh takes three characters after the backslash, cut short at the end of the
    // text.
    if (text[k] == '\'')
        return std::min(int(text.size()), k + 3);
    // A symbol such as \{ or \~ is the backslash plus exactly one character.
    if (!letter(text[k]))
        return k + 1;
    while (k < text.size() && letter(text[k]))
        word += text[k++];
    if (k < text.size() && text[k] == '-')
        ++k;
    while (k < text.size() && text[k] >= '0' && text[k] <= '9')
        ++k;
    if (k < text.size() && text[k] == ' ')
        ++k;
    return k;
}

} // namespace

QString FormatTemplateValue(const QString& format, const TVariablenWert& value)
{
    // Accepts flags, an optional width, an optional precision and one letter. For example, "-8.2f"
    // gives flags "-", width 8, precision 2 and conversion f.
    static const QRegularExpression pattern(QStringLiteral("^([-+ 0#]*)(\\d*)(?:\\.(\\d*))?([A-Za-z])$"));
    const QRegularExpressionMatch m = pattern.match(format);
    if (!m.hasMatch())
        throw AppError(FormatError(format));
    const QString flags = m.captured(1);
    const int width = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
    // Precision is known by whether its group matched, so "8.f" has precision 0 while "8f" has
    // none.
    const bool hasPrecision = m.capturedStart(3) >= 0;
    const int precision = hasPrecision ? m.captured(3).toInt() : -1;
    // These caps keep a format such as "99999s" from producing a huge string.
    if (width > MaxBreite || precision > MaxBreite)
        throw AppError(FormatError(format));
    // The letter is taken case-insensitively, so "F" and "f" format alike.
    const char conversion = m.captured(4).toLower().at(0).toLatin1();
    QByteArray muster = '%' + flags.toLatin1();
    if (width > 0)
        muster += QByteArray::number(width);
    if (hasPrecision)
        muster += '.' + QByteArray::number(precision);
    switch (conversion) {
    case 'f':
    case 'e':
    case 'g':
    case 'n':
    case 'm':
        // n and m are printed as plain f, with no grouping or currency; for example, "8.2m" with
        // 3.14159 gives "    3.14".
        muster += conversion == 'n' || conversion == 'm' ? 'f' : conversion;
        return QString::asprintf(muster.constData(), value.zahl());
    case 'd':
    case 'u':
    case 'x':
        // The ll length lets the 64-bit value go through asprintf; for example, "5d" with 42 gives
        // "   42".
        muster += "ll";
        muster += conversion;
        return QString::asprintf(muster.constData(), static_cast<long long>(value.ganzzahl()));
    case 's': {
        QString text = value.text();
        // Precision cuts the text and width pads it, on the right when "-" is set; "-6.3s" of
        // "Abcdef" gives "Abc   ". Width never cuts a longer text.
        if (hasPrecision)
            text.truncate(precision);
        return flags.contains(QLatin1Char('-')) ? text.leftJustified(width) : text.rightJustified(width);
    }
    default: throw AppError(FormatError(format));
    }
}

QString TTVBerichtRTF::ResolveTemplateVariable(const QString& variable) const
{
    // Fixed names are matched case-insensitively and take precedence over alias.column.
    const QString name = variable.toUpper();
    if (name == QLatin1String("SEITE"))
        return QString::number(Seite);
    if (name == QLatin1String("SCHABLONE"))
        return Schablone;
    if (name == QLatin1String("DATUM"))
        return Jetzt().date().toString(QStringLiteral("dd.MM.yyyy"));
    if (name == QLatin1String("UHRZEIT"))
        return Jetzt().time().toString(QStringLiteral("hh:mm:ss"));
    if (name == QLatin1String("PROJEKT"))
        return Projekt;
    // BLOCK elsewhere in a line vanishes; [BLOCK] at the start of a line is handled by
    // ProcessTemplate.
    if (name == QLatin1String("BLOCK"))
        return QString();
    // For example, "tvbef.band%-10s" splits into alias TVBEF, column BAND and format "-10s".
    const qsizetype percent = variable.indexOf(QLatin1Char('%'));
    const QString reference = percent < 0 ? variable : variable.left(percent);
    const QString format = percent < 0 ? QString() : variable.mid(percent + 1);
    const qsizetype dot = reference.indexOf(QLatin1Char('.'));
    const QString alias = (dot < 0 ? reference : reference.left(dot)).trimmed().toUpper();
    const QString column = dot < 0 ? QString() : reference.mid(dot + 1).trimmed().toUpper();
    const TQuery* query = AliasQuery(alias);
    if (!query)
        return QStringLiteral("Fehler in Variable: ") + variable;
    try {
        // TVER.LANGTEXTBER is computed from the row by LangtextBerOf rather than read from a
        // column, so it is never looked up by name.
        const bool computed = alias == QLatin1String("TVER") && column == QLatin1String("LANGTEXTBER");
        if (!computed)
            query->FieldByName(column);
        CheckRow(*query, column);
        TVariablenWert value;
        // Values are read lazily, so only the accessor the conversion letter needs touches the
        // field; an s format never converts the column to a number.
        value.text = [&] { return computed ? LangtextBerOf(*query) : query->FieldByName(column).AsString().trimmed(); };
        value.zahl = [&] { return computed ? value.text().toDouble() : query->FieldByName(column).AsFloat(); };
        value.ganzzahl = [&] { return computed ? value.text().toLongLong() : query->FieldByName(column).AsInteger(); };
        QString result = FormatTemplateValue(format, value);
        // CRLF inside a field value becomes a single LF.
        result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        return result;
    } catch (const AppError& e) {
        // A failure becomes visible text in the report instead of stopping it.
        return QStringLiteral("Fehler: ") + e.message();
    }
}

TQuery& TTVBerichtRTF::Befahrungen() const
{
    return m_final ? DMBefahrung().QryTVBefahrung : DMBefahrung().QryZWBefahrung;
}

TQuery& TTVBerichtRTF::Ereignisse() const
{
    return m_final ? DMBefahrung().QryTVEreignis : DMBefahrung().QryZWEreignis;
}

bool TTVBerichtRTF::Rot() const
{
    const TQuery& q = Ereignisse();
    // Final observations are rated by ZBKLASSE and staged ones by BEWERTUNG; a missing, null or
    // non-numeric value is not red.
    const QString column = m_final ? QStringLiteral("ZBKLASSE") : QStringLiteral("BEWERTUNG");
    if (!q.HasField(column) || q.FieldByName(column).IsNull())
        return false;
    try {
        return q.FieldByName(column).AsFloat() > 0;
    } catch (const AppError&) {
        return false;
    }
}

void TTVBerichtRTF::FillLine(TRtfDokument& page, int line) const
{
    int from = 0;
    for (;;) {
        // The line is reread on each pass because ReplaceText changes it.
        const QString text = page.Line(line);
        const int open = int(text.indexOf(QLatin1Char('['), from));
        if (open < 0)
            return;
        const int close = int(text.indexOf(QLatin1Char(']'), open + 1));
        if (close < 0)
            return;
        const QString value = ResolveTemplateVariable(text.mid(open + 1, close - open - 1));
        page.ReplaceText(line, open, close - open + 1, value);
        // The search resumes after the inserted value, so brackets inside a value are not resolved
        // again. For example, in "[A] [B]" with A giving "x", the search continues at index 1 of
        // "x [B]".
        from = open + int(value.size());
    }
}

void TTVBerichtRTF::ProcessTemplate(TRtfDokument& page)
{
    // Each call fills one page, and BerichtErstellen resets Seite to 0, so pages are counted from
    // 1.
    ++Seite;
    for (int line = 0; line < page.LineCount(); ++line) {
        if (page.Line(line).left(7).toUpper() != QLatin1String("[BLOCK]")) {
            FillLine(page, line);
            continue;
        }
        // The [BLOCK] marker is cut, and the rest of the line becomes the row pattern.
        page.ReplaceText(line, 0, 7, QString());
        TQuery& ereignisse = Ereignisse();
        // A run without observations leaves no empty row behind.
        if (!ereignisse.Active() || ereignisse.IsEmpty()) {
            // line-- cancels the loop's ++line, so the line that moves up into this place is
            // checked next.
            page.RemoveLine(line--);
            continue;
        }
        const TQuery::Bookmark current = ereignisse.GetBookmark();
        // For each observation except the last, the pattern line is first duplicated and then the
        // original is filled, so the copy below becomes the pattern for the next row. With 3
        // observations the one line becomes three filled lines, and line ends on the last of them.
        for (ereignisse.First();; ereignisse.Next(), ++line) {
            const bool more = ereignisse.RecNo() + 1 < ereignisse.RecordCount();
            if (more)
                page.DuplicateLine(line);
            FillLine(page, line);
            if (Rot())
                page.ColorText(line, 0, int(page.Line(line).size()), Rotfarbe);
            if (!more)
                break;
        }
        // Restores the observation that was current before the loop.
        ereignisse.GotoBookmark(current);
    }
}

void BerichtErstellen(TTVBerichtRTF& bericht, const QString& schablone, bool ganzerBericht, const QString& ausgabe,
                      const std::function<void(const TRtfDokument& page, int seite)>& printPage)
{
    // Filling replaces variables in the loaded page itself, so each page needs a fresh load of the
    // template.
    const auto load = [&] {
        try {
            TRtfDokument page = TRtfDokument::FromFile(ResolveFileName(schablone));
            // The same colour number on every page, so that pages can be joined.
            page.EnsureColor(Rotfarbe);
            return page;
        } catch (const AppError&) {
            // A load failure is reported with the template name in place of the loader's own
            // message.
            throw AppError(QStringLiteral("Fehler beim Öffnen der Schablonendatei: ") + schablone);
        }
    };
    // Loaded before the branch, so a bad template fails before the run loop or any wait message
    // starts.
    TRtfDokument page = load();
    bericht.Schablone = schablone;
    bericht.Seite = 0;
    if (!ganzerBericht) {
        bericht.ProcessTemplate(page);
        if (printPage)
            printPage(page, bericht.Seite);
        else
            page.SaveToFile(ausgabe);
    } else {
        TQuery& befahrungen = bericht.Befahrungen();
        // Only the whole report needs runs; a single page is filled from whatever rows are
        // current.
        if (!befahrungen.Active() || befahrungen.IsEmpty())
            throw AppError(QStringLiteral("Der Bericht hat keine Befahrungen."));
        WaitOpen(QStringLiteral("Der Report wird erstellt ..."));
        const TQuery::Bookmark current = befahrungen.GetBookmark();
        TRtfDokument dokument;
        try {
            // One page per run, each filled while the loop holds that run as the current row.
            for (befahrungen.First(); !befahrungen.Eof(); befahrungen.Next()) {
                // The first page reuses the template already loaded above.
                if (bericht.Seite > 0)
                    page = load();
                bericht.ProcessTemplate(page);
                if (printPage) {
                    printPage(page, bericht.Seite);
                } else if (bericht.Seite == 1) {
                    // The first page becomes the document, header included; later pages add only
                    // their body.
                    dokument = page;
                } else {
                    // The page ends where the next begins; the last page
                    // needs no break after it.
                    dokument.AppendLine(QStringLiteral("-NEUESEITE-"));
                    dokument.AppendBody(page);
                }
            }
        } catch (...) {
            befahrungen.GotoBookmark(current);
            WaitClose();
            throw;
        }
        befahrungen.GotoBookmark(current);
        WaitClose();
        if (!printPage)
            dokument.SaveToFile(ausgabe);
    }
    // Only a saved file is post-processed, so printed pages keep any -FUSSNOTE- marker as plain
    // text.
    if (!printPage)
        PostProcessRtf(ausgabe);
}

QByteArray PostProcessRtfLine(const QByteArray& line)
{
    static const QByteArray neueSeite = "-NEUESEITE-";
    static const QByteArray fussnote = "-FUSSNOTE-";
    // In a line with -NEUESEITE-, only its first occurrence is replaced and footnotes are not
    // handled.
    if (const int p = int(line.indexOf(neueSeite)); p >= 0)
        return line.left(p) + "\\page " + line.mid(p + neueSeite.size());
    const int p = int(line.indexOf(fussnote));
    if (p < 0)
        return line;
    // For example, "A-FUSSNOTE-Note text\par" becomes "A{\footnote Note text}\par".
    const QByteArray rest = line.mid(p + fussnote.size());
    // The footnote ends where a group that began before it closes, at a
    // paragraph or cell end, or where a group it opened would stay open.
    int depth = 0;
    int end = 0;
    for (int i = 0; i < rest.size();) {
        const char c = rest[i];
        if (c == '\r' || c == '\n')
            break;
        if (c == '\\') {
            QByteArray word;
            const int next = SkipControl(rest, i, word);
            if (depth == 0 && (word == "par" || word == "row" || word == "cell" || word == "sect" || word == "page"))
                break;
            i = next;
        } else if (c == '{') {
            ++depth;
            ++i;
        } else if (c == '}') {
            if (depth == 0)
                break;
            --depth;
            ++i;
        } else {
            ++i;
        }
        // end moves only at depth 0, so a group opened inside the footnote but never closed stays
        // outside the braces.
        if (depth == 0)
            end = i;
    }
    // Only the first -FUSSNOTE- in a line is converted.
    return line.left(p) + "{\\footnote " + rest.left(end) + '}' + rest.mid(end);
}

void PostProcessRtf(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Datei nicht zu öffnen: ") + file);
    // Splitting at LF and keeping each line's CR leaves the file's line ends as they were.
    const QList<QByteArray> lines = in.readAll().split('\n');
    in.close();
    ReplacementFile replacement(file);
    QFile out(replacement.name());
    if (!out.open(QIODevice::WriteOnly))
        throw AppError(QStringLiteral("Datei nicht zu schreiben: ") + replacement.name());
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        const bool cr = line.endsWith('\r');
        if (cr)
            line.chop(1);
        // The last piece gets no LF, so a file without a final newline stays without one.
        out.write(PostProcessRtfLine(line) + (cr ? "\r" : "") + (i + 1 < lines.size() ? "\n" : ""));
    }
    // A failing write throws before Commit, so the unprocessed file stays in place.
    if (!out.flush())
        throw AppError(QStringLiteral("Datei nicht zu schreiben: ") + replacement.name());
    out.close();
    replacement.Commit();
}

QStringList TemplateFiles(const QString& folder)
{
    QStringList files;
    const QDir dir(ResolveFileName(folder));
    // Names are sorted case-insensitively, and only plain files ending in .RTF, in any case, are
    // kept.
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        if (name.endsWith(QLatin1String(".RTF"), Qt::CaseInsensitive))
            files << name;
    }
    return files;
}
