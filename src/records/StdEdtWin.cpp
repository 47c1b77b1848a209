#include "records/StdEdtWin.h"

#include "base/Messages.h"
#include "records/ModulNummern.h"
#include "base/SettingsFiles.h"
#include "base/WidgetSettings.h"
#include "records/StdGridWin.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

TFStdEdt::TFStdEdt(QWidget* parent) : QDialog(parent)
{
    auto* layout = new QVBoxLayout(this);
    ClientArea = new QWidget(this);
    ClientArea->setObjectName(QStringLiteral("ClientArea"));
    layout->addWidget(ClientArea, 1);
    auto* buttons = new QHBoxLayout;
    BitBtnHilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    BitBtnHilfe->setObjectName(QStringLiteral("BitBtnHilfe"));
    BitBtnHilfe->setEnabled(false);
    BitBtnSpeichern = new QPushButton(QStringLiteral("&Speichern"), this);
    BitBtnSpeichern->setObjectName(QStringLiteral("BitBtnSpeichern"));
    BitBtnSpeichern->setDefault(true);
    BitBtnAbbruch = new QPushButton(QStringLiteral("&Abbrechen"), this);
    BitBtnAbbruch->setObjectName(QStringLiteral("BitBtnAbbruch"));
    buttons->addWidget(BitBtnHilfe);
    buttons->addStretch(1);
    buttons->addWidget(BitBtnSpeichern);
    buttons->addWidget(BitBtnAbbruch);
    layout->addLayout(buttons);
    connect(BitBtnSpeichern, &QPushButton::clicked, this, [this] { BitBtnSpeichernClick(); });
    connect(BitBtnAbbruch, &QPushButton::clicked, this, [this] { BitBtnAbbruchClick(); });
    BitBtnHilfe->setEnabled(bool(TF::ExternalDialogs().help));
    connect(BitBtnHilfe, &QPushButton::clicked, this, [this] {
        if (TF::ExternalDialogs().help)
            TF::ExternalDialogs().help(*this);
    });
}

QString TFStdEdt::Section() const { return GetUniqueWindowname(m_module) + QStringLiteral("EDT"); }

void TFStdEdt::InitEdit(int moduleNumber, const QString& mode, TF* browse, int flag, const QString& id)
{
    Q_UNUSED(flag);
    Q_UNUSED(id);
    ShowStatus(QStringLiteral("Bereite Editierfenster vor ..."), 3);
    m_saved = false;
    m_module = moduleNumber;
    m_mode = mode;
    m_browse = browse;
    setWindowTitle(GetWindowCaption(moduleNumber, mode));
    RestoreWindowPosition(IniFiles().Fenster, *this, Section());
}

void TFStdEdt::SaveEditPosition() { SaveWindowPosition(IniFiles().Fenster, *this, Section()); }

bool TFStdEdt::EditModal(int moduleNumber, const QString& mode, TF* browse, const QString& id)
{
    InitEdit(moduleNumber, mode, browse, 0, id);
    exec();
    SaveEditPosition();
    return Saved();
}

void TFStdEdt::BitBtnSpeichernClick()
{
    m_saved = true;
    accept();
}

void TFStdEdt::BitBtnAbbruchClick()
{
    m_saved = false;
    QDialog::reject();
}

void TFStdEdt::reject()
{
    // Escape and the window's close button cancel like Abbrechen, so that a
    // derived window discards its pending edits the same way.
    BitBtnAbbruchClick();
}

void TFStdEdt::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && (event->modifiers() & Qt::ShiftModifier)) {
        if (TF::ExternalDialogs().notes && m_browse)
            TF::ExternalDialogs().notes(*m_browse);
        return;
    }
    QDialog::keyPressEvent(event);
}
