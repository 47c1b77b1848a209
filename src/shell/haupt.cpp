#include "shell/haupt.h"
#include "shell/GisMenue.h"
#include "base/TileIcon.h"

#include "base/AppError.h"
#include "shell/DateiImport.h"
#include "base/Directories.h"
#include "shell/FehlerLog.h"
#include "shell/Hilfe.h"
#include "shell/HilfeFenster.h"
#include "base/FileLookup.h"
#include "shell/Login.h"
#include "base/LoginState.h"
#include "shell/MdiClient.h"
#include "shell/Optionen.h"
#include "base/Messages.h"
#include "shell/ModulAssistent.h"
#include "records/ModulVerwaltung.h"
#include "base/Optionen.h"
#include "shell/PgmStarter.h"
#include "shell/PrjInformation.h"
#include "base/QtMessages.h"
#include "base/SettingsFiles.h"
#include "shell/StartPgm.h"
#include "base/WidgetSettings.h"
#include "shell/Verwaltung.h"
#include "shell/haupt_Util.h"
#include "db/Database.h"
#include "records/StdGridWin.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QToolButton>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>

namespace {

const QString PositionSection = QStringLiteral("FHaupt_STD");

// Waits while window messages keep being processed. ROHRWELT3_NOPAUSE=1
// skips the pauses (tests, scripted starts).
void Pause(int milliseconds)
{
    if (qEnvironmentVariable("ROHRWELT3_NOPAUSE") == QLatin1String("1"))
        return;
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

bool ProjectConnected() { return Database::instance().IsConnected(ConnectionDB); }

// Copies the items of source into target, submenus with two or more items
// as submenus; a click on a copy clicks the original.
void CopyMenu(const QMenu* source, QMenu* target)
{
    for (QAction* original : source->actions()) {
        if (original->isSeparator()) {
            target->addSeparator();
            continue;
        }
        QMenu* sub = original->menu();
        if (sub && sub->actions().size() >= 2) {
            QMenu* copy = target->addMenu(original->text().trimmed());
            copy->setObjectName(sub->objectName());
            copy->menuAction()->setEnabled(original->isEnabled());
            copy->menuAction()->setVisible(original->isVisible());
            CopyMenu(sub, copy);
            continue;
        }
        QAction* item = sub && sub->actions().size() == 1 ? sub->actions().first() : original;
        QAction* copy = target->addAction(item->icon(), item->text().trimmed());
        copy->setObjectName(item->objectName());
        copy->setCheckable(item->isCheckable());
        copy->setChecked(item->isChecked());
        copy->setEnabled(item->isEnabled() && original->isEnabled());
        copy->setVisible(original->isVisible());
        QObject::connect(copy, &QAction::triggered, item, [item] { item->trigger(); });
    }
}

} // namespace

TFHaupt::TFHaupt(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FHaupt"));
    setWindowIcon(TileIcon(QStringLiteral("T"), QColor(0x2c, 0x6e, 0xa8)));
    MDI = new TMdiClient(this);
    setCentralWidget(MDI);
    setAcceptDrops(true);

    menuBar()->setObjectName(QStringLiteral("MainMenu"));
    BuildProjektMenu();
    BuildAnsichtMenu();
    BuildTransferMenu();
    BuildSystemMenu();
    BuildModuleMenu();
    BuildPlaeneMenu();
    BuildOptionenMenu();
    BuildFensterMenu();
    BuildStatusBar();
    BuildToolBars();
    BuildOptionenFenster();
    BuildSprachMenu();

    m_assistant = new TModulAssistent(this, tpModulleiste);
    QList<TModulAssistent::Waypoint> stops;
    const std::pair<const char*, const char*> purposes[] = {
        {"MnuBestand", "das Bestandsmodul (Haltungen, Schächte ...) zu öffnen."},
        {"MnuZwischenablage", "die Zwischenablage für TV-Berichte zu öffnen."},
        {"MnuTVBerichte", "die eingelesenen TV-Berichte zu öffnen."},
        {"MnuInspektionsplan", "den Inspektionsplan zu öffnen."},
        {"MnuWartungsplan", "den Wartungsplan zu öffnen."},
        {"MnuSpuelplan", "den Spülplan zu öffnen."},
        {"MnuZustandsbewertung", "das Modul Zustandsbewertung zu öffnen."},
        {"MnuDIIN", "das Modul Direkt/Indirekteinleiter zu öffnen."},
        {"MnuGas", "das Modul Gas zu öffnen."},
        {"MnuWasser", "das Modul Wasser zu öffnen."},
        {"MnuFriedhof", "das Modul Friedhof zu öffnen."},
    };
    for (const auto& [key, purpose] : purposes)
        stops.append({tpModulleiste->widgetForAction(Action(QString::fromLatin1(key))), QString::fromUtf8(purpose)});
    m_assistant->setStops(stops);

    Modules().StateChanged = [this](const QString& key, bool open) { ModuleStateChanged(key, open); };
    SetErrorIndicatorHook([this] { SetErrorIndicator(true); });
    TFPgmStarter::Install(this);
    InstallHelp(this);

    resize(1024, 700);
    RefreshBackground();
    RefreshPanels();
    ApplyOptions();
}

TFHaupt::~TFHaupt()
{
    Modules().StateChanged = nullptr;
    SetErrorIndicatorHook(nullptr);
    SetStarterWindow(nullptr);
    if (m_spracheFilter)
        InstallTranslator(nullptr);
}

void TFHaupt::AttachMessages(QtMessages& messages)
{
    QtMessages::StatusWidgets widgets;
    widgets.status = PanStatus;
    widgets.progressPanel = PanGGE;
    widgets.progressLabel = PanGGELabel;
    widgets.progress = ProgressBar;
    widgets.mainWindow = this;
    messages.setStatusWidgets(widgets);
}

QAction* TFHaupt::Action(const QString& name) const { return findChild<QAction*>(name); }

QAction* TFHaupt::AddItem(QMenu* menu, const char* name, const QString& caption, std::function<void()> handler)
{
    auto* action = new QAction(Translate(caption), this);
    action->setObjectName(QString::fromLatin1(name));
    QString hint = caption;
    hint.remove(QLatin1Char('&'));
    action->setStatusTip(Translate(hint.trimmed()));
    menu->addAction(action);
    if (handler)
        SetHandler(action->objectName(), std::move(handler));
    else
        action->setEnabled(false);
    return action;
}

QMenu* TFHaupt::AddMenu(QMenu* parent, const char* name, const QString& caption)
{
    QMenu* menu = parent ? parent->addMenu(Translate(caption)) : menuBar()->addMenu(Translate(caption));
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name) + QStringLiteral("Item"));
    return menu;
}

