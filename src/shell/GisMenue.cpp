#include "shell/GisMenue.h"

#include "base/AppError.h"
#include "base/Directories.h"
#include "base/Messages.h"
#include "base/Optionen.h"
#include "cad/Automation.h"
#include "cad/CadSprungziele.h"
#include "cad/CadWindows.h"
#include "cad/GisKopplung.h"
#include "cad/MegaCadBefehl.h"
#include "cad/MegaCadKopplung.h"
#include "cad/PlanErzeugen.h"
#include "inventory/DMDBBestand.h"
#include "inventory/InventoryWindows.h"
#include "shell/ExterneProgramme.h"
#include "shell/Optionen.h"
#include "shell/PlanMenue.h"
#include "shell/ProgrammStarter.h"
#include "shell/haupt.h"

#include <QFileDialog>

namespace {

// The manholes (sections) of the query: all or only the current one.
std::vector<int> Ids(const TQuery& q, bool alle)
{
    std::vector<int> ids;
    if (!q.Active() || q.IsEmpty())
        return ids;
    const int spalte = q.FieldIndex(QStringLiteral("ID"));
    for (int zeile = alle ? 0 : q.RecNo(); zeile < (alle ? q.RecordCount() : q.RecNo() + 1); ++zeile)
        ids.push_back(q.Value(zeile, spalte).toInt());
    return ids;
}

} // namespace

void MegaCadStarten(const QString& plan)
{
    const TModulProgramm& grafik = Options().Grafik;
    StartExternalProgram(grafik.Pfad, plan.isEmpty() ? QString() : Dirs().ProjectPlanDir + plan, grafik.Titel, QString(),
                         grafik.NeuStarten, grafik.ErsteKopie, ModuleProgramSetting(QStringLiteral("Grafik")));
}

void GisMenueClick()
{
    if (Options().GrafikAnkopplung == GrafikMegaCAD)
        MegaCadStarten(Options().STDGISPLAN);
    else
        GisKopplung().Verbinden();
}

void GisStartVerbinden(TFHaupt& haupt)
{
    if (Options().GrafikAnkopplung != GrafikSicadSD) {
        ShowInfo(Translate(QStringLiteral("Dieses Projekt ist nicht für SICAD/SD eingerichtet. Stellen Sie die Optionen "
                                          "richtig ein, und verbinden Sie dann mit \"Module|GIS\".")));
        haupt.optionen()->ShowPage(TFOptionen::GIS);
        return;
    }
    GisMenueClick();
}

void RegisterGisKopplung(TFHaupt& haupt)
{
    RegisterCadWindows(&haupt);
    haupt.SetHandler(QStringLiteral("MnuGIS"), GisMenueClick);
    haupt.SetHandler(QStringLiteral("MnuZoom"), [&haupt] { ZoomFensterZeigen(&haupt); });
    for (const TPlanMenuEintrag& plan : PlanMenuEintraege()) {
        const QString datei = QString::fromLatin1(plan.datei);
        haupt.SetHandler(QString::fromLatin1(plan.name), [datei] { PlanOeffnen(datei); });
    }
    haupt.SetHandler(QStringLiteral("MnuCADOhnePlan"), [] { MegaCadStarten(QString()); });
    haupt.SetHandler(QStringLiteral("MnuPlanErzeugen"), [&haupt] { PlanErzeugenZeigen(&haupt); });
    haupt.SetHandler(QStringLiteral("MnuGISWeiterePlaene"), [&haupt] { WeiterePlaeneZeigen(&haupt); });
    TPlanStarter& starter = PlanStarter();
    starter.finden = ResolveProgram;
    starter.starten = [](const TPlanStart& start) {
        StartExternalProgramWithArguments(start.programm, start.argumente, start.titel, QString(), false, start.ersteKopie,
                                          start.einstellung.isEmpty() ? QString() : ModuleProgramSetting(start.einstellung));
    };
    starter.planOeffnen = PlanOeffnen;
    haupt.SetHandler(QStringLiteral("MnuImportMegaCAD"), [&haupt] {
        const QString datei = QFileDialog::getOpenFileName(
            &haupt, Translate(QStringLiteral("MegaCAD Übernahme")), Options().INIPfad,
            Translate(QStringLiteral("MegaCAD Befehle (*.INI *.ini);;alle Dateien (*)")));
        if (datei.isEmpty())
            return;
        const QStringList meldungen = MegaCadUebernahmeAusfuehren(datei);
        if (!meldungen.isEmpty())
            ShowInfo(meldungen.join(CrLf));
    });
    haupt.OnSchachtParameter = SchachtParameterOeffnen;
    haupt.OnHaltungParameter = HaltungParameterOeffnen;

    TCadSprungziele& z = CadSprungziele();
    z.megaCadStarten = MegaCadStarten;
    z.hauptfensterZeigen = [&haupt](bool optionenGis) {
        haupt.show();
        if (haupt.isMinimized())
            haupt.showNormal();
        haupt.raise();
        haupt.activateWindow();
        if (optionenGis)
            haupt.optionen()->ShowPage(TFOptionen::GIS);
    };

    haupt.OnMinimize = [] { RM().Erlauben(false); };
    haupt.OnRestore = [] { RM().Erlauben(true); };
    RM().Einstellen();

    // Without the automation servers of Windows the recording stand-in can
    // answer from a script, so that the SICAD and TRiAS roads can be tried.
    const QString skript = qEnvironmentVariable("ROHRWELT3_AUTOMATION_SKRIPT");
    if (!skript.isEmpty()) {
        try {
            auto aufzeichnung = TAutomationSkript::Lesen(skript);
            aufzeichnung->protokollDatei = skript + QStringLiteral(".log");
            AutomationAufzeichnungInstallieren(aufzeichnung);
        } catch (const AppError& e) {
            ShowInfo(QStringLiteral("Fehler: ") + e.message());
        }
    }

    haupt.optionen()->SetTriasTests(
        [](bool alle) { GisKopplung().Trias().SchaechteZeichnen(Ids(DMBestand().QrySchacht, alle)); },
        [](bool alle) { GisKopplung().Trias().HaltungenZeichnen(Ids(DMBestand().QryHaltung, alle)); });
}
