#include "cad/PlanArt.h"

const QList<TPlanArtInfo>& PlanArten()
{
    static const QList<TPlanArtInfo> arten = {
        {TPlanArt::Bestand, QStringLiteral("Bestandsplan"), QStringLiteral("Bestand.prt")},
        {TPlanArt::Schaden, QStringLiteral("Schadensplan"), QStringLiteral("Schaden.prt")},
        {TPlanArt::Schadensklassen, QStringLiteral("Schadensklassenplan"), QStringLiteral("SchadenKlasse.prt")},
        {TPlanArt::Zustandsklassen, QStringLiteral("Zustandsklassenplan"), QStringLiteral("Zustandsklasse.prt")},
        {TPlanArt::Prioritaeten, QStringLiteral("Prioritätenplan"), QStringLiteral("Prioritaten.prt")},
        {TPlanArt::Sanierung, QStringLiteral("Sanierungsplan"), QStringLiteral("Sanierung.prt")},
        {TPlanArt::Hydraulik, QStringLiteral("Hydraulikplan"), QStringLiteral("Hydraulik.prt")},
        {TPlanArt::Vermessung, QStringLiteral("Vermessungsplan"), QStringLiteral("vermess.prt")},
        {TPlanArt::Stutzen, QStringLiteral("Stutzenplan"), QStringLiteral("Stutzen.prt")},
        {TPlanArt::Spuel, QStringLiteral("Spülplan"), QStringLiteral("Spuel.prt")},
        {TPlanArt::Weiterer, QStringLiteral("Weiterer Plan"), QString()},
    };
    return arten;
}

const TPlanArtInfo& PlanArtInfo(TPlanArt art)
{
    for (const TPlanArtInfo& info : PlanArten()) {
        if (info.art == art)
            return info;
    }
    return PlanArten().front();
}

TPlanArt PlanArtAusTitel(const QString& titel)
{
    for (const TPlanArtInfo& info : PlanArten()) {
        if (info.titel.compare(titel.trimmed(), Qt::CaseInsensitive) == 0)
            return info.art;
    }
    return TPlanArt::Bestand;
}
