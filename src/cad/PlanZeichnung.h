#pragma once

#include "cad/PlanBlatt.h"
#include "cad/PlanDaten.h"

#include <QDate>
#include <QString>

#include <vector>

struct TPlanSchema;

// A plan as drawing primitives in world coordinates (Gauss-Krüger metres):
// the network with its symbols and labels, and the sheet's frame, north
// arrow, legend, scale bar and title block placed at the sheet's scale.
// Each primitive lies on the layer of its object kind and has its colour;
// the DXF and the PDF of a plan are written from the same primitives.

// A colour as the DXF's colour number and as the RGB value of the PDF.
struct TPlanFarbe {
    int aci = 7;
    quint32 rgb = 0x000000;
    bool operator==(const TPlanFarbe&) const = default;
};

namespace PlanFarben {
constexpr TPlanFarbe Schwarz{7, 0x000000};
constexpr TPlanFarbe Grau{8, 0x808080};
constexpr TPlanFarbe Hellgrau{9, 0xb4b4b4};
constexpr TPlanFarbe Rot{1, 0xdc0000};
constexpr TPlanFarbe Orange{30, 0xff8000};
constexpr TPlanFarbe Gelb{2, 0xe6c800};
constexpr TPlanFarbe Gruen{3, 0x00a000};
constexpr TPlanFarbe Blau{5, 0x0046dc};
constexpr TPlanFarbe Magenta{6, 0xc800c8};
constexpr TPlanFarbe Braun{32, 0xa55200};
constexpr TPlanFarbe Cyan{4, 0x0096c8};
} // namespace PlanFarben

// The colour of a sewer kind (storm blue, foul brown, combined magenta,
// unknown black) and of a class 0 (no damage) to 5 (worst), -1 grey.
TPlanFarbe KanalartFarbe(int kanalart);
TPlanFarbe KlassenFarbe(int klasse);
// The colour of a band of the utilisation (AuslastungsBand), -1 grey.
TPlanFarbe AuslastungsFarbe(int band);

enum class TPlanEbene {
    Raster,
    Bauwerke,
    Haltungen,
    Leitungen,
    Wasser,
    Klassen,
    Ecken,
    Schaechte,
    Deckel,
    Anschluesse,
    Stutzen,
    Pfeile,
    Schaeden,
    Beschriftung,
    Rahmen,
    Legende,
};
// The layer name: "Raster", "Bauwerke", "Haltungen", ...
QString PlanEbenenName(TPlanEbene ebene);
// Every layer in drawing order.
const std::vector<TPlanEbene>& PlanEbenen();

struct TPlanLinienzug {
    TPlanEbene ebene = TPlanEbene::Haltungen;
    std::vector<TPlanPunkt> punkte;
    TPlanFarbe farbe;
    double breite = 0.25; // line width on the sheet, mm
    bool geschlossen = false;
    bool gefuellt = false;
};

struct TPlanKreis {
    TPlanEbene ebene = TPlanEbene::Schaechte;
    TPlanPunkt mitte;
    double radius = 0; // m
    TPlanFarbe farbe;
    double breite = 0.25;
    bool gefuellt = false; // filled white inside the outline, or with the colour
    bool farbig = false;   // filled with its colour rather than white
};

struct TPlanText {
    TPlanEbene ebene = TPlanEbene::Beschriftung;
    QString text;
    TPlanPunkt punkt;  // on the base line; start, middle or end by ausrichtung
    double hoehe = 0;  // m
    double winkel = 0; // degrees counter-clockwise
    TPlanFarbe farbe;
    int ausrichtung = 0; // 0 left, 1 centre, 2 right
};

// An entry of the legend: a line or a point symbol (a black one is drawn
// white inside, as the manholes are).
struct TPlanLegendenEintrag {
    enum Art { Linie, Punkt };
    QString text;
    TPlanFarbe farbe;
    Art art = Linie;
};

struct TPlanZeichnung {
    TPlanBlatt blatt;
    std::vector<TPlanLinienzug> linien;
    std::vector<TPlanKreis> kreise;
    std::vector<TPlanText> texte;
    std::vector<TPlanLegendenEintrag> legende;
};

// What the title block says and how the sheet is chosen: format ""
// and massstab 0 let the plan choose (WaehleBlatt).
struct TPlanKopf {
    QString projekt;
    QString titel; // the caption of the plan kind
    QDate datum = QDate::currentDate();
    QString format;
    int massstab = 0;
    bool quer = true;
    bool querGegeben = false;
};

// Draws the plan of the data with the schema's sizes, switches and label
// templates.
TPlanZeichnung ZeichnePlan(const TPlanDaten& daten, const TPlanSchema& schema, const TPlanKopf& kopf);

// The legend of the plan's kind for the data (sewer kinds drawn, classes).
std::vector<TPlanLegendenEintrag> PlanLegende(const TPlanDaten& daten, const TPlanSchema& schema);
