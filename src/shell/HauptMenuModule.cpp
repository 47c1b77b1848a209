// The menus "   &Module    ", "&Pläne" and "Reporte" of the main window:
// the module items (opened and closed through Modules()), the lookup lists
// and the programs of the modules.
#include "shell/haupt.h"
#include "base/Messages.h"
#include "base/TileIcon.h"

#include "shell/ExterneProgramme.h"
#include "shell/MdiClient.h"
#include "shell/PlanMenue.h"
#include "shell/SpracheFenster.h"
#include "records/ModulNummern.h"
#include "records/ModulVerwaltung.h"

#include <QMenu>

namespace {

struct ModuleLook {
    const char* key;
    const char* glyph;
    QRgb colour;
    const char* label; // text on the module bar
};

const ModuleLook Looks[] = {
    {"MnuBestand", "B", 0x2c6ea8, "Bestand"},
    {"MnuZwischenablage", "Zw", 0x7b5ea7, "Ablage"},
    {"MnuTVBerichte", "TV", 0xc0392b, "TV-Berichte"},
    {"MnuZustandsbewertung", "ZB", 0xd35400, "Bewertung"},
    {"MnuZBEinstellung", "ZE", 0xa04000, "ZB Einst."},
    {"MnuInspektionsplan", "IP", 0x16a085, "Inspektion"},
    {"MnuWartungsplan", "WP", 0x27ae60, "Wartung"},
    {"MnuSpuelplan", "SP", 0x2980b9, "Spülplan"},
    {"MnuDIIN", "DI", 0x8e44ad, "Einleiter"},
    {"MnuGas", "G", 0xe0a800, "Gas"},
    {"MnuWasser", "W", 0x1f78d1, "Wasser"},
    {"MnuFriedhof", "F", 0x5d6d7e, "Friedhof"},
    {"MnuLiegenschaft", "L", 0x7f8c3d, "Flur"},
};

const ModuleLook* LookOf(const QString& key)
{
    for (const ModuleLook& look : Looks) {
        if (key == QLatin1String(look.key))
            return &look;
    }
    return nullptr;
}

} // namespace

namespace {

// Creates the item of a module: checked while the module is open, enabled
// while a project is open and the module's windows exist.
QAction* ModuleItem(QMenu* menu, const QString& key,
                    const std::function<QAction*(QMenu*, const char*, const QString&, std::function<void()>)>& add)
{
    const TModulDef* module = Modules().Find(key);
    const QByteArray name = key.toLatin1();
    QAction* action = add(menu, name.constData(), module->caption, [key] { Modules().Click(key); });
    action->setProperty("rwModule", key);
    action->setCheckable(true);
    if (const ModuleLook* look = LookOf(key)) {
        action->setIcon(TileIcon(QString::fromUtf8(look->glyph), QColor(look->colour)));
        action->setIconText(Translate(QString::fromUtf8(look->label)));
        action->setProperty(ShortLabelProperty, true);
    }
    return action;
}

} // namespace

