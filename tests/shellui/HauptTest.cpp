#include "ShellFixture.h"
#include "UiHelpers.h"

#include "base/AppError.h"
#include "shell/ExterneProgramme.h"
#include "shell/FehlerLog.h"
#include "shell/HilfeFenster.h"
#include "shell/Login.h"
#include "shell/MdiClient.h"
#include "shell/ModulAssistent.h"
#include "records/ModulVerwaltung.h"
#include "base/Optionen.h"
#include "shell/PgmStarter.h"
#include "base/QtMessages.h"
#include "shell/haupt.h"
#include "shell/Optionen.h"
#include "cad/CadSprungziele.h"
#include "cad/PlanErzeugen.h"
#include "shell/SubsystemWindows.h"
#include "base/warten.h"
#include "db/SqlFunctions.h"
#include "records/StdEdtWin.h"
#include "records/StdGridWin.h"
#include "export/ExportAlsAscii_Dlg.h"
#include "export/ExportAlsExcel_Dlg.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextBrowser>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QToolBar>
#include <QToolButton>

namespace {

void OpenDemoProject(TFHaupt& window, ScriptedMessages& messages)
{
    messages.expectQuestion(QStringLiteral("Nun werden die Pfadeinstellungen"), false);
    WhenShown<TFLogin>([](TFLogin* dialog) {
        Click(dialog, "BitBtnAnmelden");
        Click(dialog, "BitBtnOK");
    });
    window.MnuProjektOeffnenClick();
    ASSERT_TRUE(Database::instance().IsConnected(ConnectionDB));
}

QStringList TopLevelCaptions(const TFHaupt& window)
{
    QStringList captions;
    for (QAction* action : window.menuBar()->actions()) {
        if (action->isVisible())
            captions << action->text();
    }
    return captions;
}

// The Qt message handler, installed for the test's lifetime.
struct Installed {
    explicit Installed(QtMessages& messages) { InstallMessageHandler(&messages); }
    ~Installed() { InstallMessageHandler(nullptr); }
};

} // namespace

TEST_F(ShellTest, MainWindowShowsItsMenusToolBarsAndStatusPanels)
{
    ScriptedMessages messages;
    for (const bool development : {false, true}) {
        Login().developmentMode = development;
        TFHaupt window;
        window.show();
        QStringList expected{QStringLiteral("&Projekt"), QStringLiteral("&Ansicht"), QStringLiteral("&Transfer"),
                             QStringLiteral("&System")};
        if (development)
            expected << QStringLiteral("Funktionen");
        expected << QStringLiteral("   &Module    ") << QStringLiteral("&Pläne") << QStringLiteral("Reporte")
                 << QStringLiteral("&Optionen") << QStringLiteral("&Fenster") << QStringLiteral("         &Hilfe");
        EXPECT_EQ(TopLevelCaptions(window), expected);
        EXPECT_EQ(Find<QAction>(&window, "MnuException")->isVisible(), development);
        EXPECT_EQ(Find<QLabel>(&window, "PanEntwicklung")->isVisible(), development);
        for (const char* bar : {"tpBefehle", "tpModulleiste", "tpAuswahlBestand"})
            EXPECT_TRUE(Find<QToolBar>(&window, bar)->isVisible()) << bar;
        for (const char* panel : {"PanStatus", "LabHint", "PanGGELabel", "ShpUbersetze"})
            Find<QLabel>(&window, panel);
        EXPECT_FALSE(Find<QToolButton>(&window, "SBTNShowError")->isEnabled());
        // Without a project the module items are disabled.
        EXPECT_FALSE(Find<QAction>(&window, "MnuBestand")->isEnabled());
    }
    Login().developmentMode = false;
}

