#pragma once

#include "cad/ShowInCAD_MCUtil.h"

#include <QString>

#include <optional>
#include <vector>

// The kilometre squares of the zoom window: the project's extent (smallest
// GKR and GKH of the covers above 0, largest GKR and GKH of the covers),
// one square per kilometre with the number of covers and water support
// points in it, and the eight sheets of 500 m by 250 m of a square.

struct TKilometerquadrat {
    int kmR = 0; // easting of the lower-left corner in km
    int kmH = 0; // northing in km
    int kanal = 0;
    int wasser = 0;

    QString Name() const { return QString::number(kmR) + QLatin1Char('/') + QString::number(kmH); }
    // "Kilometerquadrat: " + name + " enthält ..."
    QString Hinweis() const;
};

// Nothing when the project has no cover with coordinates.
std::optional<TMCRechteck> ZoomAusdehnung();
std::vector<TKilometerquadrat> Kilometerquadrate(const TMCRechteck& ausdehnung);

// The rectangle of a sheet (1 to 8) of the square; 0 is the whole square.
TMCRechteck ZoomBlatt(const TKilometerquadrat& quadrat, int blatt);
