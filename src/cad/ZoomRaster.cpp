#include "cad/ZoomRaster.h"

#include "base/Messages.h"
#include "db/TQuery.h"

#include <cmath>

namespace {

int Anzahl(const QString& tabelle, const TMCRechteck& r)
{
    TQuery q;
    q.SetSqlText(QStringLiteral("SELECT COUNT(ID) FROM ") + tabelle +
                 QStringLiteral(" WHERE GKR > ? AND GKR < ? AND GKH > ? AND GKH < ?"));
    q.SetParams({r.linksUnten.gkr, r.rechtsOben.gkr, r.linksUnten.gkh, r.rechtsOben.gkh});
    q.Open();
    return int(q.Fields(0).AsInteger());
}

} // namespace

QString TKilometerquadrat::Hinweis() const
{
    const QString anfang = Translate(QStringLiteral("Kilometerquadrat: ")) + Name();
    if (wasser > 0 && kanal > 0)
        return anfang + Translate(QStringLiteral(" enthält %1 Wasser- und %2 Kanaldaten")).arg(wasser).arg(kanal);
    if (wasser > 0)
        return anfang + Translate(QStringLiteral(" enthält %1 Wasserdaten")).arg(wasser);
    return anfang + Translate(QStringLiteral(" enthält %1 Kanaldaten")).arg(kanal);
}

std::optional<TMCRechteck> ZoomAusdehnung()
{
    TQuery q;
    q.SetSqlText(QStringLiteral("SELECT MIN(GKR), MIN(GKH) FROM DECKEL WHERE GKR > 0 AND GKH > 0"));
    q.Open();
    TQuery g;
    g.SetSqlText(QStringLiteral("SELECT MAX(GKR), MAX(GKH) FROM DECKEL"));
    g.Open();
    if (q.Fields(0).IsNull() || g.Fields(0).IsNull())
        return std::nullopt;
    return TMCRechteck{{q.Fields(0).AsFloat(), q.Fields(1).AsFloat()}, {g.Fields(0).AsFloat(), g.Fields(1).AsFloat()}};
}

std::vector<TKilometerquadrat> Kilometerquadrate(const TMCRechteck& a)
{
    std::vector<TKilometerquadrat> quadrate;
    const int r0 = int(std::floor(a.linksUnten.gkr / 1000)), r1 = int(std::floor(a.rechtsOben.gkr / 1000));
    const int h0 = int(std::floor(a.linksUnten.gkh / 1000)), h1 = int(std::floor(a.rechtsOben.gkh / 1000));
    for (int h = h1; h >= h0; --h) {
        for (int r = r0; r <= r1; ++r) {
            TKilometerquadrat k{r, h, 0, 0};
            const TMCRechteck flaeche = ZoomBlatt(k, 0);
            k.kanal = Anzahl(QStringLiteral("DECKEL"), flaeche);
            k.wasser = Anzahl(QStringLiteral("W2_STZPKT"), flaeche);
            quadrate.push_back(k);
        }
    }
    return quadrate;
}

TMCRechteck ZoomBlatt(const TKilometerquadrat& q, int blatt)
{
    const double r = q.kmR * 1000.0, h = q.kmH * 1000.0;
    if (blatt < 1 || blatt > 8)
        return {{r, h}, {r + 1000, h + 1000}};
    const double dr = (blatt - 1) % 2 * 500.0;
    const double dh = (blatt - 1) / 2 * 250.0;
    return {{r + dr, h + dh}, {r + dr + 500, h + dh + 250}};
}
