/*
 * Turns a finished plan drawing into a DXF file. It declares one layer per plan level, then writes
 * every polyline, circle and text of the drawing in that order, each on the layer named after its
 * level and with its own colour number. Finally it closes the writer.
 */
#include "cad/PlanDxf.h"

#include "cad/PlanZeichnung.h"
#include "export/DxfWriter.h"

namespace {

// Plan points are flat, so z is always 0.
TDxfPunkt Dxf(const TPlanPunkt& p) { return {p.x, p.y, 0}; }

} // namespace

void SchreibePlanDxf(QIODevice& ziel, const TPlanZeichnung& zeichnung)
{
    std::vector<TDxfLayer> layer;
    // Each layer gets colour 7, because every entity carries its own colour number.
    for (const TPlanEbene ebene : PlanEbenen())
        layer.push_back({PlanEbenenName(ebene), 7});
    TDxfWriter dxf(ziel, layer);
    for (const TPlanLinienzug& l : zeichnung.linien) {
        const QString name = PlanEbenenName(l.ebene);
        // An open line of exactly two points becomes a plain LINE entity; any other line, closed
        // or longer, becomes a polyline.
        if (l.punkte.size() == 2 && !l.geschlossen) {
            dxf.Linie(name, Dxf(l.punkte[0]), Dxf(l.punkte[1]), l.farbe.aci);
            continue;
        }
        std::vector<TDxfPunkt> punkte;
        punkte.reserve(l.punkte.size());
        for (const TPlanPunkt& p : l.punkte)
            punkte.push_back(Dxf(p));
        dxf.Polylinie(name, punkte, l.geschlossen, l.farbe.aci);
    }
    for (const TPlanKreis& k : zeichnung.kreise)
        dxf.Kreis(PlanEbenenName(k.ebene), Dxf(k.mitte), k.radius, k.farbe.aci);
    for (const TPlanText& t : zeichnung.texte)
        dxf.Text(PlanEbenenName(t.ebene), t.text, Dxf(t.punkt), t.hoehe, t.winkel, t.farbe.aci, t.ausrichtung);
    dxf.Beenden();
}
