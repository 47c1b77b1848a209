/*
 * Builds the shared search window that stays on top of its parent without blocking it; a derived
 * search window fills the empty "Felder" group and adds its own buttons. InitSearch must run
 * first: it stores the module, the query and the per-module window name, then loads the saved
 * options and geometry under that name. SaveSearchSettings writes them back under the same name,
 * and Abbrechen calls it before closing. The status label is the only feedback channel, set
 * through SetStatus and ShowResult.
 */
#include "records/StdSuchenWin.h"

#include "base/Messages.h"
#include "base/ScreenPlacement.h"
#include "records/ModulNummern.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFStdSuchen::TFStdSuchen(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    // Qt::Tool together with setModal(false) lets the user keep working in the browse window while
    // searching.
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    GrpFelder = new QGroupBox(QStringLiteral("Felder"), this);
    GrpFelder->setObjectName(QStringLiteral("GrpFelder"));
    // Stretch 1 gives all spare width to the fields group, which starts empty and is filled by the
    // derived window.
    top->addWidget(GrpFelder, 1);
    GrpOptionen = new QGroupBox(QStringLiteral("Optionen"), this);
    GrpOptionen->setObjectName(QStringLiteral("GrpOptionen"));
    auto* options = new QVBoxLayout(GrpOptionen);
    rbtnNachUnten = new QRadioButton(Translate(QStringLiteral("&nach unten")), GrpOptionen);
    rbtnNachUnten->setObjectName(QStringLiteral("rbtnNachUnten"));
    // Downwards is the default until InitSearch applies the saved options.
    rbtnNachUnten->setChecked(true);
    rbtnNachOben = new QRadioButton(Translate(QStringLiteral("nach &oben")), GrpOptionen);
    rbtnNachOben->setObjectName(QStringLiteral("rbtnNachOben"));
    cbVonOben = new QCheckBox(Translate(QStringLiteral("von oben suchen")), GrpOptionen);
    cbVonOben->setObjectName(QStringLiteral("cbVonOben"));
    options->addWidget(rbtnNachUnten);
    options->addWidget(rbtnNachOben);
    options->addWidget(cbVonOben);
    top->addWidget(GrpOptionen);
    // The button column is kept in m_buttons so AddButtonAfterSuchen can insert into it later.
    auto* buttons = m_buttons = new QVBoxLayout;
    BitBtnSuchen = new QPushButton(QStringLiteral("&Suchen"), this);
    BitBtnSuchen->setObjectName(QStringLiteral("BitBtnSuchen"));
    BitBtnSuchen->setDefault(true);
    BitBtnAbbruch = new QPushButton(QStringLiteral("&Abbrechen"), this);
    BitBtnAbbruch->setObjectName(QStringLiteral("BitBtnAbbruch"));
    buttons->addWidget(BitBtnSuchen);
    buttons->addWidget(BitBtnAbbruch);
    buttons->addStretch(1);
    top->addLayout(buttons);
    layout->addLayout(top, 1);
    PanStatus = new QLabel(this);
    PanStatus->setObjectName(QStringLiteral("PanStatus"));
    PanStatus->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(PanStatus);
    connect(BitBtnSuchen, &QPushButton::clicked, this, [this] { BitBtnSuchenClick(); });
    connect(BitBtnAbbruch, &QPushButton::clicked, this, [this] { BitBtnAbbruchClick(); });
}

void TFStdSuchen::InitSearch(int moduleNumber, TQuery* query)
{
    m_module = moduleNumber;
    m_query = query;
    // The window name is the key for both ReadSearchOptions here and WriteSearchOptions in
    // SaveSearchSettings, so saving before this call writes under an empty name.
    m_windowName = GetUniqueWindowname(moduleNumber);
    const TSearchOptions o = ReadSearchOptions(m_windowName);
    rbtnNachUnten->setChecked(o.nachUnten);
    rbtnNachOben->setChecked(o.nachOben);
    cbVonOben->setChecked(o.vonOben);
    const QRect saved(o.x, o.y, o.width, o.height);
    resize(saved.size());
    // Without saved options the size from the read options is still applied, and PlaceWindow gets
    // no rectangle to restore.
    PlaceWindow(*this, o.saved ? std::optional<QRect>(saved) : std::nullopt);
}

void TFStdSuchen::SaveSearchSettings()
{
    TSearchOptions o;
    o.nachUnten = rbtnNachUnten->isChecked();
    o.nachOben = rbtnNachOben->isChecked();
    o.vonOben = cbVonOben->isChecked();
    const QRect g = geometry();
    o.x = g.x();
    o.y = g.y();
    o.width = g.width();
    o.height = g.height();
    WriteSearchOptions(m_windowName, o);
}

void TFStdSuchen::SetStatus(const QString& text, const QColor& colour)
{
    PanStatus->setText(text);
    QPalette p = PanStatus->palette();
    p.setColor(QPalette::WindowText, colour);
    PanStatus->setPalette(p);
}

void TFStdSuchen::ShowResult(bool found)
{
    if (found) {
        SetStatus(Translate(QStringLiteral("gefunden.")), QColor(0x80, 0x00, 0x80));
    } else {
        SetStatus(Translate(QStringLiteral("Status: nicht gefunden.")), Qt::red);
        // The failure path beeps here and again below, so "not found" sounds twice and "found"
        // once.
        QApplication::beep();
    }
    QApplication::beep();
}

QPushButton* TFStdSuchen::AddButtonAfterSuchen(const QString& caption, const char* name)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QString::fromLatin1(name));
    // Each call inserts directly below Suchen, so later buttons land above earlier ones: after
    // adding A then B the column reads Suchen, B, A, Abbrechen.
    m_buttons->insertWidget(m_buttons->indexOf(BitBtnSuchen) + 1, button);
    return button;
}

// Only sets the running status; derived windows override this, call it, then run the search and
// report through ShowResult.
void TFStdSuchen::BitBtnSuchenClick() { SetStatus(QStringLiteral("Suche läuft ..."), Qt::blue); }

void TFStdSuchen::BitBtnAbbruchClick()
{
    // Settings are saved before close() so the current options and geometry are stored even if the
    // window is deleted on close.
    SaveSearchSettings();
    close();
}
