/*
 * Computes the sketch's pixel geometry and texts from the fixed rectangles of the header. A
 * junction's x scales its distance by the pipe width over the scale length, and the cursor text
 * does the inverse, so both depend on the same 257-pixel width of Rohr. The rays, manhole centres
 * and pipe pen need no database state.
 */
#include "network/HSkizze_Util.h"

#include "base/Formatting.h"
#include "base/Messages.h"

#include <cmath>

namespace HSkizze {

RohrStil StilDerKanalart(int idKanalart)
{
    switch (idKanalart) {
    case 0: return {0, 0, 0, Linie::Durchgezogen};
    case 1: return {255, 0, 255, Linie::StrichPunkt};
    case 2: return {0, 0, 255, Linie::Gestrichelt};
    case 3: return {128, 0, 0, Linie::Durchgezogen};
    case 4: return {255, 0, 0, Linie::StrichPunktPunkt};
    default: return {0, 255, 0, Linie::Durchgezogen};
    }
}

StutzenMarke Marke(double eos, double laenge, int pos)
{
    StutzenMarke m;
    // Worked: eos 5 on laenge 10 gives lround(257 * 0.5) = lround(128.5) = 129, plus the pipe's
    // left 146, so x = 275.
    m.x = int(std::lround(Rohr.width() * eos / laenge)) + Rohr.left();
    const bool oben = pos > 7;
    // n is the pipe edge the marker grows from: 98 above the pipe, 121 below it. The sign e flips
    // every offset, so the same numbers build both orientations.
    const int n = oben ? Rohr.top() - 2 : Rohr.top() + Rohr.height() - 2;
    const int e = oben ? -1 : 1;
    m.stiel = QLine(m.x, n, m.x, n + 20 * e);
    m.fahne = {QPoint(m.x, n + 15 * e), QPoint(m.x + 10, n), QPoint(m.x, n)};
    // The head spans 20 to 25 pixels from the edge; min and max keep the corners ordered when e is
    // -1.
    m.kopf = QRect(QPoint(m.x - 3, std::min(n + 20 * e, n + 25 * e)), QPoint(m.x + 3, std::max(n + 20 * e, n + 25 * e)));
    return m;
}

QPoint Mitte(const QRect& kreis) { return {kreis.left() + kreis.width() / 2, kreis.top() + kreis.height() / 2}; }

QLine Strahl(const QPoint& mitte, double winkel)
{
    const auto punkt = [&](double r) {
        return QPoint(int(std::lround(mitte.x() + r * std::cos(winkel))),
                      int(std::lround(mitte.y() + r * std::sin(winkel))));
    };
    return {punkt(26), punkt(42)};
}

QString EntfernungsText(int x, double laenge)
{
    static const QString prefix = Translate(QStringLiteral("Entfernung vom Schacht oben: "));
    if (laenge == 0)
        return Translate(QStringLiteral("Haltungslänge unbekannt"));
    // Worked: x 128 on laenge 10 gives 128 * 10 / 257 = 4.98 m.
    return prefix + DisplayNumber(x * laenge / Rohr.width(), 2, true).rightJustified(4) + QStringLiteral(" m");
}

QString StutzenLoeschenFrage(const QString& position, const QString& eos)
{
    QString text = Translate(
        QStringLiteral("Nun wird der aktuelle Stutzen gelöscht: \\nStutzen %s bei %s m \\nSind Sie sicher ?"));
    // The placeholders are filled in order, the first with position and the next with eos; a text
    // without a placeholder stays as it is.
    for (const QString& wert : {position, eos}) {
        const qsizetype at = text.indexOf(QStringLiteral("%s"));
        if (at >= 0)
            text.replace(at, 2, wert);
    }
    return text + CrLf;
}

} // namespace HSkizze
