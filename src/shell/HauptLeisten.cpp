// The status bar and the three tool bars of the main window.
#include "shell/haupt.h"
#include "base/TileIcon.h"

#include "base/AppError.h"
#include "shell/ExterneProgramme.h"
#include "base/IniFile.h"
#include "base/LoginState.h"
#include "shell/MdiClient.h"
#include "base/Messages.h"
#include "base/Optionen.h"
#include "base/SettingsFiles.h"
#include "base/TextFiles.h"

#include <QFileInfo>

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace {

QLabel* StatusPanel(const QString& name, QWidget* parent)
{
    auto* panel = new QLabel(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setContentsMargins(4, 0, 4, 0);
    return panel;
}

// The tool-bar layout is kept in the options file.
const QString LayoutSection = QStringLiteral("DESKTOP");
const QString LayoutKey = QStringLiteral("LEISTENLAYOUT");

} // namespace

void TFHaupt::BuildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(true);
    PanStatus = StatusPanel(QStringLiteral("PanStatus"), bar);
    PanStatus->setAutoFillBackground(true);
    PanStatus->setMinimumWidth(280);

    PanAnwender = StatusPanel(QStringLiteral("PanAnwender"), bar);
    PanAnwender->setMinimumWidth(90);
    PanAnwender->setToolTip(Translate(QStringLiteral("angemeldeter Anwender")));
    PanProjekt = StatusPanel(QStringLiteral("PanProjekt"), bar);
    PanProjekt->setMinimumWidth(120);
    PanProjekt->setToolTip(Translate(QStringLiteral("geöffnetes Projekt")));

    PanHint = new QWidget(bar);
    PanHint->setObjectName(QStringLiteral("PanHint"));
    LabHint = StatusPanel(QStringLiteral("LabHint"), PanHint);
    auto* hintLayout = new QHBoxLayout(PanHint);
    hintLayout->setContentsMargins(0, 0, 0, 0);
    hintLayout->addWidget(LabHint);
    PanHint->setVisible(Options().HintInStatusSchreiben);

    PanGGE = new QWidget(bar);
    PanGGE->setObjectName(QStringLiteral("PanGGE"));
    PanGGELabel = new QLabel(PanGGE);
    PanGGELabel->setObjectName(QStringLiteral("PanGGELabel"));
    ProgressBar = new QProgressBar(PanGGE);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setMaximumWidth(200);
    ProgressBar->setMaximumHeight(16);
    auto* progressLayout = new QHBoxLayout(PanGGE);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    progressLayout->addWidget(PanGGELabel);
    progressLayout->addWidget(ProgressBar);
    PanGGE->hide();

    SBTNShowError = new QToolButton(bar);
    SBTNShowError->setObjectName(QStringLiteral("SBTNShowError"));
    SBTNShowError->setIcon(TileIcon(QStringLiteral("!"), QColor(0xc6, 0x28, 0x28)));
    SBTNShowError->setAutoRaise(true);
    SBTNShowError->setToolTip(Translate(QStringLiteral("Fehlerindikator")));
    SBTNShowError->setEnabled(false);
    connect(SBTNShowError, &QToolButton::clicked, this, [this] {
        ShowErrorLog();
        SetErrorIndicator(false);
    });

    PanEntwicklung = StatusPanel(QStringLiteral("PanEntwicklung"), bar);
    PanEntwicklung->setMinimumWidth(100);
    PanEntwicklung->setVisible(false);

    ShpUbersetze = new QLabel(bar);
    ShpUbersetze->setObjectName(QStringLiteral("ShpUbersetze"));
    ShpUbersetze->setFixedSize(12, 12);
    ShpUbersetze->setAutoFillBackground(true);
    ShpUbersetze->setFrameShape(QFrame::Box);
    ShpUbersetze->setToolTip(Translate(QStringLiteral("Übersetzung")));
    QPalette shape = ShpUbersetze->palette();
    shape.setColor(QPalette::Window, QColor(0x4c, 0xaf, 0x50));
    ShpUbersetze->setPalette(shape);

    bar->addWidget(PanStatus, 1);
    bar->addWidget(PanGGE);
    bar->addPermanentWidget(PanHint);
    bar->addPermanentWidget(PanAnwender);
    bar->addPermanentWidget(PanProjekt);
    bar->addPermanentWidget(PanEntwicklung);
    bar->addPermanentWidget(SBTNShowError);
    bar->addPermanentWidget(ShpUbersetze);
    bar->setVisible(Options().cbStatusleisteAnzeigen);
}

