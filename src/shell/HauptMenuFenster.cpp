// The menus "&Optionen", "&Fenster" and "         &Hilfe" of the main window.
#include "shell/haupt.h"
#include "shell/Optionen.h"
#include "base/TileIcon.h"

#include "shell/Hilfe.h"
#include "shell/HilfeFenster.h"
#include "shell/MdiClient.h"
#include "base/Messages.h"
#include "shell/ModulAssistent.h"
#include "base/Optionen.h"
#include "base/SettingsFiles.h"
#include "base/LoginState.h"

#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>

void TFHaupt::BuildOptionenMenu()
{
    QMenu* menu = AddMenu(nullptr, "MnuOptionen", QStringLiteral("&Optionen"));
    const std::tuple<const char*, const char*, TFOptionen::Seite> pages[] = {
        {"MnuOptionenAllgemein", "Allgemein", TFOptionen::Allgemein},
        {"MnuOptionenDatenbank", "Datenbank", TFOptionen::Datenbank},
        {"MnuOptionenProgrammablauf", "Programmablauf", TFOptionen::Programmablauf},
        {"MnuOptionenImportExport", "Import/Export", TFOptionen::ImportExport},
        {"MnuOptionenModule", "Module", TFOptionen::Zusatzmodule},
        {"MnuOptionenFotos", "digitale Fotos", TFOptionen::Fotos},
        {"MnuOptionenGIS", "GIS", TFOptionen::GIS},
        {"MnuOptionenGewaehrleistung", "Gewährleistung", TFOptionen::Gewaehrleistungen},
    };
    for (const auto& [name, caption, page] : pages)
        AddItem(menu, name, QString::fromUtf8(caption), [this, page] { m_optionen->ShowPage(page); });
    menu->addSeparator();
    const struct {
        const char* name;
        const char* caption;
        bool TOptionen::*option;
    } switches[] = {
        {"MnuHinweiseAnzeigen", "Hinweise anzeigen", &TOptionen::HintAnzeigen},
        {"MnuHinweiseInStatuszeile", "Hinweise in der Statuszeile", &TOptionen::HintInStatusSchreiben},
        {"MnuEigeneHinweisleiste", "eigene Hinweisleiste", &TOptionen::EigeneHintLeiste},
        {"MnuModulassistent", "Modulassistent", &TOptionen::cbModulAssistent},
    };
    for (const auto& s : switches) {
        const QString name = QString::fromLatin1(s.name);
        auto option = s.option;
        QAction* item = AddItem(menu, s.name, QString::fromUtf8(s.caption), [this, name, option] {
            Options().*option = Action(name)->isChecked();
            SaveOptions(IniFiles().Optionen, IniFiles().System);
            m_optionen->ReadOptions();
            ApplyOptions();
        });
        item->setCheckable(true);
        item->setChecked(Options().*option);
    }
}

void TFHaupt::BuildFensterMenu()
{
    QMenu* menu = AddMenu(nullptr, "MnuFenster", QStringLiteral("&Fenster"));
    AddItem(menu, "MnuFensterliste", QStringLiteral("Fensterliste"), [this] { ShowWindowList(); })
        ->setIcon(TileIcon(QStringLiteral("FL"), QColor(0x3d, 0x5a, 0x80)));
    menu->addSeparator();
    AddItem(menu, "MnuUntereinander", QStringLiteral("Untereinander"), [this] { TileWindows(Qt::Horizontal); })
        ->setIcon(TileIcon(QStringLiteral("≡"), QColor(0x3d, 0x5a, 0x80)));
    AddItem(menu, "MnuNebeneinander", QStringLiteral("Nebeneinander"), [this] { TileWindows(Qt::Vertical); })
        ->setIcon(TileIcon(QStringLiteral("‖"), QColor(0x3d, 0x5a, 0x80)));
    AddItem(menu, "MnuUeberlappend", QStringLiteral("Überlappend"), [this] { mdiArea()->cascadeSubWindows(); });
    AddItem(menu, "MnuSymboleAnordnen", QStringLiteral("Symbole anordnen"), [this] {
        // The minimised windows in a row along the bottom edge.
        int x = 0;
        const int bottom = mdiArea()->viewport()->height();
        for (QMdiSubWindow* w : mdiArea()->subWindowList()) {
            if (w->isMinimized()) {
                w->move(x, bottom - w->height());
                x += w->width();
            }
        }
    });
    AddItem(menu, "MnuAlleMinimieren", QStringLiteral("Alle minimieren"), [this] {
        for (QMdiSubWindow* w : mdiArea()->subWindowList())
            w->showMinimized();
    });

    QMenu* hilfe = AddMenu(nullptr, "MnuHilfe", QStringLiteral("         &Hilfe"));
    AddItem(hilfe, "MnuHilfeIndex", QStringLiteral("Index"), [] { ShowHelp(HelpContentsPage); });
    AddItem(hilfe, "MnuAnmerkungen", QStringLiteral("Anmerkungen"));
    hilfe->addSeparator();
    AddItem(hilfe, "MnuInfo", QStringLiteral("Info ..."), [this] {
        QMessageBox box(QMessageBox::Information, Translate(QStringLiteral("Info")),
                        ProgramTitle().trimmed() + QStringLiteral("\n\n") +
                            Translate(QStringLiteral("Kanalkataster und Zustandserfassung")),
                        QMessageBox::Ok, this);
        box.setIconPixmap(windowIcon().pixmap(48, 48));
        box.exec();
    });
}