void TFHaupt::SetHandler(const QString& name, std::function<void()> handler)
{
    QAction* action = Action(name);
    if (!action)
        return;
    action->setProperty("rwHandler", true);
    // An item built without a handler is disabled; one that gets its handler
    // later (the subsystems register theirs after the menus are built)
    // works from then on, an item on the project database only with a
    // project.
    action->setEnabled(!action->property("rwProject").toBool() || ProjectConnected());
    connect(action, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
}

bool TFHaupt::HasHandler(const QAction* action) const { return action->property("rwHandler").toBool(); }

void TFHaupt::StartProgram(const QStringList& parameters, QWidget* splash)
{
    try {
        const struct {
            QString connection;
            const char* warning;
        } stillOpen[] = {
            {ConnectionDB, "Vorsicht, die System DB ist noch auf."},
            {ConnectionAnwender, "Vorsicht, die Anwender DB ist noch auf."},
            {ConnectionDatadict, "Vorsicht, die Datadict DB ist noch auf."},
            {ConnectionSprache, "Vorsicht, die Sprach DB ist noch auf."},
        };
        for (const auto& c : stillOpen) {
            if (Database::instance().IsConnected(c.connection))
                ShowInfo(QString::fromUtf8(c.warning));
        }
        StartLanguage();
        RestoreWindowPosition(IniFiles().Fenster, *this, PositionSection);
        RefreshBackground();
        ShowStatus(QStringLiteral("Warte auf Eingabe"), 0);
        RefreshPanels();
        RefreshMenuEntries();

        const CommandLineAction action = ParseCommandLine(parameters);
        RestoreToolBarLayout();
        showMaximized();
        if (action.kind == CommandLineAction::Help)
            ShowHelp(HelpContentsPage);

        if (!Login().developmentMode) {
            Pause(1000);
            Pause(1000);
            Pause(2000);
        }
        if (splash)
            splash->close();
        Login().idleProcessing = true;
        MnuProjektOeffnenClick();
        if (action.kind == CommandLineAction::Schacht && Login().projectOpen && OnSchachtParameter)
            OnSchachtParameter(action.argument);
        if (action.kind == CommandLineAction::Haltung && Login().projectOpen && OnHaltungParameter)
            OnHaltungParameter(action.argument);
        if (Login().startedByGis && Login().projectOpen)
            GisStartVerbinden(*this);
    } catch (const AppError& e) {
        if (splash)
            splash->close();
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
    } catch (const std::exception& e) {
        if (splash)
            splash->close();
        ShowInfo(QStringLiteral("Fehler: ") + QString::fromUtf8(e.what()));
    }
}

void TFHaupt::MnuProjektOeffnenClick()
{
    const bool opened = OpenProject([this] {
        TFLogin login(TLoginCheck::ChooseProject, this);
        const bool ok = login.exec() == QDialog::Accepted;
        RefreshPanels();
        return ok;
    });
    if (opened) {
        RestoreToolBarLayout();
        RefreshBackground();
        // The options of the chosen project.
        m_optionen->ReadOptions();
        ApplyOptions();
    }
    RefreshPanels();
    RefreshMenuEntries();
}

void TFHaupt::MnuProjektErstellenClick() { OpenProjectManagement(this); }

void TFHaupt::MnuProjektSchliessenClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SaveToolBarLayout();
    CloseProject();
    MDI->closeAllSubWindows();
    QApplication::restoreOverrideCursor();
    RefreshPanels();
    RefreshBackground();
    RefreshMenuEntries();
}

