#pragma once

// The text angles of the project ("Winkel berechnen"): for every inlet and
// outlet with a section, HALTUNGSWINKEL becomes the direction from its
// manhole to the manhole at the other end of the section, in radians as
// the screen draws it (x to the right, y downwards), the form the section
// sketch reads. Without the points of both manholes the pipe ends' points
// are taken; an end without any point keeps its angle.
struct TWinkelErgebnis {
    int berechnet = 0;
    int ohneKoordinaten = 0;
};
TWinkelErgebnis BerechneHaltungswinkel();
