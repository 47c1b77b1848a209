/*
 * Builds the "|"-marked condition line that each window stores for a filter, and reads such lines
 * back into condition records. SelektFelder takes field metadata from the data dictionary, and
 * ReferenzWerte queries the value list of a reference field. WertLiteral and BedingungText format
 * one condition, BedingungsZeile joins them, and ZeilenTeile, InWerte and OhneQuotes take that
 * format apart again for Einlesen. TSelektion keeps the window's filter list, loaded from and
 * saved to the window's section of the settings file, plus up to eleven condition records; the one
 * at m_current is being edited. Init must run first because the other members index into the
 * fields and filters it loads.
 */
#include "records/Selektion.h"

#include "base/AppError.h"
#include "base/Formatting.h"
#include "base/Messages.h"
#include "base/SettingsFiles.h"
#include "db/DMDBDatadict.h"
#include "db/DatadictSource.h"
#include "db/SqlFunctions.h"
#include "db/TQuery.h"
#include "records/SortDefinition.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Settings section of a window: window "W" gives "W_SELECTVALUES", used by both Init and
// SaveFilters.
QString SelectSection(const QString& window) { return window + QStringLiteral("_SELECTVALUES"); }

const QString UngueltigeDefinition = QStringLiteral("Fehler: ungültige Definition.");

QString DatumMeldung()
{
    return QStringLiteral("Der im String enthaltene Wert muß ein gültiges Datum sein.\r\n"
                          "Der String muß aus zwei oder drei Zahlen bestehen, die durch einen Punkt voneinander "
                          "getrennt sind.\r\n"
                          "Jahreswerte zwischen 0 und 99 gelten für das aktuelle Jahrhundert.\r\n");
}

// Both type letters count as dates, so both are validated by FilterDatum and written as
// DD.MM.YYYY.
bool IsDateType(const QString& typ) { return typ == QLatin1String("@") || typ == QLatin1String("D"); }

// The display field of a referenced table that the dictionary names none for.
QString DisplayFieldOf(const QString& lookupS)
{
    // NAME is tried before BEZEICH; the result is empty when the referenced table has neither.
    for (const char* name : {"NAME", "BEZEICH"}) {
        if (DMDatadict().FindField(lookupS, QString::fromLatin1(name)))
            return QString::fromLatin1(name);
    }
    return QString();
}

// Returns the first entry whose ID equals the trimmed id, or nullptr; the entry ID itself is not
// trimmed here.
const TReferenzWert* FindWert(const std::vector<TReferenzWert>& werte, const QString& id)
{
    for (const TReferenzWert& w : werte) {
        if (w.id == id.trimmed())
            return &w;
    }
    return nullptr;
}

} // namespace

bool TSelektFeld::IsReference() const
{
    // A field named only "ID" is the table's own key, not a reference, hence the length check.
    return name.startsWith(QLatin1String("ID"), Qt::CaseInsensitive) && name.size() > 2;
}

bool TSelektFeld::Quoted() const
{
    return typ == QLatin1String("C") || typ == QLatin1String("L") || typ == QLatin1String("B") || IsDateType(typ);
}

std::vector<TSelektFeld> SelektFelder(const QString& table, QString& prefix)
{
    // The dictionary lookup is the only source of fields, so a missing table aborts with AppError
    // rather than giving an empty list.
    const DDictTable* t = DMDatadict().FindTable(table);
    if (!t)
        throw AppError(QStringLiteral("Interner Fehler: Referenztabelle nicht gefunden: ") + table);
    // The prefix is returned through the out parameter; TSelektion::Init relies on this to
    // overwrite the prefix it read earlier.
    prefix = t->praefix;
    std::vector<TSelektFeld> felder;
    for (const DDictField& f : t->fields) {
        TSelektFeld feld;
        // Names and type letters are trimmed and upper-cased, so later comparisons against "C",
        // "D", "I" and so on work regardless of dictionary spelling.
        feld.name = f.name.trimmed().toUpper();
        feld.typ = f.typ.trimmed().toUpper();
        feld.anzeige = Translate(FieldLabel(f));
        feld.lookupS = f.lookupS.trimmed();
        feld.lookupF = f.lookupF.trimmed();
        // A display field given explicitly in the dictionary wins; only an empty one falls back to
        // NAME or BEZEICH.
        if (feld.lookupF.isEmpty() && !feld.lookupS.isEmpty())
            feld.lookupF = DisplayFieldOf(feld.lookupS);
        felder.push_back(feld);
    }
    return felder;
}

