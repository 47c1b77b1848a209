#pragma once

#include <QString>

#include <map>
#include <vector>

// The two header lines of an ISYBAU 96 inventory file, as "Dateiinfo
// auslesen" shows them on the ISYBAU page: each field by the name of its
// display control, its caption and its columns in line 1 or 2.
struct TISYBAUKopfFeld {
    const char* name;
    const char* caption;
    int zeile;
    int von, bis;
};
const std::vector<TISYBAUKopfFeld>& ISYBAUKopfFelder();

// The values by control name. A file of another type (columns 1-2 none of
// "K ", "ST", "LK", "V ", "H ", "S ", "Z ", "LH", "SS", "EY") or a missing
// file leaves every field empty.
std::map<QString, QString> ISYBAUKopfLesen(const QString& datei);