QString TFHaupt::ProgramTitle() { return Translate(QStringLiteral("Tiefnetz")) + QLatin1Char(' ') + ProgramVersion; }

void TFHaupt::RefreshPanels()
{
    PanAnwender->setText(Login().userName);
    PanProjekt->setText(Login().projectOpen ? Login().projectName : QString());
    PanAnwender->setVisible(!Login().userName.isEmpty());
    PanProjekt->setVisible(Login().projectOpen);
    // The title names the project whose database is open.
    if (Login().projectOpen && ProjectConnected())
        setWindowTitle(ProgramTitle().trimmed() + QStringLiteral(" – ") + Login().projectName);
    else
        setWindowTitle(ProgramTitle());
}

void TFHaupt::RefreshMenuEntries()
{
    setEnabled(false);
    try {
        ShowStatus(QStringLiteral("Erneuere Menüeinträge"), 3);
        const bool connected = ProjectConnected();
        const bool development = Login().developmentMode;
        for (QAction* action : findChildren<QAction*>()) {
            if (action->menu() || action->isSeparator() || action->objectName().isEmpty())
                continue;
            const QString module = action->property("rwModule").toString();
            if (!module.isEmpty())
                action->setEnabled(connected && Modules().Available(module));
            else if (!HasHandler(action))
                action->setEnabled(false);
            else if (action->property("rwProject").toBool())
                action->setEnabled(connected);
        }
        for (QMenu* menu : m_projectMenus)
            menu->menuAction()->setEnabled(connected);
        Action(QStringLiteral("MnuProjektOeffnen"))->setEnabled(!connected);
        Action(QStringLiteral("MnuProjektSchliessen"))->setEnabled(connected);
        // Only with MegaCAD as the graphics program.
        if (QAction* weitere = Action(QStringLiteral("MnuGISWeiterePlaene")))
            weitere->setEnabled(HasHandler(weitere) && Options().GrafikAnkopplung == 1);
        for (QAction* item : m_developmentItems)
            item->setVisible(development);
        PanEntwicklung->setVisible(development);
        tpBefehle->setVisible(Action(QStringLiteral("MnuBefehlsleiste"))->isChecked());
        tpModulleiste->setVisible(Action(QStringLiteral("MnuModulleiste"))->isChecked());
        tpAuswahlBestand->setVisible(Action(QStringLiteral("MnuAuswahllisten"))->isChecked());
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
    } catch (const std::exception& e) {
        ShowInfo(QStringLiteral("Fehler: ") + QString::fromUtf8(e.what()));
    }
    setEnabled(true);
    ShowStatus(QStringLiteral("Warte auf Eingabe"), 0);
}

