/*
 * Builds the login dialog's widgets and wires them to a TLoginCheck that does the actual work, so
 * the dialog only shows its results. Anmelden runs CheckUser and then either confirms at once
 * (user-only mode) or fills the project list from the check's projects and current index. OK hands
 * the chosen row back to the check and calls Confirm, which closes the dialog only on success.
 * Every other end of the dialog passes through done, which cancels the login state. The window
 * position is saved once per dialog, whichever way it ends.
 */
#include "shell/Login.h"

#include "base/Messages.h"
#include "base/Optionen.h"
#include "base/SettingsFiles.h"
#include "base/WidgetSettings.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

namespace {

// Settings section for the window position: read in the constructor and written by savePosition.
const QString PositionSection = QStringLiteral("FLogin_STD");

} // namespace

TFLogin::TFLogin(TLoginCheck::Mode mode, QWidget* parent)
    : QDialog(parent), m_check(mode)
{
    setObjectName(QStringLiteral("FLogin"));
    setWindowTitle(Translate(QStringLiteral("Anmeldung zur Datenbank")));

    auto* grpAnwender = new QGroupBox(Translate(QStringLiteral("Anwender")), this);
    grpAnwender->setObjectName(QStringLiteral("GrpAnwender"));
    EdtName = new QLineEdit(grpAnwender);
    EdtName->setObjectName(QStringLiteral("EdtName"));
    EdtName->setMaxLength(25);
    EdtPasswort = new QLineEdit(grpAnwender);
    EdtPasswort->setObjectName(QStringLiteral("EdtPasswort"));
    EdtPasswort->setMaxLength(25);
    EdtPasswort->setEchoMode(QLineEdit::Password);
    LabComputer = new QLabel(QSysInfo::machineHostName(), grpAnwender);
    LabComputer->setObjectName(QStringLiteral("LabComputer"));
    BitBtnAnmelden = new QPushButton(Translate(QStringLiteral("&Anmelden")), grpAnwender);
    BitBtnAnmelden->setObjectName(QStringLiteral("BitBtnAnmelden"));
    auto* form = new QFormLayout;
    form->addRow(Translate(QStringLiteral("Name")), EdtName);
    form->addRow(Translate(QStringLiteral("Passwort")), EdtPasswort);
    form->addRow(Translate(QStringLiteral("Computer")), LabComputer);
    auto* anwenderLayout = new QHBoxLayout(grpAnwender);
    anwenderLayout->addLayout(form, 1);
    anwenderLayout->addWidget(BitBtnAnmelden, 0, Qt::AlignBottom);

    GrpProjekte = new QGroupBox(Translate(QStringLiteral("Projekt")), this);
    GrpProjekte->setObjectName(QStringLiteral("GrpProjekte"));
    DBGProjekte = new QListWidget(GrpProjekte);
    DBGProjekte->setObjectName(QStringLiteral("DBGProjekte"));
    // The list appears after a successful check; its room stays reserved,
    // so that the dialog does not jump.
    QSizePolicy keep = DBGProjekte->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    DBGProjekte->setSizePolicy(keep);
    DBGProjekte->setMinimumHeight(140);
    DBGProjekte->hide();
    auto* projektLayout = new QVBoxLayout(GrpProjekte);
    projektLayout->addWidget(DBGProjekte);

    Animate = new QProgressBar(this);
    Animate->setObjectName(QStringLiteral("Animate"));
    // A range of 0 to 0 turns the bar into a busy indicator without a percentage; it is shown only
    // while CheckUser runs.
    Animate->setRange(0, 0);
    Animate->setTextVisible(false);
    Animate->setMaximumHeight(10);
    // Like the list, the bar keeps its space when hidden, so showing it does not shift the
    // buttons.
    QSizePolicy keepAnimation = Animate->sizePolicy();
    keepAnimation.setRetainSizeWhenHidden(true);
    Animate->setSizePolicy(keepAnimation);
    Animate->hide();

    LabAktion = new QLabel(this);
    LabAktion->setObjectName(QStringLiteral("LabAktion"));
    LabAktion->setWordWrap(true);
    // Two lines of height are reserved so that a wrapped action message does not resize the
    // dialog.
    LabAktion->setMinimumHeight(LabAktion->fontMetrics().height() * 2);
    LabAktion->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    BitBtnOK = new QPushButton(Translate(QStringLiteral("OK")), this);
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    // OK stays disabled until a user check succeeds; BitBtnAnmeldenClick enables it.
    BitBtnOK->setEnabled(false);
    BitBtnAbbrechen = new QPushButton(Translate(QStringLiteral("Abbrechen")), this);
    BitBtnAbbrechen->setObjectName(QStringLiteral("BitBtnAbbrechen"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtnOK);
    buttons->addWidget(BitBtnAbbrechen);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grpAnwender);
    layout->addWidget(GrpProjekte, 1);
    layout->addWidget(Animate);
    layout->addWidget(LabAktion);
    layout->addLayout(buttons);

    if (mode == TLoginCheck::CheckUserOnly)
        GrpProjekte->hide();

    connect(BitBtnAnmelden, &QPushButton::clicked, this, &TFLogin::BitBtnAnmeldenClick);
    connect(BitBtnOK, &QPushButton::clicked, this, &TFLogin::BitBtnOKClick);
    connect(BitBtnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    // A double-click on a project confirms it the same way as the OK button.
    connect(DBGProjekte, &QListWidget::itemDoubleClicked, this, &TFLogin::BitBtnOKClick);

    // Progress texts from the check land in the action line. processEvents repaints the line at
    // once, because the check runs on the GUI thread and the label would otherwise not update
    // until the check returns.
    m_check.onAction = [this](const QString& text) {
        LabAktion->setText(text);
        QCoreApplication::processEvents();
    };

    QString name;
    QString password;
    m_check.Prefill(name, password);
    EdtName->setText(name);
    EdtPasswort->setText(password);
    BitBtnAnmelden->setDefault(true);
    (name.isEmpty() ? EdtName : EdtPasswort)->setFocus();

    // The width is at least 400 pixels; the height is what the layout needs.
    resize(sizeHint().expandedTo(QSize(400, 0)));
    RestoreWindowPosition(IniFiles().Fenster, *this, PositionSection);
}

void TFLogin::BitBtnAnmeldenClick()
{
    // The busy bar appears only when the ANIMATION option is on; processEvents puts it on screen
    // before the blocking check starts.
    if (Options().ANIMATION) {
        Animate->show();
        QCoreApplication::processEvents();
    }
    const bool ok = m_check.CheckUser(EdtName->text(), EdtPasswort->text());
    Animate->hide();
    // On failure the project list from any earlier successful check is cleared, and Anmelden
    // becomes the default button again so that Enter retries.
    if (!ok) {
        DBGProjekte->hide();
        DBGProjekte->clear();
        BitBtnOK->setEnabled(false);
        BitBtnAnmelden->setDefault(true);
        EdtName->setFocus();
        return;
    }
    BitBtnOK->setEnabled(true);
    BitBtnOK->setDefault(true);
    // In the user-only mode there is nothing to choose, so a successful check confirms at once.
    if (m_check.mode() == TLoginCheck::CheckUserOnly) {
        BitBtnOKClick();
        return;
    }
    showProjects();
}

void TFLogin::showProjects()
{
    DBGProjekte->clear();
    for (const ProjektRow& project : m_check.projects())
        DBGProjekte->addItem(project.name);
    // currentProject is -1 when the list is empty, which leaves no row selected.
    DBGProjekte->setCurrentRow(m_check.currentProject());
    DBGProjekte->show();
    DBGProjekte->setFocus();
}

void TFLogin::BitBtnOKClick()
{
    // Only in the choose mode does the list's row (-1 when nothing is selected) become the check's
    // current project; Confirm rejects an out-of-range index.
    if (m_check.mode() == TLoginCheck::ChooseProject)
        m_check.setCurrentProject(DBGProjekte->currentRow());
    // Saved before the project's folders become the current ones, so that
    // the position is read back from where it was written.
    savePosition();
    // When Confirm fails the dialog stays open; the position is already saved, and m_positionSaved
    // stops a later cancel from writing it again.
    if (m_check.Confirm(EdtName->text(), EdtPasswort->text()))
        QDialog::done(Accepted);
}

void TFLogin::done(int result)
{
    // Reject, Escape and the close button arrive here with a result other than Accepted. Accepted
    // ends come from BitBtnOKClick, which has already saved the position.
    if (result != Accepted) {
        savePosition();
        m_check.Cancel();
    }
    QDialog::done(result);
}

void TFLogin::savePosition()
{
    // Saving happens at most once per dialog, whichever of OK and cancel comes first.
    if (m_positionSaved)
        return;
    SaveWindowPosition(IniFiles().Fenster, *this, PositionSection);
    m_positionSaved = true;
}
