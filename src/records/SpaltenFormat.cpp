/*
 * Decides how the grids show a column. SpaltenFormat maps the dictionary type letter to a kind,
 * and refines a number by the first rule in a fixed table whose table and column patterns both
 * match. The unit comes from that rule, else from the hint text, else from the kind. SpaltenTitel
 * appends the unit to the caption, and AnzeigeText formats a value with the decimals its kind
 * gives. The rule patterns are compiled once, on first use, and reused.
 */
#include "records/SpaltenFormat.h"

#include "base/Formatting.h"

#include <QRegularExpression>

#include <vector>

namespace {

// The kinds of the number fields, by table and column (whole names,
// without regard to case; "*" stands for every table). The first rule that
// matches decides; a number no rule names is a factor.
struct Regel {
    const char* tabelle;
    const char* spalte;
    TAnzeigeArt art;
    const char* einheit; // nullptr: from the hint or the kind
};

// Each pattern must match the whole name. "HALTUNG_GKR2" matches the second rule through the
// optional "\w+_" prefix and becomes a coordinate; "sohlevon" matches the third rule and becomes a
// height.
const Regel Regeln[] = {
    {"*", "(\\w+_)?GKHOEHE\\d?", TAnzeigeArt::Hoehe, nullptr},
    {"*", "(\\w+_)?GK[RH]\\d?", TAnzeigeArt::Koordinate, nullptr},
    {"*", "SOHLE(VON|BIS)?", TAnzeigeArt::Hoehe, nullptr},
    {"*", "TIEFE|UBERDECKUNG", TAnzeigeArt::Tiefe, nullptr},
    {"*", "LANGE\\w*|EOS(VID)?|DURCHMESSER|UTEIL(DURCHM|HOHE|LANGE)", TAnzeigeArt::Laenge, nullptr},
    {"*", "GEFAELLE", TAnzeigeArt::Gefaelle, nullptr},
    {"HALTUNG", "GEWAHRLERST", TAnzeigeArt::Ganzzahl, "Tage"},
};

// The compiled patterns, plus a pointer back into the static Regeln array, which outlives every
// use.
struct KompilierteRegel {
    QRegularExpression tabelle;
    QRegularExpression spalte;
    const Regel* regel;
};

// The group makes the anchors apply to the whole alternation. Without it, "^TIEFE|UBERDECKUNG$"
// would also accept "TIEFENXY".
QRegularExpression Ganz(const char* pattern)
{
    return QRegularExpression(QStringLiteral("^(") + QString::fromLatin1(pattern) + QStringLiteral(")$"),
                              QRegularExpression::CaseInsensitiveOption);
}

const std::vector<KompilierteRegel>& KompilierteRegeln()
{
    // A function-local static is built once, on the first call, and the language makes that
    // initialisation thread-safe.
    static const std::vector<KompilierteRegel> regeln = [] {
        std::vector<KompilierteRegel> result;
        // "*" becomes "\w*", which accepts any table name made only of word characters, the empty
        // one included.
        for (const Regel& r : Regeln)
            result.push_back({Ganz(qstrcmp(r.tabelle, "*") == 0 ? "\\w*" : r.tabelle), Ganz(r.spalte), &r});
        return result;
    }();
    return regeln;
}

// The unit a hint names at its end or before further words: "Länge in m",
// "Profilbreite in mm", "Gefälle in Promille".
QString EinheitAusHinweis(const QString& hint)
{
    // The match is case-sensitive and needs a word boundary after the unit. "in mm" gives "mm"
    // because that alternative is tried first; "in Metern" gives nothing.
    static const QRegularExpression einheit(QStringLiteral("\\bin (mm|cm|m|Promille|Prozent|Tagen)\\b"));
    const QRegularExpressionMatch m = einheit.match(hint);
    if (!m.hasMatch())
        return QString();
    const QString wort = m.captured(1);
    // The spelled-out units become their signs; mm, cm and m are returned as they stand.
    if (wort == QLatin1String("Promille"))
        return QStringLiteral("‰");
    if (wort == QLatin1String("Prozent"))
        return QStringLiteral("%");
    if (wort == QLatin1String("Tagen"))
        return QStringLiteral("Tage");
    return wort;
}

// The unit used when neither a rule nor the hint names one; Ganzzahl, Faktor, Text and Datum have
// none.
QString EinheitDerArt(TAnzeigeArt art)
{
    switch (art) {
    case TAnzeigeArt::Laenge:
    case TAnzeigeArt::Hoehe:
    case TAnzeigeArt::Tiefe:
    case TAnzeigeArt::Koordinate: return QStringLiteral("m");
    case TAnzeigeArt::Gefaelle: return QStringLiteral("‰");
    default: return QString();
    }
}

} // namespace