void TFHaupt::ModuleStateChanged(const QString& key, bool open)
{
    if (QAction* action = Action(key)) {
        action->setCheckable(true);
        action->setChecked(open);
    }
}

void TFHaupt::AppIdle()
{
    if (!Login().idleProcessing)
        return;
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    Modules().ProcessCloseRequest();
    ShowStatus(QStringLiteral("Warte auf Eingabe"), 0);
    if (Options().cbModulAssistent) {
        if (MDI->subWindowList().isEmpty() && ProjectConnected() && !LogIsOpen()) {
            m_assistant->Start();
            PanEntwicklung->setText(QStringLiteral("Assist enabled"));
        } else {
            m_assistant->Stop();
            PanEntwicklung->setText(QStringLiteral("Assist disabled"));
        }
    }
}

void TFHaupt::SetErrorIndicator(bool on) { SBTNShowError->setEnabled(on); }

void TFHaupt::ShowHint(const QString& hint)
{
    if (!LabHint->isVisible())
        return;
    LabHint->setText(QStringLiteral("  ") + hint);
    PanHint->setFixedWidth(LabHint->fontMetrics().horizontalAdvance(LabHint->text()) + 20);
}

bool TFHaupt::event(QEvent* event)
{
    // Hints go into the hint panel; the status bar keeps its panels.
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        if (!tip.isEmpty() && Options().HintInStatusSchreiben)
            ShowHint(tip);
        return true;
    }
    return QMainWindow::event(event);
}

void TFHaupt::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        const bool wasMinimized = change->oldState() & Qt::WindowMinimized;
        if (isMinimized() && !wasMinimized && OnMinimize)
            OnMinimize();
        else if (!isMinimized() && wasMinimized && OnRestore)
            OnRestore();
    }
    QMainWindow::changeEvent(event);
}

QMenu* TFHaupt::BuildPopupMenu()
{
    ShowStatus(QStringLiteral("erstelle Popupmenü ..."), 3);
    if (!m_popup) {
        m_popup = new QMenu(this);
        m_popup->setObjectName(QStringLiteral("PopupMenu"));
    }
    m_popup->clear();
    for (QObject* child : m_popup->children()) {
        if (auto* sub = qobject_cast<QMenu*>(child))
            sub->deleteLater();
    }
    for (QAction* top : menuBar()->actions()) {
        if (QMenu* menu = top->menu(); menu && top->isVisible()) {
            QMenu* copy = m_popup->addMenu(top->text().trimmed());
            copy->setObjectName(menu->objectName());
            copy->menuAction()->setEnabled(top->isEnabled());
            CopyMenu(menu, copy);
        }
    }
    ShowStatus(QStringLiteral("warte auf Menüauswahl ..."), 0);
    return m_popup;
}

void TFHaupt::contextMenuEvent(QContextMenuEvent* event)
{
    BuildPopupMenu()->popup(event->globalPos());
    event->accept();
}

void TFHaupt::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TFHaupt::dropEvent(QDropEvent* event)
{
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    event->acceptProposedAction();
    DropFiles(files);
}