void TFHaupt::BuildToolBars()
{
    tpBefehle = new QToolBar(Translate(QStringLiteral("Befehlsleiste")), this);
    tpBefehle->setObjectName(QStringLiteral("tpBefehle"));
    tpBefehle->setIconSize(QSize(24, 24));
    for (const char* name : {"MnuProjektOeffnen", "MnuProjektSchliessen", "", "MnuFensterliste", "MnuUntereinander",
                             "MnuNebeneinander", "", "MnuLetzteMeldungen", "MnuAllgemeineInformationen",
                             "MnuDokumenteneditor", "MnuDatenlogger", "", "MnuEnde"}) {
        if (!*name)
            tpBefehle->addSeparator();
        else
            tpBefehle->addAction(Action(QString::fromLatin1(name)));
    }
    addToolBar(Qt::TopToolBarArea, tpBefehle);

    tpModulleiste = new QToolBar(Translate(QStringLiteral("Modulleiste")), this);
    tpModulleiste->setObjectName(QStringLiteral("tpModulleiste"));
    tpModulleiste->setIconSize(QSize(22, 22));
    tpModulleiste->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QFont small = tpModulleiste->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    tpModulleiste->setFont(small);
    for (const char* key : {"MnuBestand", "MnuZwischenablage", "MnuTVBerichte", "MnuZustandsbewertung",
                            "MnuInspektionsplan", "MnuWartungsplan", "MnuSpuelplan", "MnuDIIN", "MnuGas",
                            "MnuWasser", "MnuFriedhof", "MnuLiegenschaft", "MnuZoom"})
        tpModulleiste->addAction(Action(QString::fromLatin1(key)));
    addToolBar(Qt::LeftToolBarArea, tpModulleiste);

    addToolBarBreak(Qt::LeftToolBarArea);
    tpAuswahlBestand = new QToolBar(Translate(QStringLiteral("Auswahllisten")), this);
    tpAuswahlBestand->setObjectName(QStringLiteral("tpAuswahlBestand"));
    tpAuswahlBestand->setIconSize(QSize(20, 20));
    for (int number : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19})
        tpAuswahlBestand->addAction(Action(QStringLiteral("MnuListe%1").arg(number)));
    tpAuswahlBestand->addAction(Action(QStringLiteral("MnuAdressen")));
    addToolBar(Qt::LeftToolBarArea, tpAuswahlBestand);
}

void TFHaupt::ToolBarVisibilityChanged()
{
    Options().BEFEHLSLEISTE = Action(QStringLiteral("MnuBefehlsleiste"))->isChecked();
    Options().MODULLEISTE = Action(QStringLiteral("MnuModulleiste"))->isChecked();
    Options().AUSWAHLLISTE = Action(QStringLiteral("MnuAuswahllisten"))->isChecked();
    tpBefehle->setVisible(Options().BEFEHLSLEISTE);
    tpModulleiste->setVisible(Options().MODULLEISTE);
    tpAuswahlBestand->setVisible(Options().AUSWAHLLISTE);
    SaveToolBarLayout();
    RefreshMenuEntries();
}

void TFHaupt::SaveToolBarLayout()
{
    // Before the first login the folder of the options may not exist yet.
    EnsureDirectory(QFileInfo(IniFiles().Optionen).absolutePath(), false);
    WriteSettings(IniFiles().Optionen,
                  {{LayoutSection, QStringLiteral("BEFEHLSLEISTE"), QString::number(int(Options().BEFEHLSLEISTE))},
                   {LayoutSection, QStringLiteral("MODULLEISTE"), QString::number(int(Options().MODULLEISTE))},
                   {LayoutSection, QStringLiteral("AUSWAHLLISTE"), QString::number(int(Options().AUSWAHLLISTE))},
                   {LayoutSection, LayoutKey, QString::fromLatin1(saveState().toBase64())}});
}

void TFHaupt::RestoreToolBarLayout()
{
    const QString state = ReadString(LayoutSection, LayoutKey, IniFiles().Optionen, QString());
    if (!state.isEmpty())
        restoreState(QByteArray::fromBase64(state.toLatin1()));
    Action(QStringLiteral("MnuBefehlsleiste"))->setChecked(Options().BEFEHLSLEISTE);
    Action(QStringLiteral("MnuModulleiste"))->setChecked(Options().MODULLEISTE);
    Action(QStringLiteral("MnuAuswahllisten"))->setChecked(Options().AUSWAHLLISTE);
    tpBefehle->setVisible(Options().BEFEHLSLEISTE);
    tpModulleiste->setVisible(Options().MODULLEISTE);
    tpAuswahlBestand->setVisible(Options().AUSWAHLLISTE);
}
