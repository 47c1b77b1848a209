#include "app/haupt.h"

#include "app/AppError.h"
#include "app/Directories.h"
#include "app/Login.h"
#include "app/LoginState.h"
#include "app/Messages.h"
#include "app/Optionen.h"
#include "app/QtMessages.h"
#include "app/SettingsFiles.h"
#include "app/StartPgm.h"
#include "app/WidgetSettings.h"
#include "app/haupt_Util.h"
#include "db/Database.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>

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

QString HelpFile()
{
    const int language = Login().languageNumber;
    const int number = language >= 1 && language <= 2 ? language : 0;
    return Dirs().HelpDir + QStringLiteral("TN%1.hlp").arg(number);
}

QLabel* StatusPanel(const QString& name, QWidget* parent)
{
    auto* panel = new QLabel(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setContentsMargins(4, 0, 4, 0);
    return panel;
}

} // namespace

TFHaupt::TFHaupt(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FHaupt"));
    MDI = new QMdiArea(this);
    MDI->setObjectName(QStringLiteral("MDI"));
    setCentralWidget(MDI);

    QMenu* mnuProjekt = menuBar()->addMenu(Translate(QStringLiteral("&Projekt")));
    mnuProjekt->setObjectName(QStringLiteral("MnuProjekt"));
    MnuProjektOeffnen = mnuProjekt->addAction(Translate(QStringLiteral("Projekt &öffnen")));
    MnuProjektOeffnen->setObjectName(QStringLiteral("MnuProjektOeffnen"));
    MnuProjektErstellen = mnuProjekt->addAction(Translate(QStringLiteral("Projekt erstellen")));
    MnuProjektErstellen->setObjectName(QStringLiteral("MnuProjektErstellen"));
    MnuProjektSchliessen = mnuProjekt->addAction(Translate(QStringLiteral("Projekt schließen")));
    MnuProjektSchliessen->setObjectName(QStringLiteral("MnuProjektSchliessen"));
    mnuProjekt->addSeparator();
    MnuEnde = mnuProjekt->addAction(Translate(QStringLiteral("Ende")));
    MnuEnde->setObjectName(QStringLiteral("MnuEnde"));
    connect(MnuProjektOeffnen, &QAction::triggered, this, &TFHaupt::MnuProjektOeffnenClick);
    connect(MnuProjektErstellen, &QAction::triggered, this, &TFHaupt::MnuProjektErstellenClick);
    connect(MnuProjektSchliessen, &QAction::triggered, this, &TFHaupt::MnuProjektSchliessenClick);
    connect(MnuEnde, &QAction::triggered, this, &QWidget::close);

    QStatusBar* bar = statusBar();
    PanStatus = StatusPanel(QStringLiteral("PanStatus"), bar);
    PanStatus->setAutoFillBackground(true);
    PanStatus->setMinimumWidth(300);
    PanAnwender = StatusPanel(QStringLiteral("PanAnwender"), bar);
    PanAnwender->setMinimumWidth(120);
    PanProjekt = StatusPanel(QStringLiteral("PanProjekt"), bar);
    PanProjekt->setMinimumWidth(160);
    PanGGE = new QWidget(bar);
    PanGGE->setObjectName(QStringLiteral("PanGGE"));
    PanGGELabel = new QLabel(PanGGE);
    PanGGELabel->setObjectName(QStringLiteral("PanGGELabel"));
    ProgressBar = new QProgressBar(PanGGE);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setMaximumWidth(200);
    auto* progressLayout = new QHBoxLayout(PanGGE);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    progressLayout->addWidget(PanGGELabel);
    progressLayout->addWidget(ProgressBar);
    PanGGE->hide();
    bar->addWidget(PanStatus, 1);
    bar->addWidget(PanGGE);
    bar->addPermanentWidget(PanAnwender);
    bar->addPermanentWidget(PanProjekt);

    resize(1024, 700);
    RefreshPanels();
    RefreshMenuEntries();
}

void TFHaupt::AttachMessages(QtMessages& messages)
{
    QtMessages::StatusWidgets widgets;
    widgets.status = PanStatus;
    widgets.progressPanel = PanGGE;
    widgets.progressLabel = PanGGELabel;
    widgets.progress = ProgressBar;
    messages.setStatusWidgets(widgets);
}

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
        const QString title = Translate(QStringLiteral("Tiefnetz")) + QLatin1Char(' ') + ProgramVersion;
        setWindowTitle(title);
        RestoreWindowPosition(IniFiles().Fenster, *this, PositionSection);
        ShowStatus(QStringLiteral("Warte auf Eingabe"), 0);
        RefreshPanels();
        RefreshMenuEntries();

        const CommandLineAction action = ParseCommandLine(parameters);
        showMaximized();
        if (action.kind == CommandLineAction::Help)
            ShowInfo(HelpFile());

        if (!Login().developmentMode) {
            Pause(1000);
            Pause(1000);
            Pause(2000);
        }
        if (splash)
            splash->close();
        Login().idleProcessing = true;
        MnuProjektOeffnenClick();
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
    OpenProject([this] {
        TFLogin login(TLoginCheck::ChooseProject, this);
        const bool ok = login.exec() == QDialog::Accepted;
        RefreshPanels();
        return ok;
    });
    RefreshPanels();
    RefreshMenuEntries();
}

void TFHaupt::MnuProjektErstellenClick()
{
    bool ok = false;
    const QString name = QInputDialog::getText(this, Translate(QStringLiteral("Neues Projekt anlegen")),
                                               Translate(QStringLiteral("Projektname")), QLineEdit::Normal,
                                               QString(), &ok);
    if (ok && !name.trimmed().isEmpty())
        CreateProject(name.trimmed());
}

void TFHaupt::MnuProjektSchliessenClick()
{
    MDI->closeAllSubWindows();
    CloseProject();
    RefreshPanels();
    RefreshMenuEntries();
}

void TFHaupt::RefreshPanels()
{
    PanAnwender->setText(Login().userName);
    PanProjekt->setText(Login().projectOpen ? Login().projectName : QString());
}

void TFHaupt::RefreshMenuEntries()
{
    const bool connected = Database::instance().IsConnected(ConnectionDB);
    MnuProjektOeffnen->setEnabled(!connected);
    MnuProjektSchliessen->setEnabled(connected);
}

bool TFHaupt::QueryClose()
{
    if (Options().cbHauptprogrammSchliessenFragen || Database::instance().IsConnected(ConnectionDB)) {
        QString text;
        if (Login().projectOpen)
            text = Translate(QStringLiteral("Das Projekt %s ist noch geöffnet."))
                       .replace(QLatin1String("%s"), Login().projectName) +
                   CrLf;
        text += QStringLiteral("Wollen Sie das Programm Rohrwelt nun beenden?") + CrLf;
        if (!AskYesNo(text))
            return false;
    }
    MnuEnde->setEnabled(false);
    if (MnuProjektSchliessen->isEnabled())
        MnuProjektSchliessenClick();
    SaveWindowPosition(IniFiles().Fenster, *this, PositionSection);
    MDI->closeAllSubWindows();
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
