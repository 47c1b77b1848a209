#pragma once

#include <QMainWindow>
#include <QStringList>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QToolBar;
class QToolButton;
class QWidget;
class QtMessages;
class TMdiClient;
class TModulAssistent;
class TFOptionen;
class THinweise;
class TSpracheFilter;

// The main window: the MDI frame with the main menu, the three tool bars,
// the status bar, the background picture and the module assistant. The
// menus are set up group by group in their own units (HauptMenu*.cpp);
// what the items do lives in the core units (modules, program starter,
// import routing, information listing).
//
// Menu items are QActions named as the system names its menu items
// ("MnuBestand", "MnuImportADF", ...). An item whose work comes with a later
// subsystem is created disabled and stays so until a handler is connected
// (SetHandler); module items are enabled while a project is open and the
// module's windows are registered with Modules().
class TFHaupt : public QMainWindow {
public:
    explicit TFHaupt(QWidget* parent = nullptr);
    ~TFHaupt() override;

    // Connects the Qt message handler to the status bar.
    void AttachMessages(QtMessages& messages);

    // The start sequence after the splash: title, command line, the start
    // pauses, then the login and project choice. splash (may be null) is
    // closed before the login.
    void StartProgram(const QStringList& parameters, QWidget* splash);

    void MnuProjektOeffnenClick();
    void MnuProjektErstellenClick();
    void MnuProjektSchliessenClick();

    // Status panels, the title and the menu items as the login state says.
    void RefreshPanels();
    void RefreshMenuEntries();
    // The program's name and version, the title without a project.
    static QString ProgramTitle();

    // The menu item (or tool-bar action) of the object name; nullptr when
    // there is none.
    QAction* Action(const QString& name) const;
    // Connects the handler of an item built by a later subsystem and lets
    // RefreshMenuEntries enable it.
    void SetHandler(const QString& name, std::function<void()> handler);
    bool HasHandler(const QAction* action) const;

    // The idle handler: normal cursor, the deferred close, the idle text,
    // the module assistant.
    void AppIdle();
    // Files dropped onto the window.
    void DropFiles(const QStringList& files);
    // The popup menu as a copy of the main menu (built anew each time).
    QMenu* BuildPopupMenu();
    // "&System" → "allgemeine Informationen".
    void ShowInformation();
    // "&Fenster" → "Fensterliste".
    void ShowWindowList();
    // "Daten für alle Fenster neu einlesen": every open browse window
    // rereads its query and keeps its current row.
    void RefreshAllWindows();
    // Loads the background picture as the menu item "sichtbar" says.
    void RefreshBackground();
    QString BackgroundFile() const { return m_backgroundFile; }
    // Writes the hint into the hint panel.
    void ShowHint(const QString& hint);
    void SetErrorIndicator(bool on);

    // The options window: created with the main window, lives for the run.
    TFOptionen* optionen() const { return m_optionen; }
    // Makes the main window follow the options: status bar font, height and
    // visibility, hints, the own hint bar, the module assistant, the menus.
    void ApplyOptions();
    // The interface language chosen at start ([START] Sprache 0, 1 or 2):
    // connects the language tables and translates the main window; with
    // any other number the tables are never opened.
    void StartLanguage();
    // "Deutsch", "Französisch", "Englisch": the main window and every open
    // window in the chosen language; nothing without a language chosen at
    // start. The choice is not stored.
    void SwitchLanguage(int sprache);

    TMdiClient* mdiArea() const { return MDI; }
    TModulAssistent* assistant() const { return m_assistant; }

    // The command line "SCHACHT" + name: called with the name once the
    // project chosen at start is open (the inventory positions its
    // manholes window there).
    std::function<void(const QString& schacht)> OnSchachtParameter;
    std::function<void(const QString& haltung)> OnHaltungParameter;

    // Minimising and restoring the program (the CAD coupling stops and
    // starts its timer here).
    std::function<void()> OnMinimize;
    std::function<void()> OnRestore;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    friend class THauptMenus;

    // Creates a menu item; without handler it stays disabled.
    QAction* AddItem(QMenu* menu, const char* name, const QString& caption,
                     std::function<void()> handler = {});
    QMenu* AddMenu(QMenu* parent, const char* name, const QString& caption);

    void BuildStatusBar();
    void BuildProjektMenu();
    void BuildAnsichtMenu();
    void BuildTransferMenu();
    void BuildSystemMenu();
    void BuildModuleMenu();
    void BuildPlaeneMenu();
    void BuildOptionenMenu();
    void BuildFensterMenu();
    void BuildOptionenFenster();
    void BuildSprachMenu();
    void PlaceHint();
    void BuildToolBars();
    void SaveToolBarLayout();
    void RestoreToolBarLayout();
    void ToolBarVisibilityChanged();
    void ModuleStateChanged(const QString& key, bool open);
    void TileWindows(Qt::Orientation orientation);
    void ShowLastMessages();
    bool QueryClose();

    TMdiClient* MDI;
    QToolBar* tpBefehle = nullptr;
    QToolBar* tpModulleiste = nullptr;
    QToolBar* tpAuswahlBestand = nullptr;
    QLabel* PanStatus = nullptr;
    QLabel* PanAnwender = nullptr;
    QLabel* PanProjekt = nullptr;
    QWidget* PanHint = nullptr;
    QLabel* LabHint = nullptr;
    QWidget* PanGGE = nullptr;
    QLabel* PanGGELabel = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QToolButton* SBTNShowError = nullptr;
    QLabel* PanEntwicklung = nullptr;
    QLabel* ShpUbersetze = nullptr;
    QToolBar* PanHintLeiste = nullptr;
    QWidget* m_hintLeisteInhalt = nullptr;
    TFOptionen* m_optionen = nullptr;
    THinweise* m_hinweise = nullptr;
    TSpracheFilter* m_spracheFilter = nullptr;
    QMenu* m_popup = nullptr;
    TModulAssistent* m_assistant = nullptr;
    QString m_backgroundFile;
    QList<QAction*> m_developmentItems;
    QList<QMenu*> m_projectMenus;
    bool m_ending = false;
};