TEST_F(ShellTest, MainWindowToolBarItemsHideTheirBarsAndKeepTheChoice)
{
    ScriptedMessages messages;
    {
        TFHaupt window;
        window.show();
        QAction* item = Find<QAction>(&window, "MnuModulleiste");
        item->trigger(); // unchecks
        EXPECT_FALSE(Find<QToolBar>(&window, "tpModulleiste")->isVisible());
        EXPECT_FALSE(Options().MODULLEISTE);
    }
    LoadOptions(IniFiles().Optionen, IniFiles().System);
    EXPECT_FALSE(Options().MODULLEISTE);
    qputenv("ROHRWELT3_NOPAUSE", "1");
    TFHaupt window;
    WhenShown<TFLogin>([](TFLogin* dialog) { Click(dialog, "BitBtnAbbrechen"); });
    window.StartProgram({}, nullptr);
    EXPECT_FALSE(Find<QToolBar>(&window, "tpModulleiste")->isVisible());
    EXPECT_FALSE(Find<QAction>(&window, "MnuModulleiste")->isChecked());
    EXPECT_TRUE(Find<QToolBar>(&window, "tpBefehle")->isVisible());
}

TEST_F(ShellTest, MainWindowStatusLevelsColourThePanelAndLevelFourIsAnError)
{
    QtMessages messages;
    Installed installed(messages);
    TFHaupt window;
    window.AttachMessages(messages);
    window.show();
    auto* panel = Find<QLabel>(&window, "PanStatus");
    const QColor colours[] = {QApplication::palette().color(QPalette::Button), Qt::white, Qt::red, Qt::yellow};
    for (int level = 0; level < 4; ++level) {
        ShowStatus(QStringLiteral("Stufe %1").arg(level), level);
        EXPECT_EQ(panel->palette().color(QPalette::Window), colours[level]);
    }
    EXPECT_THROW(ShowStatus(QStringLiteral("Stufe 4"), 4), AppError);
    EXPECT_EQ(panel->text(), QStringLiteral("Stufe 3"));
    ShowStatus(QStringLiteral("zwei\\nZeilen"), 1);
    EXPECT_EQ(panel->text(), QStringLiteral("zwei\nZeilen"));
}

TEST_F(ShellTest, MainWindowModuleWindowIsClosedByTheIdleHandlerAfterItsRequest)
{
    ScriptedMessages messages;
    TFHaupt window;
    window.show();
    // A stand-in for the address list window, as a child of the main window.
    Modules().RegisterWindowKind(18, {[&window](int) {
                                          auto* sub = window.mdiArea()->addSubWindow(new QWidget);
                                          sub->setWindowTitle(QStringLiteral("Adressen"));
                                          sub->show();
                                          return static_cast<QObject*>(sub);
                                      },
                                      {}, {}});
    OpenDemoProject(window, messages);
    QAction* item = Find<QAction>(&window, "MnuAdressen");
    EXPECT_TRUE(item->isEnabled());
    EXPECT_FALSE(Find<QAction>(&window, "MnuBestand")->isEnabled()); // its windows are not built yet
    item->trigger();
    EXPECT_TRUE(item->isChecked());
    ASSERT_EQ(window.mdiArea()->subWindowList().size(), 1);

    Login().idleProcessing = true;
    Modules().RequestClose(18);
    EXPECT_EQ(window.mdiArea()->subWindowList().size(), 1);
    window.AppIdle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.mdiArea()->subWindowList().isEmpty());
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(messages.texts(QStringLiteral("status")).last(), QStringLiteral("Warte auf Eingabe"));

    // Closing the project closes what is open.
    item->trigger();
    ASSERT_EQ(window.mdiArea()->subWindowList().size(), 1);
    window.MnuProjektSchliessenClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.mdiArea()->subWindowList().isEmpty());
    EXPECT_FALSE(Modules().IsOpen(QStringLiteral("MnuAdressen")));
    Modules().UnregisterWindowKind(18);
    Login().idleProcessing = false;
}

TEST_F(ShellTest, MainWindowDroppedFileWithoutProjectImportsNothing)
{
    ScriptedMessages messages;
    TFHaupt window;
    window.DropFiles({dir.write(QStringLiteral("netz.adf"), "ADF")});
    EXPECT_EQ(messages.infos(), QStringList{QStringLiteral("Bitte öffnen Sie erst ein Projekt.")});
}

