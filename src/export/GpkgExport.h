#pragma once

#include "export/BestandFormate.h"

#include <QString>

// The GeoPackage of the network for GIS programs, written through GDAL's
// GPKG driver. Layers:
// - "Schaechte": manholes as points;
// - "Haltungen": sections as lines in the direction of flow, from the
//   outlet of the upper manhole to the inlet of the lower one (the points of
//   the inventory DXF export); a missing point is taken from its manhole;
// - "Anschlusspunkte": connection points of laterals as points;
// - "Leitungen": laterals as lines from their connection point to the point
//   at the section, or else to the nearest point of the section's line;
// - "Befahrungen": the inspection runs of the exported sections on the line
//   of their section, with report, date, condition class, priority and points.
// Each holds the main attributes of its objects with the names of their
// list entries; sections carry the condition class of their last run
// (ZBKLASSE). Objects without coordinates are left out and counted. The
// table "layer_styles" holds a QGIS style per layer (GpkgStil.h).
// Coordinates are the Gauss-Krüger values as stored, in the coordinate
// system of the EPSG code.

// The names of the layers, in the order they are written.
extern const char* const GpkgLayerNamen[5];

// Empty when GDAL knows the code as a projected coordinate system (the
// coordinates are metres), else the message that refuses it, naming the
// field "EPSG-Code".
QString EpsgCodeFehler(int epsgCode);

// Writes the GeoPackage to datei, which must not exist yet, one
// transaction per layer. Raises AppError with GDAL's message; what was
// written then stays for the caller to remove.
TExportZaehler GpkgSchreiben(const QString& datei, const TBestandAuswahl& auswahl, int epsgCode);