std::vector<TReferenzWert> ReferenzWerte(const TSelektFeld& feld, bool ordered)
{
    if (feld.lookupS.isEmpty() || feld.lookupF.isEmpty())
        throw AppError(QStringLiteral("Fehler: Dieses Feld ist nicht zur Selektion geeignet oder das Datadictionary "
                                      "ist nicht auf dem neuesten Stand.") +
                       CrLf + QStringLiteral("Referenzfeld:    ") + feld.lookupF + CrLf +
                       QStringLiteral("Referenztabelle: ") + feld.lookupS + CrLf + QStringLiteral("Orginalfeld:     ") +
                       feld.name);
    TQuery query(QStringLiteral("DB"));
    // Column 0 is always the ID and column 1 the display field; the loop below depends on this
    // order.
    query.SQL = {QStringLiteral("SELECT"), QStringLiteral("ID,") + feld.lookupF, QStringLiteral("FROM"), feld.lookupS};
    if (ordered)
        query.SQL << QStringLiteral("ORDER BY") << feld.lookupF;
    query.Open();
    std::vector<TReferenzWert> werte;
    // The number of records is read before the loop so the vector allocates once.
    werte.reserve(std::size_t(query.RecordCount()));
    for (int row = 0; row < query.RecordCount(); ++row)
        werte.push_back({VariantToText(query.Value(row, 0)), VariantToText(query.Value(row, 1))});
    return werte;
}

const std::array<TOperator, 8>& Operatoren()
{
    // The array order defines the operator codes 1 to 8; code 7 ("in") and code 8 ("LIKE") are
    // tested by number elsewhere in this file, so reordering changes their meaning.
    static const std::array<TOperator, 8> ops{{
        {QStringLiteral("gleich"), QStringLiteral("=")},
        {QStringLiteral("ungleich"), QStringLiteral("<>")},
        {QStringLiteral("kleiner"), QStringLiteral("<")},
        {QStringLiteral("kleiner gleich"), QStringLiteral("<=")},
        {QStringLiteral("größer"), QStringLiteral(">")},
        {QStringLiteral("größer gleich"), QStringLiteral(">=")},
        {QStringLiteral("in"), QStringLiteral("in")},
        {QStringLiteral("ähnlich"), QStringLiteral("LIKE")},
    }};
    return ops;
}

// Codes are 1-based so that 0 can mean "unknown"; "in" and "IN" both give 7 because case is
// ignored.
int OperatorCode(const QString& sign)
{
    const QString s = sign.trimmed();
    for (std::size_t i = 0; i < Operatoren().size(); ++i) {
        if (Operatoren()[i].sign.compare(s, Qt::CaseInsensitive) == 0)
            return int(i) + 1;
    }
    return 0;
}

