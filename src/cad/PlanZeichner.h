#pragma once

#include "cad/PlanZeichnung.h"

#include <cmath>
#include <numbers>

// The pen of the plan drawing: adds primitives to a drawing, with sizes
// given in millimetres on the sheet and turned into metres by the sheet's
// scale. Used by the drawing of the network and of the sheet's frame.
class TPlanZeichner {
public:
    explicit TPlanZeichner(TPlanZeichnung& z) : m_z(z) {}

    const TPlanBlatt& Blatt() const { return m_z.blatt; }
    TPlanZeichnung& Zeichnung() { return m_z; }
    // Millimetres on the sheet as metres.
    double Mm(double mm) const { return m_z.blatt.Welt(mm); }
    // The world point of a point on the sheet (mm from its lower left corner).
    TPlanPunkt AufBlatt(double xMm, double yMm) const
    {
        return {m_z.blatt.ursprungX + Mm(xMm), m_z.blatt.ursprungY + Mm(yMm)};
    }

    void Linie(TPlanEbene ebene, const TPlanPunkt& a, const TPlanPunkt& b, TPlanFarbe farbe, double breite)
    {
        m_z.linien.push_back({ebene, {a, b}, farbe, breite, false, false});
    }
    void Zug(TPlanEbene ebene, std::vector<TPlanPunkt> punkte, TPlanFarbe farbe, double breite, bool geschlossen,
             bool gefuellt = false)
    {
        m_z.linien.push_back({ebene, std::move(punkte), farbe, breite, geschlossen, gefuellt});
    }
    void Kreis(TPlanEbene ebene, const TPlanPunkt& mitte, double radius, TPlanFarbe farbe, double breite,
               bool gefuellt = false, bool farbig = false)
    {
        m_z.kreise.push_back({ebene, mitte, radius, farbe, breite, gefuellt, farbig});
    }
    // A text of the height in mm on the sheet; empty texts are left out.
    void Text(TPlanEbene ebene, const QString& text, const TPlanPunkt& punkt, double hoeheMm, double winkel,
              TPlanFarbe farbe, int ausrichtung = 0)
    {
        if (!text.trimmed().isEmpty())
            m_z.texte.push_back({ebene, text, punkt, Mm(hoeheMm), winkel, farbe, ausrichtung});
    }

private:
    TPlanZeichnung& m_z;
};

inline TPlanPunkt Verschoben(const TPlanPunkt& p, double dx, double dy) { return {p.x + dx, p.y + dy}; }

// The angle of a direction in degrees, turned into (-90, 90] so that a text
// along it reads from left to right.
inline double LesbarerWinkel(double grad)
{
    while (grad > 90)
        grad -= 180;
    while (grad <= -90)
        grad += 180;
    return grad;
}

inline double Grad(double bogen) { return bogen * 180.0 / std::numbers::pi; }

// Draws the frame, north arrow, legend, scale bar, title block and the
// kilometre grid of the sheet.
void ZeichneRahmen(TPlanZeichner& stift, const TPlanKopf& kopf, bool mitRaster);
