// The menus "&System" and "Funktionen" (development mode) of the main
// window.
#include "shell/haupt.h"
#include "base/TileIcon.h"

#include "base/AppError.h"
#include "shell/ExterneProgramme.h"
#include "shell/MdiClient.h"
#include "shell/Verwaltung.h"
#include "base/Messages.h"
#include "records/ModulVerwaltung.h"
#include "shell/haupt_Util.h"
#include "db/DDictPRJ.h"
#include "db/Database.h"
#include "db/StandardListen.h"
#include "inventory/DMDBBestand.h"

#include <QFileDialog>
#include <QMenu>

void TFHaupt::BuildSystemMenu()
{
    QMenu* menu = AddMenu(nullptr, "MnuSystem", QStringLiteral("&System"));
    QMenu* verwaltung = AddMenu(menu, "MnuVerwaltung", QStringLiteral("Verwaltung"));
    AddItem(verwaltung, "MnuVerwaltungAnwender", QStringLiteral("Anwender"), [this] { OpenUserManagement(this); });
    AddItem(verwaltung, "MnuVerwaltungProjekt", QStringLiteral("Projekt"), [this] { OpenProjectManagement(this); });
    menu->addSeparator();
    AddItem(menu, "MnuSpracheEintragen", QStringLiteral("Sprache eintragen"));
    AddItem(menu, "MnuDeutsch", QStringLiteral("Deutsch"));
    AddItem(menu, "MnuFranzoesisch", QStringLiteral("Französisch"));
    AddItem(menu, "MnuEnglisch", QStringLiteral("Englisch"));
    menu->addSeparator();
    QAction* script = AddItem(menu, "MnuSQLSkript", QStringLiteral("SQL- Skript einlesen"), [this] {
        const QString file = QFileDialog::getOpenFileName(this, Translate(QStringLiteral("SQL - Skript auswählen")),
                                                          QString(), Translate(QStringLiteral("Skripte (*.sql)")));
        if (!file.isEmpty())
            InterpretSqlScript(file);
    });
    QAction* reset = AddItem(menu, "MnuResetDB", QStringLiteral("Reset DB zum Update"), [] { ResetDBZumUpdate(); });
    script->setProperty("rwProject", true);
    reset->setProperty("rwProject", true);
    AddItem(menu, "MnuProgrammeinstellungen", QStringLiteral("Programmeinstellungen automatisch prüfen und aktualisieren"),
            [] { CheckProgramSettings(true); });
    menu->addSeparator();
    AddItem(menu, "MnuAllgemeineInformationen", QStringLiteral("allgemeine Informationen"),
            [this] { ShowInformation(); })
        ->setIcon(TileIcon(QStringLiteral("i"), QColor(0x1e, 0x6f, 0xb8)));

    // The items of the development mode.
    QAction* separator = menu->addSeparator();
    m_developmentItems << separator;
    m_developmentItems << AddItem(menu, "MnuException", QStringLiteral("Exception"), [] {
        throw AppError(QStringLiteral("Exception ausgelöst über das Menü"));
    });
    m_developmentItems << AddItem(menu, "MnuUpdate", QStringLiteral("Update"));
    m_developmentItems << AddItem(menu, "MnuFehlerreport", QStringLiteral("Fehlerreport"), [this] {
        ShowErrorLog();
        SetErrorIndicator(false);
    });
    m_developmentItems << AddItem(menu, "MnuNewSchacht", QStringLiteral("NewSchacht"));
    QAction* listen =
        AddItem(menu, "MnuDatenbanklistenInit", QStringLiteral("Datenbanklisten initialisieren"), [] { InitLists(); });
    listen->setProperty("rwProject", true);
    m_developmentItems << listen;
    QMenu* integritaet = AddMenu(menu, "MnuIntegritaet", QStringLiteral("Integrität prüfen/herstellen"));
    AddItem(integritaet, "MnuIntegritaetZuAblaeufe", QStringLiteral("Zu/Abläufe"))->setProperty("rwProject", true);
    m_developmentItems << integritaet->menuAction();
    QAction* loeschen = AddItem(menu, "MnuProjektLoeschen", QStringLiteral("Projekt löschen"), [] { DeleteProjectData(); });
    loeschen->setProperty("rwProject", true);
    m_developmentItems << loeschen;
    QAction* haltungslaenge =
        AddItem(menu, "MnuHaltungslaengeBerechnen", QStringLiteral("Aktuelle Haltungslänge berechnen"));
    haltungslaenge->setProperty("rwProject", true);
    m_developmentItems << haltungslaenge;
    m_developmentItems << AddItem(menu, "MnuCopyMenu", QStringLiteral("CopyMenu"), [this] { BuildPopupMenu(); });

    QMenu* funktionen = AddMenu(nullptr, "MnuFunktionen", QStringLiteral("Funktionen"));
    m_projectMenus << funktionen;
    m_developmentItems << funktionen->menuAction();
    AddItem(funktionen, "MnuMenueintraegeErneuern", QStringLiteral("Menüeinträge erneuern"),
            [this] { RefreshMenuEntries(); });
    AddItem(funktionen, "MnuAlleModuleSchliessen", QStringLiteral("Alle Module schließen"),
            [] { Modules().CloseAll(); });
}