void TFHaupt::BuildModuleMenu()
{
    auto add = [this](QMenu* menu, const char* name, const QString& caption, std::function<void()> handler) {
        return AddItem(menu, name, caption, std::move(handler));
    };
    auto module = [&add](QMenu* menu, const char* key) {
        return ModuleItem(menu, QString::fromLatin1(key), add);
    };
    auto list = [&add](QMenu* menu, int number) {
        const QString key = QStringLiteral("MnuListe%1").arg(number);
        QAction* action = ModuleItem(menu, key, add);
        action->setIcon(TileIcon(GetShortCaption(number).left(2), QColor(0x4a, 0x6f, 0x8a)));
        action->setIconText(GetShortCaption(number));
        action->setProperty(ShortLabelProperty, true);
        return action;
    };

    QMenu* menu = AddMenu(nullptr, "MnuModule", QStringLiteral("   &Module    "));
    m_projectMenus << menu;
    module(menu, "MnuBestand");
    module(menu, "MnuTVBerichte");
    module(menu, "MnuZwischenablage");
    module(menu, "MnuZustandsbewertung");
    module(menu, "MnuZBEinstellung");
    menu->addSeparator();
    module(menu, "MnuSpuelplan");
    module(menu, "MnuInspektionsplan");
    module(menu, "MnuWartungsplan");
    menu->addSeparator();
    module(menu, "MnuDIIN");
    module(menu, "MnuWasser");
    module(menu, "MnuGas");
    QMenu* friedhof = AddMenu(menu, "MnuFriedhofskataster", QStringLiteral("Friedhofskataster"));
    m_projectMenus << friedhof;
    module(friedhof, "MnuFriedhof");
    QMenu* liegenschaft = AddMenu(menu, "MnuLiegenschaftMenu", QStringLiteral("Liegenschaft"));
    m_projectMenus << liegenschaft;
    module(liegenschaft, "MnuLiegenschaft");
    menu->addSeparator();

    QMenu* lists = AddMenu(menu, "MnuAuswahltabellen", QStringLiteral("Auswahltabellen"));
    for (int number : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 88, 89, 90, 91, 94, 95})
        list(lists, number);
    lists->addSeparator();
    module(lists, "MnuAdressen")->setIcon(TileIcon(QStringLiteral("Ad"), QColor(0x4a, 0x6f, 0x8a)));
    module(lists, "MnuKurzelliste");
    lists->addSeparator();
    QMenu* spuel = AddMenu(lists, "MnuSpuelarbeiten", QStringLiteral("Spülarbeiten"));
    list(spuel, 39);
    list(spuel, 40);
    QMenu* diin = AddMenu(lists, "MnuAuswahlDIIN", QStringLiteral("Direkt/Indirekteinleiter"));
    for (const char* key : {"MnuDIINGenehmigungstyp", "MnuDIINLagerart", "MnuDIINStoffliste", "MnuDIINProbenahme",
                            "MnuDIINVerwarnungsart"})
        module(diin, key);
    QMenu* wasser = AddMenu(lists, "MnuAuswahlWasser", QStringLiteral("Wasser"));
    for (int number : {59, 60, 61, 62, 103, 106})
        list(wasser, number);
    QMenu* friedhofListen = AddMenu(lists, "MnuAuswahlFriedhof", QStringLiteral("Friedhof"));
    list(friedhofListen, 51);

    menu->addSeparator();
    AddItem(menu, "MnuNetzverfolgung", QStringLiteral("Netzverfolgung"))->setProperty("rwProject", true);
    AddItem(menu, "MnuNetzrueckverfolgung", QStringLiteral("Netzrückverfolgung"))->setProperty("rwProject", true);
    menu->addSeparator();
    AddItem(menu, "MnuBerechnungHaltungen", QStringLiteral("Berechnung der Haltungslängen/Gefälle"))
        ->setProperty("rwProject", true);
    AddItem(menu, "MnuBerechnungSchaechte", QStringLiteral("Berechnung der Schachtmittelpunkte"))
        ->setProperty("rwProject", true);
    menu->addSeparator();
    AddItem(menu, "MnuLaengsschnitte", QStringLiteral("Längsschnitte"), [] { StartLaengsschnitt(); })
        ->setProperty("rwProject", true);
    AddItem(menu, "MnuGIS", QStringLiteral("GIS"));
}

void TFHaupt::BuildPlaeneMenu()
{
    QMenu* plaene = AddMenu(nullptr, "MnuPlaene", QStringLiteral("&Pläne"));
    m_projectMenus << plaene;
    // The plans are files of the open project's plan folder.
    for (const TPlanMenuEintrag& plan : PlanMenuEintraege())
        AddItem(plaene, plan.name, QString::fromUtf8(plan.caption))->setProperty("rwProject", true);
    plaene->addSeparator();
    AddItem(plaene, "MnuCADOhnePlan", QStringLiteral("CAD ohne Plan"))->setProperty("rwProject", true);
    AddItem(plaene, "MnuGISWeiterePlaene", QStringLiteral("GIS weitere Pläne"));
    AddItem(plaene, "MnuPlanErzeugen", QStringLiteral("Plan erzeugen"))->setProperty("rwProject", true);
    plaene->addSeparator();
    AddItem(plaene, "MnuZoom", QStringLiteral("Zoom"))->setIcon(TileIcon(QStringLiteral("Z"), QColor(0x34, 0x49, 0x5e)));

    QMenu* reporte = AddMenu(nullptr, "MnuReporte", QStringLiteral("Reporte"));
    AddItem(reporte, "MnuReportHaltungslaengen", QStringLiteral("Haltungslängen nach Kanalart"));
    AddItem(reporte, "MnuStatistik", QStringLiteral("Statistik"))->setProperty("rwProject", true);
    AddItem(reporte, "MnuTVBerichtDokumente", QStringLiteral("TV-Berichte als Dokument"));
}