TEST_F(ShellTest, MainWindowInformationListingShowsTheProjectFolder)
{
    ScriptedMessages messages;
    TFHaupt window;
    OpenDemoProject(window, messages);
    messages.clear();
    window.ShowInformation();
    const QStringList lines = messages.logLines();
    EXPECT_EQ(lines.first(), QStringLiteral("---"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Projekt: Beispiel")));
    const QString folder = QStringLiteral("aktuelles Projekt:").leftJustified(30) + Dirs().ProjectDir;
    EXPECT_TRUE(lines.contains(folder)) << folder.toStdString();
    EXPECT_TRUE(Dirs().ProjectDir.endsWith(QStringLiteral("/Beispiel/")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Anzahl Datensätze in Tabellen:")));
    EXPECT_EQ(lines.last(), QStringLiteral("Ende"));
}

TEST_F(ShellTest, MainWindowPopupMenuIsACopyOfTheMainMenu)
{
    ScriptedMessages messages;
    TFHaupt window;
    QMenu* popup = window.BuildPopupMenu();
    QStringList captions;
    for (QAction* action : popup->actions())
        captions << action->text();
    EXPECT_EQ(captions.first(), QStringLiteral("&Projekt"));
    EXPECT_TRUE(captions.contains(QStringLiteral("&Module"))); // trimmed
    QMenu* projekt = popup->actions().first()->menu();
    ASSERT_NE(projekt, nullptr);
    QAction* copy = nullptr;
    for (QAction* action : projekt->actions()) {
        if (action->objectName() == QLatin1String("MnuProjektSchliessen"))
            copy = action;
    }
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_EQ(messages.texts(QStringLiteral("status")).last(), QStringLiteral("warte auf Menüauswahl ..."));
    // Built anew each time: no items pile up.
    const qsizetype count = popup->actions().size();
    EXPECT_EQ(window.BuildPopupMenu()->actions().size(), count);
}

TEST_F(ShellTest, MainWindowErrorIndicatorLightsForAnUncaughtError)
{
    ScriptedMessages messages;
    TFHaupt window;
    auto* indicator = Find<QToolButton>(&window, "SBTNShowError");
    EXPECT_FALSE(indicator->isEnabled());
    LogUncaughtError(QStringLiteral("niemand hat ihn gefangen"));
    EXPECT_TRUE(indicator->isEnabled());
    EXPECT_TRUE(QFile::exists(Dirs().ProgramDir + QStringLiteral("Fehler.txt")));
}

TEST_F(ShellTest, ModuleAssistantWalksToTheModuleButtonsAfterAMinute)
{
    ScriptedMessages messages;
    TFHaupt window;
    window.resize(1000, 700);
    window.show();
    TModulAssistent* assistant = window.assistant();
    assistant->Start();
    for (int tick = 0; tick < 59; ++tick)
        assistant->Tick();
    EXPECT_FALSE(assistant->panel()->isVisible());
    assistant->Tick();
    EXPECT_TRUE(assistant->panel()->isVisible());
    EXPECT_EQ(assistant->text(), QStringLiteral("Modulassistent (auf dem Weg zur Arbeit)"));
    EXPECT_EQ(assistant->interval(), 50);
    for (int tick = 0; tick < 1000 && assistant->interval() == 50; ++tick)
        assistant->Tick();
    EXPECT_EQ(assistant->text(),
              QStringLiteral("klicken Sie hier, um das Bestandsmodul (Haltungen, Schächte ...) zu öffnen."));
    EXPECT_EQ(assistant->interval(), 1000);
    assistant->Stop();
    EXPECT_FALSE(assistant->panel()->isVisible());
    EXPECT_FALSE(assistant->running());

    bool arrived = false;
    EXPECT_EQ(TModulAssistent::StepTowards({100, 100}, {0, 0}, &arrived), QPoint(96, 98));
    EXPECT_FALSE(arrived);
    EXPECT_EQ(TModulAssistent::StepTowards({4, 1}, {0, 0}, &arrived), QPoint(4, 1));
    EXPECT_TRUE(arrived);
}

TEST_F(ShellTest, StarterWindowListsTheRunningCopies)
{
    ScriptedMessages messages;
    TFHaupt window; // installs the starter window
    const QString program = dir.write(QStringLiteral("wartet.sh"), "#!/bin/sh\nexec sleep 300\n");
    QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
    StartExternalProgram(program, QString(), QStringLiteral("Wartet"), QString(), false, false);
    QStringList listed;
    WhenShown<TFPgmStarter>([&listed](TFPgmStarter* starter) {
        EXPECT_EQ(starter->windowTitle(), QStringLiteral("Starten"));
        auto* list = Find<QListWidget>(starter, "LBKopien");
        for (int i = 0; i < list->count(); ++i)
            listed << list->item(i)->text();
        EXPECT_EQ(list->currentRow(), 0);
        Click(starter, "BitBtnNeueKopie");
    });
    StartExternalProgram(program, QString(), QStringLiteral("Wartet"), QString(), false, false);
    ASSERT_EQ(listed.size(), 1);
    EXPECT_TRUE(listed[0].startsWith(QStringLiteral("Wartet")));
    EXPECT_EQ(RunningCopies(QStringLiteral("Wartet"), QString()).size(), 2);
    WhenShown<TFPgmStarter>([](TFPgmStarter* starter) { Click(starter, "BitBtnAbbrechen"); });
    StartExternalProgram(program, QString(), QStringLiteral("Wartet"), QString(), false, true);
    EXPECT_EQ(RunningCopies(QStringLiteral("Wartet"), QString()).size(), 2);
    EndStartedPrograms();
}

TEST_F(ShellTest, LogWindowKeepsItsLinesForTheLastMessagesAndHandsThemOn)
{
    QtMessages messages;
    Installed installed(messages);
    QDir().mkpath(QFileInfo(IniFiles().Fenster).absolutePath());
    WriteString(QStringLiteral("WARTEFENSTER"), QStringLiteral("X"), IniFiles().Fenster, QStringLiteral("1"));
    LogOpen(QStringLiteral("Info"));
    LogAdd(QStringLiteral("erste Zeile"));
    LogAdd(QStringLiteral("zweite Zeile"));
    TFWarten* log = messages.logWindow();
    ASSERT_NE(log, nullptr);

    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.file(QStringLiteral("liste.pdf")));
    log->Print(printer);
    EXPECT_GT(QFileInfo(dir.file(QStringLiteral("liste.pdf"))).size(), 0);

    LogFinish();
    Click(log, "BitBtnAbbruch");
    EXPECT_FALSE(LogIsOpen());
    EXPECT_TRUE(QFile::exists(TFWarten::MessageLogFile()));

    QStringList shown;
    WhenShown<TFWarten>([&shown](TFWarten* last) {
        shown << last->windowTitle() << last->lines();
        EXPECT_TRUE(last->finished());
        Click(last, "BitBtnAbbruch");
    });
    messages.showLastMessages();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("letzte Systemmeldungen"), QStringLiteral("erste Zeile"),
                                  QStringLiteral("zweite Zeile")}));

    // "als interner Editor": a numbered list in the user's documents.
    QStringList opened;
    SetDocumentOpener([&opened](const QString& file) {
        opened << file;
        return true;
    });
    LogOpen(QStringLiteral("Info"));
    LogAdd(QStringLiteral("für den Editor"));
    const QString file = messages.logWindow()->OpenInEditor();
    EXPECT_EQ(opened, QStringList{file});
    EXPECT_TRUE(QFileInfo(file).fileName().startsWith(QStringLiteral("Liste_")));
    EXPECT_TRUE(QFile(file).exists());
    EXPECT_FALSE(LogIsOpen());
    SetDocumentOpener(nullptr);
}