int TSpaltenFormat::Stellen() const
{
    switch (art) {
    case TAnzeigeArt::Laenge:
    case TAnzeigeArt::Hoehe:
    case TAnzeigeArt::Tiefe:
    case TAnzeigeArt::Koordinate:
    case TAnzeigeArt::Faktor: return 3;
    case TAnzeigeArt::Gefaelle: return 2;
    default: return 0;
    }
}

// Faktor shows up to 3 decimals with trailing zeros dropped. Ganzzahl, Text and Datum have 0
// decimals, so they are not fixed either.
bool TSpaltenFormat::FesteStellen() const { return art != TAnzeigeArt::Faktor && Stellen() > 0; }

bool TSpaltenFormat::Rechtsbuendig() const { return art != TAnzeigeArt::Text && art != TAnzeigeArt::Datum; }

TSpaltenFormat SpaltenFormat(const QString& table, const QString& column, const QString& typ, const QString& hint,
                             bool verweis)
{
    // The default is Text with no unit, returned for every letter that is neither a date nor a
    // number, such as C, L or B.
    TSpaltenFormat f;
    const QString letter = typ.trimmed().toUpper();
    // The reference check comes first, so a lookup field shows as a whole number whatever its
    // letter.
    if (verweis)
        return {TAnzeigeArt::Ganzzahl, QString()};
    if (letter == QLatin1String("D") || letter == QLatin1String("@"))
        return {TAnzeigeArt::Datum, QString()};
    const bool ganz = letter == QLatin1String("S") || letter == QLatin1String("I");
    const bool gleitkomma = letter == QLatin1String("F") || letter == QLatin1String("N");
    if (!ganz && !gleitkomma)
        return f;
    f.art = ganz ? TAnzeigeArt::Ganzzahl : TAnzeigeArt::Faktor;
    const char* einheit = nullptr;
    // Table and column are trimmed before matching, and the first rule where both match decides.
    for (const KompilierteRegel& r : KompilierteRegeln()) {
        if (r.tabelle.match(table.trimmed()).hasMatch() && r.spalte.match(column.trimmed()).hasMatch()) {
            // A whole-number column stays whole whatever its name says.
            if (gleitkomma || r.regel->art == TAnzeigeArt::Ganzzahl)
                f.art = r.regel->art;
            // A whole-number column named TIEFE keeps Ganzzahl and gets no rule unit. Its unit
            // then comes only from the hint, since Ganzzahl has none.
            einheit = r.regel->einheit;
            break;
        }
    }
    // The unit is chosen in this order: the rule's own unit, then the unit the hint names, then
    // the unit of the kind.
    f.einheit = einheit ? QString::fromUtf8(einheit) : EinheitAusHinweis(hint);
    if (f.einheit.isEmpty())
        f.einheit = EinheitDerArt(f.art);
    return f;
}

// No name or hint is known here, so no unit is given.
TSpaltenFormat SpaltenFormat(FieldType type)
{
    switch (type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt: return {TAnzeigeArt::Ganzzahl, QString()};
    case FieldType::Float: return {TAnzeigeArt::Faktor, QString()};
    case FieldType::DateTime:
    case FieldType::Date: return {TAnzeigeArt::Datum, QString()};
    default: return {};
    }
}

QString SpaltenTitel(const QString& caption, const TSpaltenFormat& format)
{
    // "Tiefe" with unit "m" becomes "Tiefe [m]"; any '[' in the caption counts as a unit already
    // named.
    if (format.einheit.isEmpty() || caption.contains(QLatin1Char('[')))
        return caption;
    return caption + QStringLiteral(" [") + format.einheit + QLatin1Char(']');
}

QString AnzeigeText(const QVariant& value, const TSpaltenFormat& format)
{
    // Both an invalid value and a NULL show as empty.
    if (!value.isValid() || value.isNull())
        return QString();
    switch (format.art) {
    case TAnzeigeArt::Text:
    case TAnzeigeArt::Datum: return VariantToText(value);
    case TAnzeigeArt::Ganzzahl: {
        bool ok = false;
        // Whole numbers go through double and are shown with 0 fixed decimals; a value that is not
        // numeric is shown as text.
        const double number = value.toDouble(&ok);
        return ok ? DisplayNumber(number, 0, true) : VariantToText(value);
    }
    default: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        // A slope is shown with 2 fixed decimals, and a Faktor with up to 3 and no trailing zeros.
        return ok ? DisplayNumber(number, format.Stellen(), format.FesteStellen()) : VariantToText(value);
    }
    }
}
