#pragma once

#include <QString>

#include <optional>
#include <vector>

// A row of a range table: VON, the two operators and BIS with the row's
// result (a factor, points or a class).
struct TZBBereich {
    double von = 0;
    QString vergleich1;
    QString vergleich2;
    double bis = 0;
    double wert = 0;
};

// The range rule: VON VERGLEICH1 x holds (VON on the left) and, unless
// VERGLEICH2 is blank, x VERGLEICH2 BIS holds (x on the left). The
// operators are "=", ">", ">=", "<", "<="; any other text never matches.
bool BereichPasst(const TZBBereich& bereich, double x);

// The first row that matches x, or none.
const TZBBereich* BereichSuchen(const std::vector<TZBBereich>& bereiche, double x);

// " Vergleich: " + VON + VERGLEICH1 + " " + x + " " + VERGLEICH2 + BIS,
// the description a matching row adds to a report line.
QString BereichBeschreibung(const TZBBereich& bereich, double x);

// Numbers in the rating report: the shortest general form ("500", "0.5")
// and fixed with two decimals ("0.50").
QString ZahlKurz(double value);
QString Zahl2(double value);