TEST_F(ShellTest, LastMessagesWithoutAFileSaySo)
{
    QtMessages messages;
    QStringList shown;
    WhenShown<TFWarten>([&shown](TFWarten* last) {
        shown = last->lines();
        Click(last, "BitBtnAbbruch");
    });
    messages.showLastMessages();
    EXPECT_EQ(shown, QStringList{QStringLiteral("keine letzten Meldungen vorhanden.")});
}

TEST_F(ShellTest, MainWindowRereadsTheBrowseWindowsKeepingTheirRows)
{
    ScriptedMessages messages;
    TFHaupt window;
    RegisterSubsystemWindows(window);
    window.show();
    OpenDemoProject(window, messages);
    Options().cbBestandsmodulSchliessen = false;
    Find<QAction>(&window, "MnuBestand")->trigger();
    QList<TF*> browse;
    for (QMdiSubWindow* sub : window.mdiArea()->subWindowList()) {
        if (auto* tf = qobject_cast<TF*>(sub->widget()))
            browse << tf;
    }
    ASSERT_EQ(browse.size(), 2); // sections and manholes
    const auto current = [](TF* tf, const char* field) { return tf->Query()->FieldByName(QString::fromLatin1(field)).AsString(); };
    // Another program renames the record each window stands on.
    const auto renameCurrent = [&](const QString& suffix) {
        for (TF* tf : browse) {
            ExecSql(ConnectionDB, QStringLiteral("UPDATE ") + tf->TableName() + QStringLiteral(" SET BEZEICH = '") +
                                      tf->WindowName().left(1) + suffix + QStringLiteral("' WHERE ID = ") +
                                      current(tf, "ID"));
        }
    };
    QStringList ids;
    for (TF* tf : browse) {
        tf->First();
        tf->MoveBy(4);
        ids << current(tf, "ID");
    }

    renameCurrent(QStringLiteral("neu1"));
    Find<QAction>(&window, "MnuDatenNeuEinlesen")->trigger();
    for (int i = 0; i < browse.size(); ++i) {
        SCOPED_TRACE(browse[i]->WindowName().toStdString());
        EXPECT_EQ(current(browse[i], "ID"), ids[i]);
        EXPECT_EQ(current(browse[i], "BEZEICH"), browse[i]->WindowName().left(1) + QStringLiteral("neu1"));
    }

    // A window brought forward from its module or the window list rereads
    // its query too, and comes out of its minimised state.
    renameCurrent(QStringLiteral("neu2"));
    for (int i = 0; i < browse.size(); ++i) {
        SCOPED_TRACE(browse[i]->WindowName().toStdString());
        auto* frame = qobject_cast<QMdiSubWindow*>(browse[i]->parentWidget());
        ASSERT_NE(frame, nullptr);
        frame->showMinimized();
        if (i == 0) {
            Modules().OpenWindow(browse[i]->ModuleNumber());
        } else {
            WhenShown<TFFensterliste>([frame](TFFensterliste* list) {
                auto* entries = Find<QListWidget>(list, "LBFenster");
                for (int row = 0; row < entries->count(); ++row) {
                    if (entries->item(row)->text() == frame->windowTitle())
                        entries->setCurrentRow(row);
                }
                Click(list, "BitBtnOK");
            });
            window.ShowWindowList();
        }
        EXPECT_FALSE(frame->isMinimized());
        EXPECT_EQ(window.mdiArea()->activeSubWindow(), frame);
        EXPECT_EQ(current(browse[i], "ID"), ids[i]);
        EXPECT_EQ(current(browse[i], "BEZEICH"), browse[i]->WindowName().left(1) + QStringLiteral("neu2"));
    }
    Modules().CloseAll();
}

