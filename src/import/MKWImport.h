#pragma once

#include "import/ImportLauf.h"

#include <QString>

#include <memory>

// The MKW survey file (format 9 of the import dialog, page "TabMKW"): one
// measured point per line in fixed columns, coded by a record code
// (columns 8-9: "24" manhole point or line record, "22" water point) and a
// point differentiation (columns 10-11). The points of each manhole become
// a manhole with cover, bottom height, corners, inlets and outlets; water
// points become support points of the water network; with "Haltungsblock
// ist extra" the line start and end records ("1" and "3" in column 7)
// become sections and laterals. Everything goes into the group "MKW
// Import".
std::unique_ptr<TImportRoutine> NeuerMKWImport();

// "Kontrollieren": shows the manhole name that the column settings give
// for the first data line of the file, and the radius of the first
// manhole-centre point.
void MKWSchachtbezKontrollieren(const QString& datei, const TImportOptionen& optionen);

// The MATERIAL and KANALART rows of the file's material (0 to 17) and
// sewer-kind (0 to 6) codes; 0 for any other code.
int MKWMaterial(int code);
int MKWKanalart(int code);
