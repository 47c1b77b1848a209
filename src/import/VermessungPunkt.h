#pragma once

#include <QString>
#include <QStringList>

// The point codes and coordinates of the survey files (KOO, TKV, MKW).

enum class TPunktArt { Deckel, Zulauf, Ablauf, Ecke, WehrAnfang, WehrEnde, Sonderpunkt, Topographisch, Unbekannt };

// A point code: its kind by the first letter(s) ("D" cover, "Z" inlet, "A"
// outlet, "E" corner, "B" arc point, "K" circle point, "WA" and "WE" weir
// start and end, "S" special point, with topography also "P" topographic
// point). After the prefix the rest is split at the first ".": the first
// number before it, the second after it; without a "." the first is 0 and
// the whole rest is the second; an empty number is 0. A cover code of
// exactly "D" is the first cover of a new manhole. A topographic point
// carries the key of its support point kind as rest.
struct TPunktkennung {
    TPunktArt art = TPunktArt::Unbekannt;
    QString buchstabe; // "D", "Z", ..., "WA"; for corners "E", "B" or "K"
    QString rest;
    int zahl1 = 0;
    int zahl2 = 0;
    bool ersterDeckel = false;
};

// Unknown for any other prefix and for numbers that are no whole numbers.
TPunktkennung PunktkennungLesen(const QString& code, bool mitTopographie);

// A coordinate or height: "." and "," are both the decimal separator; the
// text is trimmed and must then read as a number. Returns the text with "."
// as separator, or an empty text when it is no number, with the findings
// ("Fehler: keine gültige Koordinate : " + text, then "Koordinate ist leer."
// or "Dezimaltrenner sollte sein: .") in fehler.
QString KoordinateLesen(const QString& text, QStringList& fehler);

// The characters from column `von` to `bis` (counted from 1), trimmed.
QString SpaltenWert(const QString& zeile, int von, int bis);