TEST_F(ShellTest, F1ShowsTheHelpPageOfTheWindowInFront)
{
    ScriptedMessages messages;
    TFHaupt window;
    window.show();
    const auto pressF1 = [](QWidget* widget) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
    };
    const auto shownPage = []() -> QString {
        if (!HelpWindow() || !HelpWindow()->isVisible())
            return QString();
        const QUrl source = HelpWindow()->browser()->source();
        return source.hasFragment() ? source.fileName() + QLatin1Char('#') + source.fragment() : source.fileName();
    };

    QDialog edit(&window);
    edit.setObjectName(QStringLiteral("FSchacht_Edt"));
    auto* field = new QLineEdit(&edit);
    edit.show();
    pressF1(field);
    EXPECT_EQ(shownPage(), QStringLiteral("schaechte.html#bearbeiten"));
    pressF1(&window);
    EXPECT_EQ(shownPage(), QStringLiteral("hauptfenster.html"));
    EXPECT_EQ(HelpWindow()->parentWidget(), &window);

    // Back and forward, and the contents beside the page.
    Find<QToolButton>(HelpWindow(), "BtnZurueck")->click();
    EXPECT_EQ(shownPage(), QStringLiteral("schaechte.html#bearbeiten"));
    Find<QToolButton>(HelpWindow(), "BtnVorwaerts")->click();
    EXPECT_EQ(shownPage(), QStringLiteral("hauptfenster.html"));
    auto* contents = Find<QListWidget>(HelpWindow(), "LBInhalt");
    // One entry per page of the index, which grows with the modules.
    ASSERT_GE(contents->count(), 8);
    EXPECT_EQ(contents->currentItem()->text(), QStringLiteral("Das Hauptfenster"));
    const QList<QListWidgetItem*> berechnungen = contents->findItems(QStringLiteral("Berechnungen"), Qt::MatchExactly);
    ASSERT_EQ(berechnungen.size(), 1);
    Q_EMIT contents->itemClicked(berechnungen.first());
    EXPECT_EQ(shownPage(), QStringLiteral("berechnungen.html"));
    Find<QAction>(&window, "MnuHilfeIndex")->trigger();
    EXPECT_EQ(shownPage(), QStringLiteral("index.html"));

    // The "Hilfe" button of an edit window.
    TFStdEdt sections(&window);
    sections.setObjectName(QStringLiteral("FHalt_Edt"));
    Click(&sections, "BitBtnHilfe");
    EXPECT_EQ(shownPage(), QStringLiteral("haltungen.html#bearbeiten"));

    // Beside a modal dialog the help window belongs to the dialog, so that
    // it can be used while the dialog waits.
    QDialog login(&window);
    login.setObjectName(QStringLiteral("FLogin"));
    QWidget* owner = nullptr;
    QString page;
    QTimer::singleShot(0, &login, [&] {
        pressF1(&login);
        owner = HelpWindow()->parentWidget();
        page = shownPage();
        login.reject();
    });
    login.exec();
    EXPECT_EQ(owner, &login);
    EXPECT_EQ(page, QStringLiteral("start.html#anmeldung"));
    EXPECT_TRUE(messages.infos().isEmpty());
}