QDate FilterDatum(const QString& text)
{
    // Captures day, month and an optional year of one to four digits; anything else, including a
    // third dot without a year, fails the match.
    static const QRegularExpression form(QStringLiteral(R"(^\s*(\d{1,2})\.(\d{1,2})(?:\.(\d{1,4}))?\s*$)"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return QDate();
    int year = QDate::currentDate().year();
    // A year typed as 24 becomes the current century plus 24; with no year part the current year
    // is used.
    if (m.capturedLength(3) > 0) {
        year = m.captured(3).toInt();
        if (year < 100)
            year += QDate::currentDate().year() / 100 * 100;
    }
    // QDate is built as year, month, day; an impossible combination such as 31.2. gives an invalid
    // date, which callers turn into DatumMeldung.
    return QDate(year, m.captured(2).toInt(), m.captured(1).toInt());
}

QString WertBeimVerlassen(const TSelektFeld& feld, const QString& text)
{
    // Empty text is left alone so that the box may be cleared; non-date fields are never checked
    // here.
    if (!IsDateType(feld.typ) || text.trimmed().isEmpty())
        return text;
    const QDate date = FilterDatum(text);
    if (!date.isValid())
        throw AppError(DatumMeldung());
    return DateToText(date);
}

QString WertLiteral(const TSelektFeld& feld, int operatorCode, const QString& text)
{
    // "|" marks the parts of a stored line; a value holding one could not be read back.
    if (text.contains(QLatin1Char('|')))
        throw AppError(QStringLiteral("Das Zeichen | kann in einem Filterwert nicht verwendet werden."));
    // LIKE always gets a quoted string, even on numeric fields, so patterns with wildcards reach
    // SQL as text.
    if (operatorCode == 8)
        return SqlString(text);
    if (IsDateType(feld.typ)) {
        const QDate date = FilterDatum(text);
        if (!date.isValid())
            throw AppError(DatumMeldung());
        // Dates are re-written in the normal form, so "1.2.24" is stored as a full DD.MM.YYYY
        // literal.
        return SqlString(DateToText(date));
    }
    if (feld.Quoted())
        return SqlString(text);
    // Float values pass through TypedFloat and FloatToText, so the literal uses a point regardless
    // of how the user typed it.
    if (feld.typ == QLatin1String("F") || feld.typ == QLatin1String("N")) {
        const std::optional<double> value = TypedFloat(text);
        if (!value)
            throw AppError(QStringLiteral("Kein gültiger Gleitkommawert: ") + text);
        return FloatToText(*value);
    }
    if (feld.typ == QLatin1String("I") || feld.typ == QLatin1String("S")) {
        const std::optional<qint64> value = TypedInteger(text);
        if (!value)
            throw AppError(QStringLiteral("Kein gültiger Ganzzahlwert: ") + text);
        return QString::number(*value);
    }
    // Type letters not named above are quoted like text.
    return SqlString(text);
}

void TBedingung::Reset()
{
    *this = TBedingung();
    // After the reset the operator code is 1, and the caption is set to match so the dialog shows
    // "gleich".
    opText = Operatoren()[0].caption;
}

QString BedingungText(const QString& prefix, const TSelektFeld& feld, const TBedingung& b)
{
    // The code must be 1 to 8 because it indexes Operatoren() below with b.op - 1.
    if (b.op < 1 || b.op > int(Operatoren().size()))
        throw AppError(QStringLiteral("Interner Fehler: unbekanntes Operatorzeichen: ") + b.opText);
    QString value;
    QString endMark = QStringLiteral("| ");
    // For "in", a reference writes its IDs as integers; other fields write each value as a
    // literal, e.g. ids "a" and "b" on a text field give "('a','b')".
    if (b.op == 7) {
        if (b.gewaehltIds.isEmpty())
            throw AppError(QStringLiteral("Bitte erst einen Wert anwählen."));
        QStringList parts;
        for (const QString& v : b.gewaehltIds)
            parts << (feld.IsReference() ? QString::number(v.trimmed().toLongLong()) : WertLiteral(feld, 7, v));
        value = QLatin1Char('(') + parts.join(QLatin1Char(',')) + QLatin1Char(')');
    } else if (feld.IsReference()) {
        if (b.wertId.trimmed().isEmpty())
            throw AppError(QStringLiteral("Bitte erst einen Wert anwählen."));
        value = QString::number(b.wertId.trimmed().toLongLong());
        // The end mark without a trailing blank only changes whitespace; ZeilenTeile trims every
        // part, so both forms read back the same.
        endMark = QStringLiteral("|");
    } else {
        value = WertLiteral(feld, b.op, b.wert);
    }
    // A text field NAME with prefix P, operator 1 and value x gives "(|P.NAME |= |'x'| )"; its
    // split parts 1 to 3 are field, sign and value.
    return QStringLiteral("(|") + prefix + QLatin1Char('.') + feld.name + QStringLiteral(" |") +
           Operatoren()[std::size_t(b.op - 1)].sign + QStringLiteral(" |") + value + endMark + QLatin1Char(')');
}

// The connective of condition i sits between i and i+1; the last condition's connective is never
// written, and a missing one counts as empty.
QString BedingungsZeile(const QStringList& texte, const QStringList& verbindungen)
{
    QString line = QStringLiteral("(");
    for (int i = 0; i < texte.size(); ++i) {
        line += texte[i];
        if (i + 1 < texte.size())
            line += verbindungen.value(i);
    }
    // The trailing " AND " matches the default "alles" line, which also ends in AND.
    return line + QStringLiteral(") AND ");
}

QStringList ZeilenTeile(const QString& line)
{
    // For two conditions the split gives "((", field, sign, value, ")AND(", field, sign, value,
    // ")) AND"; that is why condition i starts at part 4i+1.
    QStringList parts = line.trimmed().split(QLatin1Char('|'));
    for (QString& p : parts)
        p = p.trimmed();
    return parts;
}

QString OhneQuotes(const QString& value)
{
    const QString v = value.trimmed();
    // "'O''Brien'" becomes "O'Brien"; a value that is not fully enclosed has all its quotes
    // removed.
    if (v.size() >= 2 && v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\''))) {
        QString inner = v.mid(1, v.size() - 2);
        return inner.replace(QStringLiteral("''"), QStringLiteral("'"));
    }
    QString plain = v;
    return plain.remove(QLatin1Char('\''));
}

