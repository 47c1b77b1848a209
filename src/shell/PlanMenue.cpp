#include "shell/PlanMenue.h"

#include "base/Directories.h"
#include "base/FileLookup.h"
#include "base/Messages.h"
#include "base/Optionen.h"
#include "shell/ExterneProgramme.h"
#include "shell/ProgrammStarter.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The plan of the drawing program beside the plan file; empty when none.
QString GezeichneterPlan(const QString& plan)
{
    const QFileInfo info(plan);
    for (const char* endung : {".pdf", ".dxf"}) {
        const QString datei = ResolveFileName(info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1String(endung));
        if (QFileInfo::exists(datei))
            return datei;
    }
    return QString();
}

} // namespace

const QList<TPlanMenuEintrag>& PlanMenuEintraege()
{
    static const QList<TPlanMenuEintrag> eintraege = {
        {"MnuBestandsplan", "Bestandsplan", "bestand.prt"},
        {"MnuSchadensplan", "Schadensplan", "Schaden.prt"},
        {"MnuStutzenplan", "Stutzenplan", "Stutzen.prt"},
        {"MnuSpuelplanPlan", "Spülplan", "Spuel.prt"},
        {"MnuVermessungsplan", "Vermessungsplan", "vermess.prt"},
        {"MnuSchadenklassenplan", "Schadenklassenplan", "SchadenKlasse.prt"},
        {"MnuZustandsklassenplan", "Zustandsklassenplan", "Zustandsklasse.prt"},
        {"MnuPrioritaetenplan", "Prioritätenplan", "Prioritaten.prt"},
        {"MnuSanierungsplan", "Sanierungsplan", "Sanierung.prt"},
        {"MnuHydraulikplan", "Hydraulikplan", "Hydraulik.prt"},
        {"MnuFriedhofkataster", "Friedhofkataster", "Friedhof.prt"},
    };
    return eintraege;
}

void PlanOeffnen(const QString& plan)
{
    const QString datei = ResolveFileName(Dirs().ProjectPlanDir + plan);
    const TModulProgramm& grafik = Options().Grafik;
    const bool grafikDa = !ResolveProgram(grafik.Pfad).isEmpty();
    const bool planDa = QFileInfo::exists(datei);
    // A PDF or DXF plan of the drawing program (from the further plans)
    // always opens with the desktop's program.
    const bool cadPlan = QFileInfo(datei).suffix().compare(QLatin1String("prt"), Qt::CaseInsensitive) == 0;
    const QString gezeichnet = cadPlan ? GezeichneterPlan(datei) : (planDa ? datei : QString());
    if (cadPlan && planDa && (grafikDa || gezeichnet.isEmpty())) {
        StartExternalProgram(grafik.Pfad, datei, grafik.Titel,
                             QLatin1Char('(') + QFileInfo(datei).fileName() + QLatin1Char(')'), grafik.NeuStarten,
                             grafik.ErsteKopie, ModuleProgramSetting(QStringLiteral("Grafik")));
        return;
    }
    if (!gezeichnet.isEmpty()) {
        StartExternalProgram(QString(), gezeichnet, QFileInfo(gezeichnet).fileName(), QString(), true, false);
        return;
    }
    ShowInfo(QStringLiteral("Der Plan \r\n%1\r\nexistiert noch nicht. Bitte erzeugen Sie diesen Plan zuerst.")
                 .arg(QDir::toNativeSeparators(datei)));
}