TEST_F(ShellTest, ProgramSettingsCheckFromTheMenuWritesIntoALogWindowOfItsOwn)
{
    QtMessages messages;
    Installed installed(messages);
    QStringList infos;
    messages.setDialogs([&infos](const QString& text) { infos << text; },
                        [](const QString&, const QString&) { return true; });
    // The programs need no search.
    TOptionen& o = Options();
    for (QString* path : {&o.IBServerPfad, &o.Langsschnitt.Pfad, &o.Rekorder.Pfad, &o.Grafik.Pfad, &o.PlanErzeugen.Pfad})
        path->clear();
    QDir().mkpath(QFileInfo(IniFiles().Optionen).absolutePath()); // as after the first login
    TFHaupt window;
    Find<QAction>(&window, "MnuProgrammeinstellungen")->trigger();
    EXPECT_TRUE(infos.isEmpty()) << infos.join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(messages.logIsOpen());
    EXPECT_EQ(messages.logWindow()->lines(), QStringList{QStringLiteral("Aktualisiere Programmeinstellungen ...")});
    EXPECT_TRUE(messages.logWindow()->finished());
    EXPECT_EQ(messages.waitWindow(), nullptr);
    messages.logClose();
}

// The main menu's table exports open the export windows of the active
// table window; without one they say what to do.
TEST_F(ShellTest, MainMenuTableExportsWorkOnTheActiveTableWindow)
{
    ScriptedMessages messages;
    TFHaupt window;
    RegisterSubsystemWindows(window);
    window.show();
    OpenDemoProject(window, messages);
    EXPECT_TRUE(Find<QAction>(&window, "MnuExportBestand")->isEnabled());
    EXPECT_TRUE(Find<QAction>(&window, "MnuExportASCII")->isEnabled());
    Find<QAction>(&window, "MnuExportASCII")->trigger();
    EXPECT_EQ(messages.infos().value(0),
              QStringLiteral("Bitte aktivieren Sie erst ein Tabellenfenster, dessen Daten exportiert werden sollen."));

    Options().cbBestandsmodulSchliessen = false;
    Find<QAction>(&window, "MnuBestand")->trigger();
    QMdiSubWindow* aktiv = window.mdiArea()->activeSubWindow();
    ASSERT_NE(aktiv, nullptr);
    const QString tabelle = qobject_cast<TF*>(aktiv->widget())->TableName();
    int ascii = 0;
    int excel = 0;
    WhenShown<TFExportAlsASCII_Dlg>([&](TFExportAlsASCII_Dlg* dlg) {
        ++ascii;
        EXPECT_FALSE(dlg->Spalten().empty());
        dlg->reject();
    });
    Find<QAction>(&window, "MnuExportASCII")->trigger();
    WhenShown<TFExportAlsExcel_Dlg>([&](TFExportAlsExcel_Dlg* dlg) {
        ++excel;
        dlg->reject();
    });
    Find<QAction>(&window, "MnuExportExcel")->trigger();
    EXPECT_EQ(ascii, 1) << tabelle.toStdString();
    EXPECT_EQ(excel, 1);
    EXPECT_EQ(messages.infos().size(), 1);
}

