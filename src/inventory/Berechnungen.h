#pragma once

#include <QString>

class TQuery;

// Geometric computations of sections and manholes: the three lengths of a
// section, its slope and cover depth, a manhole's main point and depth.
// Every value is read with single-row statements on "DB" (a point's two
// coordinates from the same row, a section's two manholes together) and
// written with one UPDATE per record and value. A coordinate pair (0, 0) means
// "unknown"; a statement that finds no row leaves its value unknown, it is
// never taken for a coordinate or height.
//
// The record functions raise AppError on a database error; only the cover
// depth and the manhole depth swallow their errors. The passes catch the
// error, show it and stop at that record: what was written stays written.

// The planar distance of two points; false when one of them is (0, 0).
bool Strecke(double x1, double y1, double x2, double y2, double& length);

// LANGEDECKEL ("D"), LANGESCHACHT ("S") and LANGEHALTUNG ("H") of the
// section, computed in this order for the letters given; a length that
// cannot be computed is written as NULL. The result is that of the last
// length computed (false when no letter was given).
bool HaltungsLaengen(int haltungId, const QString& letters);

enum class GefaelleLaenge { Deckel, Haltung, Schacht };
// GEFAELLE in per mille from the outlet and inlet heights over the chosen
// length as it stands in the database; unchanged when the length is not
// greater than 0 or a height is missing (no outlet or inlet, or its height
// NULL). True when it was written.
bool HaltungsGefaelle(int haltungId, GefaelleLaenge laenge);

// UBERDECKUNG, the mean cover depth over the two pipe ends; written only
// when both manholes and both covers are found and the two cover heights
// and the two pipe-end heights are not NULL. Errors are swallowed.
bool HaltungsUberdeckung(int haltungId);

// GKR and GKH of the manhole as the centre of its outlets and inlets,
// weighted by profile width (height where the width is missing), with the
// coordinate origin 12 "gerechnet"; NULL without inlets and outlets.
void SchachtHauptpunkt(int schachtId);

// TIEFE of the manhole: cover height minus the lowest of its outlets,
// inlets and invert (heights 0 do not count); NULL when the cover is not
// higher. The cover is the manhole's first cover unless a cover height is
// given. False on an error, which is swallowed.
bool SchachtTiefe(int schachtId);
bool SchachtTiefe(int schachtId, double deckelHoehe);

// What the computations dialog asks for.
struct BerechnungsAuswahl {
    bool langeDeckel = true;
    bool langeHaltung = true;
    bool langeSchacht = true;
    bool gefaelle = false; // with the length gefaelleMit
    GefaelleLaenge gefaelleMit = GefaelleLaenge::Haltung;
    bool uberdeckung = true;
    bool schachtMitte = true;
    bool schachtTiefe = false;
    bool gesamteSelektion = false; // all rows of the query, else its current row
};

// The letters of the chosen lengths ("D", "H", "S" in this order).
QString LaengenBuchstaben(const BerechnungsAuswahl& auswahl);

// The sections pass over the sections query (its current row or, inside a
// batch transaction with progress, all its rows): lengths and cover depth,
// then the slope in a second pass so that it uses the lengths just
// computed. The query is reopened at the end and stays on its record.
// Shows "Berechnung beendet."; on an error shows it and returns false.
bool BerechneHaltungen(TQuery& haltungen, const BerechnungsAuswahl& auswahl);

// The manholes pass over the manholes query: main point and depth as chosen.
// The depth of the current manhole uses the cover chosen in the manholes
// window's cover list (the detail query of covers) when it shows that
// manhole's covers; the whole pass uses each manhole's first cover.
bool BerechneSchaechte(TQuery& schaechte, const BerechnungsAuswahl& auswahl);
