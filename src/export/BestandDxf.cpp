#include "export/BestandFormate.h"

#include "base/Messages.h"
#include "export/DxfWriter.h"

#include <optional>

namespace {

const QString Layer = QStringLiteral("1");
constexpr int Gruen = 3;
constexpr int Gelb = 2;

// The point; the height is z in the three-dimensional drawing (0 without
// a height), 0 in the two-dimensional one.
std::optional<TDxfPunkt> PunktAus(const QVariant& gkr, const QVariant& gkh, const QVariant& hoehe, bool dreiD)
{
    if (!gkr.isValid() || gkr.isNull() || !gkh.isValid() || gkh.isNull())
        return std::nullopt;
    return TDxfPunkt{gkr.toDouble(), gkh.toDouble(), dreiD ? hoehe.toDouble() : 0};
}

// The point of the first inlet or outlet row of the section.
std::optional<TDxfPunkt> Endpunkt(const TDetailZeilen& zeilen, qint64 haltung, bool dreiD)
{
    const auto [erste, anzahl] = zeilen.Bereich(haltung);
    if (anzahl == 0)
        return std::nullopt;
    return PunktAus(zeilen.Wert(erste, QStringLiteral("GKR")), zeilen.Wert(erste, QStringLiteral("GKH")),
                    zeilen.Wert(erste, QStringLiteral("GKHOEHE")), dreiD);
}

} // namespace

TExportZaehler DxfSchreiben(QIODevice& ziel, const TBestandAuswahl& auswahl, bool dreiD)
{
    TExportZaehler z;
    TDxfWriter dxf(ziel, {{Layer, Gruen}});
    {
        const TDetailZeilen zulaeufe(QStringLiteral("ZULAUF"), QStringLiteral("IDHALTUNG"), QStringLiteral("GKR, GKH, GKHOEHE"),
                                     QStringLiteral("NR, ID"));
        const TDetailZeilen ablaeufe(QStringLiteral("ABLAUF"), QStringLiteral("IDHALTUNG"), QStringLiteral("GKR, GKH, GKHOEHE"),
                                     QStringLiteral("NR, ID"));
        TProgress progress(QStringLiteral("DXF Export "), ZeilenDerTabelle(QStringLiteral("HALTUNG")));
        JedeZeile(auswahl.haltungSql, [&](TZeilenFelder& h) {
            StepProgress();
            const qint64 id = h.Ganzzahl(QStringLiteral("ID"));
            if (id <= 0)
                return;
            const std::optional<TDxfPunkt> von = Endpunkt(zulaeufe, id, dreiD);
            const std::optional<TDxfPunkt> bis = Endpunkt(ablaeufe, id, dreiD);
            if (!von || !bis) {
                ++z.ohneKoordinaten;
                return;
            }
            dxf.Linie(Layer, *von, *bis, Gruen);
            ++z.objekte;
        });
    }
    TProgress progress(QStringLiteral("DXF Export "), ZeilenDerTabelle(QStringLiteral("SCHACHT")));
    JedeZeile(auswahl.schachtSql, [&](TZeilenFelder& s) {
        StepProgress();
        if (s.Ganzzahl(QStringLiteral("ID")) <= 0)
            return;
        const std::optional<TDxfPunkt> mitte =
            PunktAus(s.Wert(QStringLiteral("GKR")), s.Wert(QStringLiteral("GKH")), s.Wert(QStringLiteral("GKHOEHE")), dreiD);
        if (!mitte) {
            ++z.ohneKoordinaten;
            return;
        }
        dxf.Kreis(Layer, *mitte, 5, Gruen);
        dxf.Text(Layer, s.Text(QStringLiteral("BEZEICH")), {mitte->x + 5, mitte->y - 5, mitte->z}, 5, 0, Gelb);
        ++z.objekte;
    });
    dxf.Beenden();
    return z;
}
