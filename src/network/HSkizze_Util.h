#pragma once

#include <QLine>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The geometry of the section sketch, without any painting: the drawing
// area of 557 x 155 pixels with the upper manhole as a circle on the left,
// the lower one on the right and the pipe as a bar between them; the
// junctions as flags along the pipe, the inlets and outlets as rays.
namespace HSkizze {

inline constexpr QRect Zeichenflaeche{0, 0, 557, 155};
inline constexpr QRect SchachtOben{88, 78, 65, 65};
inline constexpr QRect SchachtUnten{397, 78, 65, 65};
inline constexpr QRect Rohr{146, 100, 257, 23};

enum class Linie { Durchgezogen, StrichPunkt, Gestrichelt, StrichPunktPunkt };

struct RohrStil {
    int rot = 0, gruen = 0, blau = 0;
    Linie linie = Linie::Durchgezogen;
};

// The pen of the pipe by the kind of sewer (IDKANALART): 0 black, 1
// fuchsia dash-dot, 2 blue dashed, 3 maroon, 4 red dash-dot-dot, any other
// lime; solid where nothing else is said.
RohrStil StilDerKanalart(int idKanalart);

// A junction marker: a stem from the pipe's edge, a triangular flag filled
// in the pipe's colour and a round head at the stem's end. Junctions at a
// clock position above 7 stand above the pipe, the others below.
struct StutzenMarke {
    int x = 0;
    QLine stiel;
    std::array<QPoint, 3> fahne;
    QRect kopf; // the box of the head's ellipse
};

// The marker of a junction at the distance eos (m) from the upper manhole
// on a pipe of scale length laenge (> 0). A distance beyond the length lies
// past the right end of the pipe, a negative one before its left end.
StutzenMarke Marke(double eos, double laenge, int pos);

// The centre of a manhole circle.
QPoint Mitte(const QRect& kreis);
// An inlet or outlet ray at the angle (radians, screen coordinates) from
// radius 26 to 42 around the centre, in whole pixels.
QLine Strahl(const QPoint& mitte, double winkel);

// The cursor distance for the mouse's x inside the pipe bar:
// "Entfernung vom Schacht oben: " + "12.34 m" style text, or
// "Haltungslänge unbekannt" for the length 0.
QString EntfernungsText(int x, double laenge);

// The question before a junction is deleted.
QString StutzenLoeschenFrage(const QString& position, const QString& eos);

} // namespace HSkizze
