#pragma once

#include <QString>

#include <functional>
#include <optional>

// "Schacht einfügen": a section is split by a new manhole at a distance from
// its upper manhole. The new manhole is one metre long: its new inlet lies
// at the distance, its cover half a metre further and its new outlet one
// metre further, all on the straight line from the section's outlet to its
// inlet, with heights interpolated linearly. The old section then ends at
// the new inlet; a new section "<designation>.1" runs from the new outlet
// to the old inlet. Lengths and slopes are not recomputed.

// The length used for the split: LANGEHALTUNG, or LANGEDECKEL when that is
// empty. Without either the user is told that no manhole can be inserted
// and nothing comes back.
std::optional<double> HaltungslaengeZumEinfuegen(int haltungId);

// Checks a typed distance ("," or "." as decimal point) against the
// section length. Returns the message to show for an invalid entry, or an
// empty text with the distance in distance.
QString PruefeEinfuegeEntfernung(const QString& text, double laenge, double& distance);

// What the split created.
struct TEingefuegterSchacht {
    int schacht = 0;
    int zulauf = 0;
    int ablauf = 0;
    int deckel = 0;
    int haltung = 0; // the new section ".1"
};

// Splits the section at the distance. neuerSchacht creates the manhole
// (the manhole edit window in mode NEU) and returns its ID, or 0 when the
// user cancelled: then "Das Einfügen des Schachtes wurde abgebrochen." is
// shown and nothing is written. A designation that leaves no room for the
// ".1" raises AppError before the manhole is asked for. A failing
// statement raises AppError; what was written before it stays.
std::optional<TEingefuegterSchacht> SchachtEinfuegen(int haltungId, double distance,
                                                      const std::function<int()>& neuerSchacht);