TEST_F(ShellTest, MainWindowPlanItemsOpenTheirPlansAndThePlanWindowNeedsAPlanGraphicsSystem)
{
    // After the other tests that register the subsystems' windows: the
    // registration stays for the run.
    ScriptedMessages messages;
    TFHaupt window;
    RegisterSubsystemWindows(window);
    window.show();
    OpenDemoProject(window, messages);
    EXPECT_TRUE(Find<QAction>(&window, "MnuSchadensplan")->isEnabled());
    EXPECT_TRUE(Find<QAction>(&window, "MnuPlanErzeugen")->isEnabled());

    // A plan that was never drawn.
    messages.clear();
    Find<QAction>(&window, "MnuSchadensplan")->trigger();
    EXPECT_EQ(messages.infos(), QStringList{QStringLiteral("Der Plan \r\n") +
                                            QDir::toNativeSeparators(Dirs().ProjectPlanDir + QStringLiteral("Schaden.prt")) +
                                            QStringLiteral("\r\nexistiert noch nicht. Bitte erzeugen Sie diesen Plan zuerst.")});

    // AutoCAD draws no plans: the options open on the page "GIS" instead.
    messages.clear();
    Options().GrafikAnkopplung = 2;
    Find<QAction>(&window, "MnuPlanErzeugen")->trigger();
    EXPECT_EQ(messages.infos(), QStringList{QStringLiteral("Bitte stellen Sie in Optionen|GIS erst das Grafiksystem ein.")});
    EXPECT_TRUE(window.optionen()->isVisible());
    window.optionen()->hide();
    Options().GrafikAnkopplung = 1;
    window.MnuProjektSchliessenClick();
    CadSprungziele() = TCadSprungziele();
    PlanStarter() = TPlanStarter();
}