void TFHaupt::DropFiles(const QStringList& files)
{
    RouteDroppedFiles(files, Login().projectOpen && ProjectConnected(), [this, &files](const QString& key) {
        QAction* item = Action(key);
        if (item && item->isEnabled()) {
            item->trigger();
        } else {
            // The import is not available: the name must not wait for the
            // next import started from the menu.
            ImportFileHandedOver().clear();
            ShowStatus(QStringLiteral("Import nicht verfügbar: ") + QFileInfo(files.first()).fileName(), 2);
        }
    });
}

void TFHaupt::ShowInformation()
{
    LogOpen(QStringLiteral("Info"));
    for (const QString& line : InformationListing())
        LogAdd(line);
    LogFinish();
}

void TFHaupt::ShowWindowList()
{
    TFFensterliste list(MDI, this);
    list.exec();
}

void TFHaupt::RefreshAllWindows() { RefreshAllBrowseWindows(); }

void TFHaupt::TileWindows(Qt::Orientation orientation)
{
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* w : MDI->subWindowList()) {
        if (!w->isMinimized() && w->isVisible())
            windows << w;
    }
    if (windows.isEmpty())
        return;
    const QRect area = MDI->viewport()->rect();
    const int n = int(windows.size());
    for (int i = 0; i < n; ++i) {
        windows[i]->showNormal();
        if (orientation == Qt::Horizontal)
            windows[i]->setGeometry(0, area.height() * i / n, area.width(), area.height() / n);
        else
            windows[i]->setGeometry(area.width() * i / n, 0, area.width() / n, area.height());
    }
}

void TFHaupt::RefreshBackground()
{
    m_backgroundFile.clear();
    QAction* visible = Action(QStringLiteral("MnuHintergrundSichtbar"));
    if (visible && !visible->isChecked()) {
        MDI->setPicture(QPixmap());
        return;
    }
    try {
        QStringList candidates;
        if (Login().projectOpen) {
            candidates << Dirs().UserDir + QStringLiteral("SYSTEM/TAPETE.BMP")
                       << Dirs().ProjectDir + QStringLiteral("SYSTEM/TAPETE.BMP");
        }
        candidates << Dirs().GisModuleDir + QStringLiteral("anim/Tapete.bmp");
        for (const QString& candidate : candidates) {
            const QString file = ResolveFileName(candidate);
            if (QFileInfo(file).isFile()) {
                QPixmap picture(file);
                if (picture.isNull())
                    throw AppError(QStringLiteral("Bild nicht lesbar: ") + file);
                m_backgroundFile = file;
                MDI->setPicture(picture);
                return;
            }
        }
        MDI->setPicture(TMdiClient::BuiltInPicture());
    } catch (const AppError& e) {
        MDI->setPicture(TMdiClient::BuiltInPicture());
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
    }
}

bool TFHaupt::QueryClose()
{
    if (Options().cbHauptprogrammSchliessenFragen || ProjectConnected()) {
        QString text;
        if (Login().projectOpen)
            text = Translate(QStringLiteral("Das Projekt %s ist noch geöffnet."))
                       .replace(QLatin1String("%s"), Login().projectName) +
                   CrLf;
        text += QStringLiteral("Wollen Sie das Programm Rohrwelt nun beenden?") + CrLf;
        if (!AskYesNo(text))
            return false;
    }
    Action(QStringLiteral("MnuEnde"))->setEnabled(false);
    if (Action(QStringLiteral("MnuProjektSchliessen"))->isEnabled())
        MnuProjektSchliessenClick();
    SaveWindowPosition(IniFiles().Fenster, *this, PositionSection);
    Modules().CloseAll();
    MDI->closeAllSubWindows();
    m_assistant->Stop();
    LogClose();
    WaitClose();
    Database::instance().DisconnectAll();
    return true;
}

void TFHaupt::closeEvent(QCloseEvent* event)
{
    if (m_ending || QueryClose()) {
        m_ending = true;
        event->accept();
    } else {
        event->ignore();
    }
}
