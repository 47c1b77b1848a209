#include "export/BestandFormate.h"

#include "base/Messages.h"
#include "export/DxfWriter.h"

#include <optional>

namespace {

const QString Layer = QStringLiteral("1");
constexpr int Gruen = 3;
constexpr int Gelb = 2;

std::optional<TDxfPunkt> PunktAus(const QVariant& gkr, const QVariant& gkh)
{
    if (!gkr.isValid() || gkr.isNull() || !gkh.isValid() || gkh.isNull())
        return std::nullopt;
    return TDxfPunkt{gkr.toDouble(), gkh.toDouble(), 0};
}

// The point of the first inlet or outlet row of the section.
std::optional<TDxfPunkt> Endpunkt(const TDetailZeilen& zeilen, qint64 haltung)
{
    const auto [erste, anzahl] = zeilen.Bereich(haltung);
    if (anzahl == 0)
        return std::nullopt;
    return PunktAus(zeilen.Wert(erste, QStringLiteral("GKR")), zeilen.Wert(erste, QStringLiteral("GKH")));
}

} // namespace

TExportZaehler DxfSchreiben(QIODevice& ziel, const TBestandAuswahl& auswahl)
{
    TExportZaehler z;
    TDxfWriter dxf(ziel, {{Layer, Gruen}});
    {
        const TDetailZeilen zulaeufe(QStringLiteral("ZULAUF"), QStringLiteral("IDHALTUNG"), QStringLiteral("GKR, GKH"),
                                     QStringLiteral("NR, ID"));
        const TDetailZeilen ablaeufe(QStringLiteral("ABLAUF"), QStringLiteral("IDHALTUNG"), QStringLiteral("GKR, GKH"),
                                     QStringLiteral("NR, ID"));
        TProgress progress(QStringLiteral("DXF Export "), ZeilenDerTabelle(QStringLiteral("HALTUNG")));
        JedeZeile(auswahl.haltungSql, [&](TZeilenFelder& h) {
            StepProgress();
            const qint64 id = h.Ganzzahl(QStringLiteral("ID"));
            if (id <= 0)
                return;
            const std::optional<TDxfPunkt> von = Endpunkt(zulaeufe, id);
            const std::optional<TDxfPunkt> bis = Endpunkt(ablaeufe, id);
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
        const std::optional<TDxfPunkt> mitte = PunktAus(s.Wert(QStringLiteral("GKR")), s.Wert(QStringLiteral("GKH")));
        if (!mitte) {
            ++z.ohneKoordinaten;
            return;
        }
        dxf.Kreis(Layer, *mitte, 5, Gruen);
        dxf.Text(Layer, s.Text(QStringLiteral("BEZEICH")), {mitte->x + 5, mitte->y - 5, 0}, 5, 0, Gelb);
        ++z.objekte;
    });
    dxf.Beenden();
    return z;
}
