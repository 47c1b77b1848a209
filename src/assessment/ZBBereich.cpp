/*
 * Decides whether a value falls into a row of a range table and builds the text a matching row
 * adds to the report. BereichSuchen walks the rows in order and asks BereichPasst for each one.
 * BereichPasst tests the lower operator with VON on the left and, when the second operator is
 * present, the upper operator with x on the left; both tests go through the local Vergleich
 * helper.
 */
#include "assessment/ZBBereich.h"

#include <QLocale>

namespace {

std::optional<bool> Vergleich(double links, const QString& op, double rechts)
{
    const QString o = op.trimmed();
    if (o == QLatin1String("="))
        return links == rechts;
    if (o == QLatin1String(">"))
        return links > rechts;
    if (o == QLatin1String(">="))
        return links >= rechts;
    if (o == QLatin1String("<"))
        return links < rechts;
    if (o == QLatin1String("<="))
        return links <= rechts;
    // Unknown operator text gives no result, which both callers treat as no match.
    return std::nullopt;
}

} // namespace

bool BereichPasst(const TZBBereich& bereich, double x)
{
    const std::optional<bool> erster = Vergleich(bereich.von, bereich.vergleich1, x);
    if (!erster || !*erster)
        return false;
    if (bereich.vergleich2.trimmed().isEmpty())
        return true;
    // With VON 10, "<=", "<" and BIS 20, x 15 passes because 10<=15 and 15<20 both hold. x 20
    // fails at this second test because 20<20 is false.
    const std::optional<bool> zweiter = Vergleich(x, bereich.vergleich2, bereich.bis);
    return zweiter && *zweiter;
}

const TZBBereich* BereichSuchen(const std::vector<TZBBereich>& bereiche, double x)
{
    for (const TZBBereich& b : bereiche) {
        if (BereichPasst(b, x))
            return &b;
    }
    return nullptr;
}

QString BereichBeschreibung(const TZBBereich& bereich, double x)
{
    // With those values and x 15 this gives " Vergleich: 10<= 15.00 <20".
    return QStringLiteral(" Vergleich: ") + ZahlKurz(bereich.von) + bereich.vergleich1.trimmed() + QLatin1Char(' ') +
           Zahl2(x) + QLatin1Char(' ') + bereich.vergleich2.trimmed() + ZahlKurz(bereich.bis);
}

QString ZahlKurz(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }

QString Zahl2(double value) { return QString::number(value, 'f', 2); }
