#include "shell/PgmStarter.h"

#include "base/Messages.h"
#include "base/SettingsFiles.h"
#include "base/WidgetSettings.h"
#include "records/StdGridWin.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

QPushButton* Button(const char* name, const char* caption, QWidget* parent)
{
    auto* button = new QPushButton(Translate(QString::fromUtf8(caption)), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// Brings a copy's window forward where the desktop allows it (an X11
// desktop with xdotool); elsewhere the copy stays where it is.
void ActivateCopy(const RunningCopy& copy)
{
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xdotool.isEmpty())
        return;
    QProcess::startDetached(xdotool, {QStringLiteral("search"), QStringLiteral("--pid"), QString::number(copy.pid),
                                      QStringLiteral("windowactivate")});
}

} // namespace

TFPgmStarter::TFPgmStarter(const QList<RunningCopy>& copies, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FPgmStarter"));
    setWindowTitle(Translate(QStringLiteral("Starten")));
    auto* label = new QLabel(Translate(QStringLiteral("Folgende Kopien des Programms laufen bereits:")), this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("LBKopien"));
    for (const RunningCopy& copy : copies)
        m_list->addItem(QStringLiteral("%1   [%2]").arg(copy.title).arg(copy.pid));
    m_list->setCurrentRow(0);

    QPushButton* reactivate = Button("BitBtnAktivieren", "&wieder aktivieren", this);
    QPushButton* startNew = Button("BitBtnNeueKopie", "&neue Kopie starten", this);
    QPushButton* cancel = Button("BitBtnAbbrechen", "&Abbrechen", this);
    reactivate->setDefault(true);
    auto activate = [this] {
        m_choice = {StarterChoice::Reactivate, std::max(0, m_list->currentRow())};
        accept();
    };
    connect(reactivate, &QPushButton::clicked, this, activate);
    connect(m_list, &QListWidget::itemDoubleClicked, this, activate);
    connect(startNew, &QPushButton::clicked, this, [this] {
        m_choice = {StarterChoice::StartNew, 0};
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(reactivate);
    buttons->addWidget(startNew);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    resize(460, 240);
    RestoreWindowPosition(IniFiles().Fenster, *this, QStringLiteral("PGMStarter"));
}

TFPgmStarter::~TFPgmStarter() { SaveWindowPosition(IniFiles().Fenster, *this, QStringLiteral("PGMStarter")); }

void TFPgmStarter::Install(QWidget* owner)
{
    QPointer<QWidget> parent(owner);
    SetStarterWindow([parent](const QList<RunningCopy>& copies) {
        TFPgmStarter starter(copies, parent);
        starter.exec();
        return starter.choice();
    });
    SetProgramActivator(ActivateCopy);
}

TFFensterliste::TFFensterliste(QMdiArea* area, QWidget* parent)
    : QDialog(parent)
    , m_area(area)
{
    setObjectName(QStringLiteral("FFensterliste"));
    setWindowTitle(Translate(QStringLiteral("Fensterliste")));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("LBFenster"));
    for (QMdiSubWindow* window : area->subWindowList()) {
        auto* item = new QListWidgetItem(window->windowIcon(), window->windowTitle(), m_list);
        item->setData(Qt::UserRole, QVariant::fromValue(static_cast<QObject*>(window)));
    }
    m_list->setCurrentRow(0);
    auto* box = new QDialogButtonBox(this);
    QPushButton* ok = box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BitBtnOK"));
    QPushButton* cancel = box->addButton(Translate(QStringLiteral("Abbrechen")), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("BitBtnAbbrechen"));
    connect(ok, &QPushButton::clicked, this, &TFFensterliste::BringForward);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &TFFensterliste::BringForward);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(box);
    resize(360, 300);
    RestoreWindowPosition(IniFiles().Fenster, *this, QStringLiteral("FENSTERLISTE"));
}

TFFensterliste::~TFFensterliste() { SaveWindowPosition(IniFiles().Fenster, *this, QStringLiteral("FENSTERLISTE")); }

void TFFensterliste::BringForward()
{
    if (QListWidgetItem* item = m_list->currentItem()) {
        if (auto* window = qobject_cast<QMdiSubWindow*>(item->data(Qt::UserRole).value<QObject*>())) {
            if (auto* browse = qobject_cast<TF*>(window->widget())) {
                browse->BringBrowseWindowForward();
            } else {
                if (window->isMinimized())
                    window->showNormal();
                m_area->setActiveSubWindow(window);
                window->raise();
            }
        }
    }
    accept();
}
