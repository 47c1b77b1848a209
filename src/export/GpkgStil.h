#pragma once

#include <QString>

#include <utility>
#include <vector>

// The QGIS styles (QML) the GeoPackage export puts into its table
// "layer_styles", so that QGIS draws the layers at once: sections and
// inspection runs coloured by their condition class, manholes as circles
// with their names, connection points as squares, laterals as thin lines.

struct TRgb {
    int r, g, b;
    bool operator==(const TRgb&) const = default;
};

// The colour of a condition class: 0 (no damage points) green to 5 (the
// most points) red; a class outside 0 to 5 or none ("ohne Bewertung") grey.
TRgb ZustandsklassenFarbe(int klasse);
TRgb OhneBewertungFarbe();

// The style of a layer of the export ("Schaechte", "Haltungen",
// "Anschlusspunkte", "Leitungen", "Befahrungen"); empty for another name.
// klassenFeld is the attribute holding the condition class; titel are the
// captions QGIS shows for the attributes (attribute, caption).
QString GpkgStilQml(const QString& layer, const QString& klassenFeld,
                    const std::vector<std::pair<QString, QString>>& titel);
