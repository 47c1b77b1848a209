// The menus "&Projekt" and "&Ansicht" of the main window.
#include "shell/haupt.h"
#include "base/TileIcon.h"

#include "base/Directories.h"
#include "shell/ExterneProgramme.h"
#include "shell/MdiClient.h"
#include "shell/PrjInformationFenster.h"
#include "base/Messages.h"
#include "records/ModulVerwaltung.h"
#include "base/Optionen.h"
#include "shell/ProgrammStarter.h"
#include "base/QtMessages.h"

#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

void TFHaupt::BuildProjektMenu()
{
    QMenu* menu = AddMenu(nullptr, "MnuProjekt", QStringLiteral("&Projekt"));
    AddItem(menu, "MnuProjektOeffnen", QStringLiteral("Projekt &öffnen"), [this] { MnuProjektOeffnenClick(); })
        ->setIcon(TileIcon(QStringLiteral("Ö"), QColor(0x2e, 0x7d, 0x32)));
    AddItem(menu, "MnuProjektErstellen", QStringLiteral("Projekt erstellen"), [this] { MnuProjektErstellenClick(); });
    AddItem(menu, "MnuProjektSchliessen", QStringLiteral("Projekt schließen"), [this] { MnuProjektSchliessenClick(); })
        ->setIcon(TileIcon(QStringLiteral("S"), QColor(0xa0, 0x40, 0x30)));
    menu->addSeparator();
    AddItem(menu, "MnuProjektinformationen", QStringLiteral("Projektinformationen ..."),
            [this] { ShowProjectInformation(this); });
    menu->addSeparator();
    QAction* ende = AddItem(menu, "MnuEnde", QStringLiteral("Ende"), [this] { close(); });
    ende->setIcon(TileIcon(QStringLiteral("×"), QColor(0x60, 0x60, 0x68)));
    ende->setShortcut(QKeySequence(QStringLiteral("Alt+X")));
}

void TFHaupt::BuildAnsichtMenu()
{
    QMenu* menu = AddMenu(nullptr, "MnuAnsicht", QStringLiteral("&Ansicht"));
    const std::pair<const char*, const char*> bars[] = {
        {"MnuBefehlsleiste", "Befehlsleiste"}, {"MnuModulleiste", "Modulleiste"}, {"MnuAuswahllisten", "Auswahllisten"}};
    for (const auto& [name, caption] : bars) {
        QAction* item = AddItem(menu, name, QString::fromUtf8(caption), [this] { ToolBarVisibilityChanged(); });
        item->setCheckable(true);
    }
    Action(QStringLiteral("MnuBefehlsleiste"))->setChecked(Options().BEFEHLSLEISTE);
    Action(QStringLiteral("MnuModulleiste"))->setChecked(Options().MODULLEISTE);
    Action(QStringLiteral("MnuAuswahllisten"))->setChecked(Options().AUSWAHLLISTE);
    QAction* statusLine = AddItem(menu, "MnuStatuszeileAnzeigen", QStringLiteral("Statuszeile anzeigen"), [this] {
        Options().cbStatusleisteAnzeigen = Action(QStringLiteral("MnuStatuszeileAnzeigen"))->isChecked();
        statusBar()->setVisible(Options().cbStatusleisteAnzeigen);
    });
    statusLine->setCheckable(true);
    statusLine->setChecked(Options().cbStatusleisteAnzeigen);
    menu->addSeparator();
    AddItem(menu, "MnuDokumentenviewer", QStringLiteral("Dokumentenviewer"), [] { StartDocumentViewer(true); });
    AddItem(menu, "MnuDokumentenviewerLeer", QStringLiteral("Dokumentenviewer leer"),
            [] { StartDocumentViewer(false); });
    AddItem(menu, "MnuDokumenteneditor", QStringLiteral("Dokumenteneditor"), [] { StartDocumentEditor(); })
        ->setIcon(TileIcon(QStringLiteral("E"), QColor(0x6a, 0x4c, 0x93)));
    // A folder and no file: the editor starts untitled with its dialogs there.
    AddItem(menu, "MnuInternerEditor", QStringLiteral("interner Editor"),
            [] { OpenInternalEditor(Dirs().UserDocumentsDir); });
    AddItem(menu, "MnuPersoenlicheDokumente", QStringLiteral("persönliche Projektdokumente"),
            [] { RunProgram(Dirs().UserDocumentsDir); });
    menu->addSeparator();
    QMenu* background = AddMenu(menu, "MnuHintergrundbild", QStringLiteral("Hintergrundbild"));
    QAction* visible = AddItem(background, "MnuHintergrundSichtbar", QStringLiteral("sichtbar"),
                               [this] { RefreshBackground(); });
    visible->setCheckable(true);
    visible->setChecked(true);
    AddItem(background, "MnuHintergrundAktualisieren", QStringLiteral("aktualisieren"), [this] { RefreshBackground(); });
    AddItem(background, "MnuHintergrundBearbeiten", QStringLiteral("bearbeiten"), [this] {
        RefreshBackground();
        if (!BackgroundFile().isEmpty())
            StartExternalProgram(QStringLiteral("PBrush"), BackgroundFile(), QStringLiteral("Paintbrush"), QString(),
                                 true, false);
    });
    menu->addSeparator();
    AddItem(menu, "MnuLetzteMeldungen", QStringLiteral("letzte Meldungen"), [this] { ShowLastMessages(); })
        ->setIcon(TileIcon(QStringLiteral("M"), QColor(0x8d, 0x6e, 0x1f)));
    AddItem(menu, "MnuDatenNeuEinlesen", QStringLiteral("Daten für alle Fenster neu einlesen"),
            [this] { RefreshAllWindows(); })
        ->setProperty("rwProject", true);
}

void TFHaupt::ShowLastMessages()
{
    if (auto* messages = dynamic_cast<QtMessages*>(InstalledMessageHandler()))
        messages->showLastMessages();
}
