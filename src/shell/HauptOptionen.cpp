// The main window and the options: the options window, the own hint bar
// and what applying the options changes in the main window.
#include "shell/haupt.h"

#include "base/FontText.h"
#include "base/Optionen.h"
#include "base/WidgetSettings.h"
#include "cad/MegaCadKopplung.h"
#include "shell/Hinweise.h"
#include "shell/ModulAssistent.h"
#include "shell/Optionen.h"
#include "shell/OptionenPruefung.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>

void TFHaupt::BuildOptionenFenster()
{
    PanHintLeiste = new QToolBar(this);
    PanHintLeiste->setObjectName(QStringLiteral("PanHintLeiste"));
    PanHintLeiste->setMovable(false);
    PanHintLeiste->setFloatable(false);
    m_hintLeisteInhalt = new QWidget(PanHintLeiste);
    auto* layout = new QHBoxLayout(m_hintLeisteInhalt);
    layout->setContentsMargins(0, 0, 0, 0);
    PanHintLeiste->addWidget(m_hintLeisteInhalt);
    addToolBar(Qt::BottomToolBarArea, PanHintLeiste);
    PanHintLeiste->hide();

    m_hinweise = new THinweise(this);
    m_optionen = new TFOptionen(this);
    m_optionen->OnApply = [this] { ApplyOptions(); };
}

void TFHaupt::ApplyOptions()
{
    const TOptionen& o = Options();

    // The status bar and the own hint bar: the main window font, two thirds
    // of the line height high.
    FontDescription description;
    TextToFont(o.HauptfensterFont, description);
    QFont font = ToQFont(description);
    font.setPixelSize(std::max(1, StatusFontHeight(o.Statuszeilenhohe)));
    for (QWidget* bar : {static_cast<QWidget*>(statusBar()), static_cast<QWidget*>(PanHintLeiste)}) {
        bar->setFont(font);
        QPalette palette = bar->palette();
        palette.setColor(QPalette::WindowText, ColorFromNumber(description.colour, palette));
        bar->setPalette(palette);
        bar->setFixedHeight(o.Statuszeilenhohe);
    }
    statusBar()->setVisible(o.cbStatusleisteAnzeigen);
    Action(QStringLiteral("MnuStatuszeileAnzeigen"))->setChecked(o.cbStatusleisteAnzeigen);

    // Hints: the application's and the main window's hint display.
    m_hinweise->Apply(o);
    FontDescription hintDescription;
    TextToFont(o.HintFont, hintDescription);
    QFont hintFont = ToQFont(hintDescription);
    hintFont.setPixelSize(font.pixelSize());
    LabHint->setFont(hintFont);
    LabHint->setAutoFillBackground(true);
    QPalette hintPalette = LabHint->palette();
    hintPalette.setColor(QPalette::Window, ColorFromNumber(o.HintColor));
    hintPalette.setColor(QPalette::WindowText, ColorFromNumber(hintDescription.colour, hintPalette));
    LabHint->setPalette(hintPalette);

    if (!o.cbModulAssistent)
        m_assistant->Stop();
    RM().Einstellen();
    RefreshMenuEntries();

    const std::pair<const char*, bool> items[] = {
        {"MnuHinweiseAnzeigen", o.HintAnzeigen},
        {"MnuHinweiseInStatuszeile", o.HintInStatusSchreiben},
        {"MnuEigeneHinweisleiste", o.EigeneHintLeiste},
        {"MnuModulassistent", o.cbModulAssistent},
    };
    for (const auto& [name, on] : items)
        Action(QString::fromLatin1(name))->setChecked(on);
    PlaceHint();
}

void TFHaupt::PlaceHint()
{
    const TOptionen& o = Options();
    if (!o.HintInStatusSchreiben) {
        PanHint->hide();
        PanHintLeiste->hide();
    } else if (o.EigeneHintLeiste) {
        m_hintLeisteInhalt->layout()->addWidget(LabHint);
        PanHint->hide();
        PanHintLeiste->show();
    } else {
        PanHint->layout()->addWidget(LabHint);
        PanHint->show();
        PanHintLeiste->hide();
    }
    LabHint->show();
}