QStringList InWerte(const QString& valuePart)
{
    QString v = valuePart.trimmed();
    if (v.startsWith(QLatin1Char('(')))
        v.remove(0, 1);
    if (v.endsWith(QLatin1Char(')')))
        v.chop(1);
    QStringList values;
    QString current;
    bool inQuotes = false;
    // The quote toggle runs before the comma test, so a comma inside 'a,b' does not split the
    // value.
    for (const QChar c : v) {
        if (c == QLatin1Char('\''))
            inQuotes = !inQuotes;
        if (c == QLatin1Char(',') && !inQuotes) {
            values << OhneQuotes(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // "()" gives an empty list; a trailing comma as in "(a,)" still adds an empty last value
    // because values already exist.
    if (!current.trimmed().isEmpty() || !values.isEmpty())
        values << OhneQuotes(current);
    return values;
}

void TSelektion::Init(const QString& table, const QString& windowName)
{
    m_table = table;
    m_window = windowName;
    m_filters = TNamedList{};
    m_felder.clear();
    // The conditions are reset before the filter list is refilled, so no record refers to the
    // previous table.
    Neustart();
    const QString file = IniFiles().Selektieren;
    m_filters.titles = ReadSectionKeys(SelectSection(windowName), file);
    for (const QString& title : m_filters.titles)
        m_filters.texts << ReadString(SelectSection(windowName), title, file, QStringLiteral(" "));
    // This prefix goes into the "alles" line; SelektFelder replaces it afterwards with the table's
    // own prefix, and throws only once the filters are already loaded.
    m_prefix = DMDatadict().FindPraefixInDictionary(table);
    if (m_filters.titles.isEmpty()) {
        m_filters.titles << Translate(QStringLiteral("alles"));
        m_filters.texts << m_prefix + QStringLiteral(".ID >=0 AND");
    }
    // Index 0 is the standard filter, which StandardSelected tests for.
    m_filters.index = 0;
    m_felder = SelektFelder(table, m_prefix);
}

void TSelektion::SaveFilters() const
{
    const QString file = IniFiles().Selektieren;
    // The whole section is erased before writing, so renamed or deleted titles do not survive as
    // old keys.
    EraseSettingsSection(SelectSection(m_window), file);
    QList<IniEntry> entries;
    for (int i = 0; i < m_filters.count(); ++i)
        entries.push_back({SelectSection(m_window), m_filters.titles[i], m_filters.texts[i]});
    WriteSettings(file, entries);
}

int TSelektion::FeldIndex(const QString& name) const
{
    for (std::size_t i = 0; i < m_felder.size(); ++i) {
        // Case is ignored and the given name trimmed, so the lower-case field names of a stored
        // line still resolve.
        if (m_felder[i].name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

QString TSelektion::TitelAbgelehnt(const QString& title) const
{
    // The duplicate check is case-sensitive, because QStringList::contains is used with its
    // default.
    if (m_filters.titles.contains(title))
        return QStringLiteral("Einen Filter mit der Bezeichnung [%1] gibt es bereits.").arg(title);
    // The title is the key of the filter in selektieren.ini.
    if (title.contains(QLatin1Char('=')) || title.trimmed().isEmpty() || title.trimmed() != title)
        return QStringLiteral("Eine Filterbezeichnung darf nicht leer sein, nicht mit einem Leerzeichen beginnen "
                              "oder enden und kein Gleichheitszeichen enthalten.");
    return QString();
}

void TSelektion::NeuerFilter(const QString& title)
{
    // No title check happens here; TitelAbgelehnt is the separate check. The empty line makes
    // Einlesen reset record 0.
    m_filters.titles << title;
    m_filters.texts << QString();
    m_filters.index = m_filters.count() - 1;
    Neustart();
}

QString TSelektion::Umbenennen(const QString& title)
{
    // Any index of 0 or below counts as the standard filter, so it can be neither renamed nor
    // deleted.
    if (StandardSelected())
        return QStringLiteral("Der Standardfilter kann nicht bearbeitet werden.");
    m_filters.titles[m_filters.index] = title;
    return QString();
}

QString TSelektion::Loeschen()
{
    if (StandardSelected())
        return QStringLiteral("Dieser Standardfilter kann nicht gelöscht werden.");
    // Title and text are removed at the same index to keep the two lists parallel.
    m_filters.titles.removeAt(m_filters.index);
    m_filters.texts.removeAt(m_filters.index);
    m_filters.index = 0;
    Neustart();
    return QString();
}

void TSelektion::Neustart()
{
    // All eleven records are reset, not only those up to m_current, so stale conditions cannot
    // reappear when the index grows.
    for (TBedingung& b : m_bed)
        b.Reset();
    m_current = 0;
}

QString TSelektion::Weiter(const QString& verbindung)
{
    const TSelektFeld* feld = CurrentFeld();
    // With m_current at 10 the next index would be 11, past the last record, so the eleventh
    // condition cannot be followed by another.
    if (!feld || m_current + 1 >= MaxBedingungen)
        throw AppError(UngueltigeDefinition);
    // The result is discarded; the call only raises for an incomplete condition before the
    // connective is set and the index moves.
    BedingungText(m_prefix, *feld, Current());
    Current().verbindung = verbindung;
    ++m_current;
    return Einlesen(m_current);
}

void TSelektion::Speichern()
{
    QStringList texte, verbindungen;
    // Every condition from 0 to the current one must have a known field; one empty field rejects
    // the whole line.
    for (int i = 0; i <= m_current; ++i) {
        const int f = FeldIndex(m_bed[i].feld);
        if (f < 0)
            throw AppError(UngueltigeDefinition);
        texte << BedingungText(m_prefix, m_felder[std::size_t(f)], m_bed[i]);
        verbindungen << m_bed[i].verbindung;
    }
    // Only the in-memory list changes; SaveFilters writes it to the file.
    m_filters.texts[m_filters.index] = BedingungsZeile(texte, verbindungen);
}

QString TSelektion::Einlesen(int i)
{
    TBedingung& b = m_bed[std::size_t(i)];
    b.Reset();
    const QString line = m_filters.text();
    const QStringList parts = ZeilenTeile(line);
    // A line with fewer than 4i+4 parts has no condition i, so the record stays in its reset
    // state.
    if (StandardSelected() || line.trimmed().isEmpty() || parts.size() < 4 * i + 4)
        return QString();
    const QString fieldPart = parts[4 * i + 1];
    // The prefix before the dot is dropped; only the field name is kept and looked up.
    b.feld = fieldPart.mid(fieldPart.indexOf(QLatin1Char('.')) + 1).trimmed();
    const int f = FeldIndex(b.feld);
    if (f < 0)
        return UngueltigeDefinition;
    const TSelektFeld& feld = m_felder[std::size_t(f)];
    b.anzeige = feld.anzeige;
    const QString sign = parts[4 * i + 2].trimmed().toUpper();
    b.opText = sign;
    b.op = OperatorCode(sign);
    if (b.op == 0) {
        // The code falls back to 1 so the record holds a valid operator, while opText keeps the
        // unknown sign for display.
        b.op = 1;
        return QStringLiteral("Interner Fehler: unbekanntes Operatorzeichen: ") + sign;
    }
    const QString valuePart = parts[4 * i + 3];
    if (!feld.IsReference()) {
        if (b.op == 7) {
            // For non-reference "in" values, the shown list and the written list are the same
            // texts.
            b.gewaehlt = b.gewaehltIds = InWerte(valuePart);
            b.wert = b.gewaehlt.value(0);
        } else {
            b.wert = OhneQuotes(valuePart);
        }
        return QString();
    }
    std::vector<TReferenzWert> werte;
    try {
        // The value list is reloaded from the database on every read-back; a query error is
        // returned as the message, not raised.
        werte = ReferenzWerte(feld);
    } catch (const AppError& e) {
        return e.message();
    }
    // A stored reference value is an ID, so each one must still exist in the reference table; one
    // missing ID rejects the condition.
    const QStringList ids = b.op == 7 ? InWerte(valuePart) : QStringList{valuePart};
    for (const QString& id : ids) {
        const TReferenzWert* w = FindWert(werte, id);
        if (!w)
            return UngueltigeDefinition;
        if (b.op == 7) {
            b.gewaehlt << w->text;
            b.gewaehltIds << w->id;
        }
        // The first matched entry becomes the single value, so switching from "in" to another
        // operator keeps a sensible value.
        if (b.wertId.isEmpty()) {
            b.wertId = w->id;
            b.wert = w->text;
        }
    }
    return QString();
}

QStringList TSelektion::Beschreibung() const
{
    QStringList lines{QStringLiteral("Filter:") + QLatin1Char(' ') + m_filters.title()};
    if (StandardSelected())
        return lines;
    for (int i = 0; i <= m_current; ++i) {
        const TBedingung& b = m_bed[std::size_t(i)];
        // Records without a label have no field chosen and are left out of the description.
        if (b.anzeige.isEmpty())
            continue;
        QString values = b.wert;
        if (b.op == 7) {
            values.clear();
            // For "in", each chosen value is followed by a blank, so the line shows every value
            // instead of only the first.
            for (const QString& v : b.gewaehlt)
                values += v + QLatin1Char(' ');
        }
        lines << b.anzeige + QStringLiteral(" ist ") + b.opText + QLatin1Char(' ') + values + QLatin1Char(' ') +
                     b.verbindung;
    }
    return lines;
}

const TSelektFeld* TSelektion::CurrentFeld() const
{
    // The record stores the field by name, so the pointer is looked up again on each call and is
    // only valid until m_felder changes.
    const int f = FeldIndex(m_bed[std::size_t(m_current)].feld);
    return f < 0 ? nullptr : &m_felder[std::size_t(f)];
}

void TSelektion::SetFeld(int fieldIndex)
{
    // An index outside the field list, such as -1 for no selection, leaves the record unchanged.
    if (fieldIndex < 0 || fieldIndex >= int(m_felder.size()))
        return;
    TBedingung& b = Current();
    // Values of another field would be meaningless after a change, so they are cleared; choosing
    // the same field again keeps them.
    if (b.feld != m_felder[std::size_t(fieldIndex)].name) {
        b.wert.clear();
        b.wertId.clear();
        b.gewaehlt.clear();
        b.gewaehltIds.clear();
    }
    b.feld = m_felder[std::size_t(fieldIndex)].name;
    b.anzeige = m_felder[std::size_t(fieldIndex)].anzeige;
}

QString ZeileAusText(const QString& table, const QString& text)
{
    QString prefix;
    const std::vector<TSelektFeld> felder = SelektFelder(table, prefix);
    const QStringList words = SourceLineWords(text);
    QStringList texte, verbindungen;
    // Words are consumed in triples plus an optional connective: "NAME = Meier und ORT in A,B"
    // reads 0–2, the connective at 3, then 4–6, and ends at 7.
    for (int i = 0; i < words.size();) {
        if (i + 3 > words.size())
            throw AppError(QStringLiteral("Unvollständige Bedingung: ") + words.mid(i).join(QLatin1Char(' ')));
        const QString name = words[i].trimmed();
        const auto feld = std::find_if(felder.begin(), felder.end(), [&name](const TSelektFeld& f) {
            return f.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (feld == felder.end())
            throw AppError(QStringLiteral("Unbekanntes Feld: ") + name);
        TBedingung b;
        b.Reset();
        b.op = OperatorCode(words[i + 1]);
        // When no sign matches, button captions are tried, so "kleiner" gives code 3 just as "<"
        // does.
        for (std::size_t o = 0; b.op == 0 && o < Operatoren().size(); ++o) {
            if (Operatoren()[o].caption.compare(words[i + 1], Qt::CaseInsensitive) == 0)
                b.op = int(o) + 1;
        }
        if (b.op == 0)
            throw AppError(QStringLiteral("Interner Fehler: unbekanntes Operatorzeichen: ") + words[i + 1]);
        // Only "in" splits its value at commas; for other operators a comma stays part of the
        // value.
        QStringList values = b.op == 7 ? words[i + 2].split(QLatin1Char(',')) : QStringList{words[i + 2]};
        if (feld->IsReference()) {
            const std::vector<TReferenzWert> werte = ReferenzWerte(*feld);
            for (QString& v : values) {
                // The display text is matched first and the ID only as a fallback, so a text that
                // looks like another entry's ID resolves to the entry with that text.
                auto w = std::find_if(werte.begin(), werte.end(), [&v](const TReferenzWert& r) {
                    return r.text.trimmed().compare(v.trimmed(), Qt::CaseInsensitive) == 0;
                });
                if (w == werte.end())
                    w = std::find_if(werte.begin(), werte.end(), [&v](const TReferenzWert& r) { return r.id == v.trimmed(); });
                if (w == werte.end())
                    throw AppError(UngueltigeDefinition + QLatin1Char(' ') + v);
                v = w->id;
            }
        }
        // Both fields get the first value: BedingungText takes wertId for references and wert for
        // other fields.
        b.wert = b.wertId = values.value(0);
        if (b.op == 7)
            b.gewaehlt = b.gewaehltIds = values;
        texte << BedingungText(prefix, *feld, b);
        i += 3;
        if (i < words.size()) {
            const QString joint = words[i].toUpper();
            if (joint == QLatin1String("UND") || joint == QLatin1String("AND"))
                verbindungen << QStringLiteral("AND");
            else if (joint == QLatin1String("ODER") || joint == QLatin1String("OR"))
                verbindungen << QStringLiteral("OR");
            else
                throw AppError(QStringLiteral("und oder oder erwartet: ") + words[i]);
            ++i;
            // A connective must be followed by another condition; a trailing "und" is refused.
            if (i == words.size())
                throw AppError(QStringLiteral("Unvollständige Bedingung nach ") + words[i - 1]);
        }
    }
    if (texte.isEmpty())
        throw AppError(QStringLiteral("Keine Bedingung angegeben."));
    // The limit equals the dialog's record count, so every line built here can also be read back
    // by Einlesen.
    if (texte.size() > TSelektion::MaxBedingungen)
        throw AppError(QStringLiteral("Mehr als 11 Bedingungen."));
    return BedingungsZeile(texte, verbindungen);
}
