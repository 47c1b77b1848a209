#include "cad/PlanBlatt.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

struct TFormat {
    const char* name;
    double lang;
    double kurz;
};
constexpr TFormat Formate[] = {
    {"A4", 297, 210}, {"A3", 420, 297}, {"A2", 594, 420}, {"A1", 841, 594}, {"A0", 1189, 841}};

const TFormat& FormatVon(const QString& name)
{
    for (const TFormat& f : Formate) {
        if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return f;
    }
    return Formate[0];
}

// The round scales from 1:250 on: 250, 500, 1000, 2000, 2500, 5000, ...
std::vector<int> RundeMassstaebe()
{
    std::vector<int> m{250, 500};
    for (int zehn = 1000; zehn <= 100000000; zehn *= 10) {
        m.push_back(zehn);
        m.push_back(zehn * 2);
        m.push_back(zehn * 5 / 2);
        m.push_back(zehn * 5);
    }
    return m;
}

bool Passt(const TPlanBlatt& b, double breite, double hoehe)
{
    return b.Papier(breite) <= b.ZeichenBreite() && b.Papier(hoehe) <= b.ZeichenHoehe();
}

// The finest round scale that holds the extent on the sheet; 0 when none.
int FeinsterMassstab(TPlanBlatt b, double breite, double hoehe)
{
    for (const int m : RundeMassstaebe()) {
        b.massstab = m;
        if (Passt(b, breite, hoehe))
            return m;
    }
    return 0;
}

// The largest sheet of the candidates, across when that is one of them.
TPlanBlatt GroesstesBlatt(const std::vector<TPlanBlatt>& kandidaten)
{
    for (const TPlanBlatt& b : kandidaten) {
        if (b.format == kandidaten.back().format && b.quer)
            return b;
    }
    return kandidaten.back();
}

} // namespace

double TPlanBlatt::BreiteMm() const
{
    const TFormat& f = FormatVon(format);
    return quer ? f.lang : f.kurz;
}

double TPlanBlatt::HoeheMm() const
{
    const TFormat& f = FormatVon(format);
    return quer ? f.kurz : f.lang;
}

bool IstBlattformat(const QString& format)
{
    for (const TFormat& f : Formate) {
        if (format.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString BlattText(const TPlanBlatt& blatt)
{
    return blatt.format + (blatt.quer ? QStringLiteral(" quer") : QStringLiteral(" hoch"));
}

TPlanBlatt WaehleBlatt(double minX, double minY, double maxX, double maxY, const QString& format, int massstab,
                       bool quer, bool querGegeben)
{
    const double breite = std::max(maxX - minX, 1.0);
    const double hoehe = std::max(maxY - minY, 1.0);
    std::vector<TPlanBlatt> kandidaten;
    for (const TFormat& f : Formate) {
        if (!format.isEmpty() && format.compare(QLatin1String(f.name), Qt::CaseInsensitive) != 0)
            continue;
        for (const bool q : {true, false}) {
            if (querGegeben && q != quer)
                continue;
            TPlanBlatt b;
            b.format = QLatin1String(f.name);
            b.quer = q;
            kandidaten.push_back(b);
        }
    }
    if (kandidaten.empty())
        kandidaten.push_back(TPlanBlatt());

    TPlanBlatt gewaehlt;
    bool gefunden = false;
    if (massstab > 0) {
        // The smallest sheet that holds the network at the scale.
        for (TPlanBlatt b : kandidaten) {
            b.massstab = massstab;
            if (Passt(b, breite, hoehe)) {
                gewaehlt = b;
                gefunden = true;
                break;
            }
        }
        if (!gefunden) {
            gewaehlt = GroesstesBlatt(kandidaten);
            gewaehlt.massstab = massstab;
        }
    } else {
        // The smallest sheet up to A1 with 1:500 or finer, else the
        // smallest sheet with 1:1000 or finer, else the smallest sheet with
        // the finest scale of all; of the two orientations of a format the
        // one with the finer scale.
        TPlanBlatt bestes;
        bestes.massstab = 0;
        for (const auto& [grenze, groesstes] :
             {std::pair{500, QStringLiteral("A1")}, std::pair{1000, QStringLiteral("A0")}}) {
            for (std::size_t i = 0; i < kandidaten.size() && !gefunden; ++i) {
                TPlanBlatt b = kandidaten[i];
                b.massstab = FeinsterMassstab(b, breite, hoehe);
                if (b.massstab == 0)
                    continue;
                if (bestes.massstab == 0 || b.massstab < bestes.massstab)
                    bestes = b;
                if (b.massstab > grenze || FormatVon(b.format).lang > FormatVon(groesstes).lang)
                    continue;
                gewaehlt = b;
                gefunden = true;
                if (i + 1 < kandidaten.size() && kandidaten[i + 1].format == b.format) {
                    TPlanBlatt anders = kandidaten[i + 1];
                    anders.massstab = FeinsterMassstab(anders, breite, hoehe);
                    if (anders.massstab > 0 && anders.massstab < b.massstab)
                        gewaehlt = anders;
                }
            }
        }
        if (!gefunden)
            gewaehlt = bestes.massstab > 0 ? bestes : GroesstesBlatt(kandidaten);
        if (gewaehlt.massstab == 0)
            gewaehlt.massstab = RundeMassstaebe().back();
    }
    // The network in the middle of the drawing area.
    const double mitteX = (minX + maxX) / 2;
    const double mitteY = (minY + maxY) / 2;
    gewaehlt.ursprungX = mitteX - gewaehlt.Welt(gewaehlt.ZeichenLinks() + gewaehlt.ZeichenBreite() / 2);
    gewaehlt.ursprungY = mitteY - gewaehlt.Welt(gewaehlt.ZeichenUnten() + gewaehlt.ZeichenHoehe() / 2);
    return gewaehlt;
}
