#pragma once

#include "db/TQuery.h"

#include <QString>
#include <QVariant>

// How the grids show the values of a column. The kind of value decides the
// decimals, the unit in the column title and the alignment; the stored
// value is never changed, only its display is rounded. Numbers are shown
// with the German decimal comma.
enum class TAnzeigeArt {
    Text,       // as it is, left-aligned
    Datum,      // "DD.MM.YYYY", left-aligned
    Ganzzahl,   // whole numbers and the references to list rows
    Laenge,     // lengths, distances and diameters: 3 decimals
    Hoehe,      // heights and inverts: 3 decimals
    Tiefe,      // depths and cover depths: 3 decimals
    Koordinate, // Gauss-Krüger coordinates: 3 decimals
    Gefaelle,   // slopes in per mille: 2 decimals
    Faktor,     // any other number: as stored, at most 3 decimals
};

struct TSpaltenFormat {
    TAnzeigeArt art = TAnzeigeArt::Text;
    QString einheit; // in the title as "[m]"; empty for none

    int Stellen() const;
    // Fixed decimals ("46,300"), or at most Stellen with trailing zeros dropped.
    bool FesteStellen() const;
    bool Rechtsbuendig() const;
    bool operator==(const TSpaltenFormat&) const = default;
};

// The format of a field of a dictionary table. typ is its type letter in
// the dictionary (C S I L F N D @ B), hint its hint text and verweis whether
// it points to a list row (LookupS). A number takes the kind its table and
// column give, and the unit its hint names ("Länge in m", "in Promille")
// or, without one, the unit of its kind.
TSpaltenFormat SpaltenFormat(const QString& table, const QString& column, const QString& typ, const QString& hint,
                             bool verweis);
// A column the dictionary does not list (a joined name, a computed
// column), by the type the query gives it.
TSpaltenFormat SpaltenFormat(FieldType type);

// "Länge nach Haltung [m]"; a caption that names its unit already stays.
QString SpaltenTitel(const QString& caption, const TSpaltenFormat& format);

// The value as the grid shows it; empty for NULL.
QString AnzeigeText(const QVariant& value, const TSpaltenFormat& format);
