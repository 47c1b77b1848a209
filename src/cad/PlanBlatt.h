#pragma once

#include <QString>

// The sheet of a plan: an ISO 216 format A0 to A4, upright or across, and
// a round scale. The plan is drawn inside a frame with a column on the
// right for the north arrow, the legend, the scale bar and the title
// block; the drawing area on its left holds the network.
struct TPlanBlatt {
    QString format = QStringLiteral("A4"); // "A0" ... "A4"
    bool quer = true;                      // across (landscape)
    int massstab = 500;                    // 1:massstab
    // The world point (Gauss-Krüger metres) at the sheet's lower left corner.
    double ursprungX = 0;
    double ursprungY = 0;

    double BreiteMm() const;
    double HoeheMm() const;
    // Metres in the world for millimetres on the sheet, and back.
    double Welt(double mm) const { return mm * massstab / 1000.0; }
    double Papier(double meter) const { return meter * 1000.0 / massstab; }
    // The drawing area on the sheet in millimetres from the lower left corner.
    double ZeichenLinks() const { return RandLinks; }
    double ZeichenUnten() const { return Rand; }
    double ZeichenBreite() const { return BreiteMm() - RandLinks - Rand - Spalte - Rand; }
    double ZeichenHoehe() const { return HoeheMm() - 2 * Rand; }

    // The margins: 20 mm on the left for filing, 10 mm elsewhere; the
    // column of legend and title block.
    static constexpr double RandLinks = 20;
    static constexpr double Rand = 10;
    static constexpr double Spalte = 70;
};

// The sheet for a network of the extent given (world metres): with
// neither format nor scale given the smallest format (A4 to A1, upright or
// across) on which 1:500 or finer holds it, else the smallest format up to
// A0 on which 1:1000 holds it, else the smallest sheet with the finest
// round scale that holds it; a given format
// takes the finest scale that fits on it, a given scale the smallest format
// that holds it (A0 when none does). The extent is centred in the drawing
// area. format "" and massstab 0 mean "choose".
TPlanBlatt WaehleBlatt(double minX, double minY, double maxX, double maxY, const QString& format = QString(),
                       int massstab = 0, bool quer = true, bool querGegeben = false);

// "A3 quer", "A4 hoch".
QString BlattText(const TPlanBlatt& blatt);

// True for "A0" to "A4" (any case).
bool IstBlattformat(const QString& format);
