#pragma once

// The point the user picks in the coupled CAD program for "Punkt aus CAD
// übernehmen": an edit window resets it to "none" and waits; the coupling
// sets it when the program has delivered a point (Gauss-Krüger east and
// north, metres).
struct TCadPunkt {
    double gkr = -1;
    double gkh = -1;

    void Zuruecksetzen() { gkr = gkh = -1; }
    bool Geliefert() const { return gkh > -1; }
};

// The one pick point of the program.
TCadPunkt& CadPunkt();
