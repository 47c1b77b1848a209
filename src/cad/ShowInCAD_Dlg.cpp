/*
 * Builds the MegaCAD options dialog from the settings stored for the given action number and lets
 * the user change them. On "In CAD zeigen" it hands the resulting TMCEinstellung and the source
 * data to MCZeigen. The colour is kept twice: as a MegaCAD colour number in m_farbe and as the
 * button colour value in m_knopfFarbe, and the colour table sets both. The window position is
 * restored in the constructor and saved in done, so it is kept however the dialog closes.
 */
#include "cad/ShowInCAD_Dlg.h"

#include "base/AppError.h"
#include "base/Directories.h"
#include "base/Messages.h"
#include "base/Optionen.h"
#include "base/SettingsFiles.h"
#include "base/WidgetSettings.h"
#include "cad/CadSprungziele.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The same section name is used when the position is restored and when it is saved, so the two
// must match.
const QString Section = QStringLiteral("ShowInCAD");

// Creates a translated check box with its object name and initial state, adds it to the layout and
// returns it.
QCheckBox* Haken(QWidget* parent, QLayout* layout, const char* name, const char* text, bool an)
{
    auto* cb = new QCheckBox(Translate(QString::fromUtf8(text)), parent);
    cb->setObjectName(QString::fromLatin1(name));
    cb->setChecked(an);
    layout->addWidget(cb);
    return cb;
}

} // namespace

// Numbers outside 0 to 15 are clamped: -3 gives black (0), 20 gives lightGray (15).
QColor MegaCadFarbe(int nummer)
{
    static const QColor farben[16] = {Qt::black,       Qt::red,         Qt::yellow,    Qt::green,
                                      Qt::cyan,        Qt::blue,        Qt::magenta,   Qt::white,
                                      Qt::darkGray,    Qt::darkRed,     Qt::darkYellow, Qt::darkGreen,
                                      Qt::darkCyan,    Qt::darkBlue,    Qt::darkMagenta, Qt::lightGray};
    return farben[qBound(0, nummer, 15)];
}

TFShowInCAD_Dlg::TFShowInCAD_Dlg(int aktion, TMCQuelle quelle, QWidget* parent)
    : QDialog(parent), m_aktion(aktion), m_quelle(std::move(quelle))
{
    setObjectName(QStringLiteral("FShowInCAD_Dlg"));
    setWindowTitle(Translate(QStringLiteral("In CAD zeigen")));
    // Loads the stored settings for this action; m_knopfFarbe is filled through the pointer. The
    // colour number is copied into m_farbe because the colour table changes it outside the check
    // boxes.
    const TMCEinstellung e = MCEinstellungLaden(aktion, &m_knopfFarbe);
    m_farbe = e.farbe;

    auto* layout = new QVBoxLayout(this);
    // The object label appears only when the caller passed object text.
    if (!m_quelle.objekt.isEmpty()) {
        auto* objekt = new QLabel(m_quelle.objekt, this);
        objekt->setObjectName(QStringLiteral("LabObjekt"));
        layout->addWidget(objekt);
    }
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    auto* seite = new QWidget(PageControl);
    seite->setObjectName(QStringLiteral("TabMegaCAD"));
    auto* spalten = new QHBoxLayout(seite);

    auto* anzeige = new QGroupBox(Translate(QStringLiteral("Anzeige")), seite);
    auto* a = new QVBoxLayout(anzeige);
    cbMCZentrieren = Haken(anzeige, a, "cbMCZentrieren", "Zentrieren", e.zentrieren);
    cbMCZoomen = Haken(anzeige, a, "cbMCZoomen", "Zoomen", e.zoomen);
    cbMCBlinken = Haken(anzeige, a, "cbMCBlinken", "Blinken", e.blinken);
    cbMCMarkieren = Haken(anzeige, a, "cbMCMarkieren", "Markieren", e.markieren);
    a->addStretch(1);
    spalten->addWidget(anzeige);

    auto* kreise = new QGroupBox(Translate(QStringLiteral("Kreise")), seite);
    auto* k = new QVBoxLayout(kreise);
    cbMCKilometerkreis1 = Haken(kreise, k, "cbMCKilometerkreis1", "Kilometerkreis", e.kilometerkreis);
    cbMCKilometerkreis2 = Haken(kreise, k, "cbMCKilometerkreis2", "100 m Kreis", e.kreis100);
    cbMCKilometerkreis3 = Haken(kreise, k, "cbMCKilometerkreis3", "10 m Kreis", e.kreis10);
    k->addStretch(1);
    spalten->addWidget(kreise);

    auto* weitere = new QWidget(seite);
    auto* f = new QFormLayout(weitere);
    SBtnMCFarbe = new QPushButton(Translate(QStringLiteral("Farbe")), weitere);
    SBtnMCFarbe->setObjectName(QStringLiteral("SBtnMCFarbe"));
    f->addRow(Translate(QStringLiteral("Markierung")), SBtnMCFarbe);
    SEdtMCZoomfenster = new QSpinBox(weitere);
    SEdtMCZoomfenster->setObjectName(QStringLiteral("SEdtMegaZoomFenster"));
    // The zoom margin ranges from 0 to 100000; the stored value is truncated to int here and read
    // back in Einstellung.
    SEdtMCZoomfenster->setRange(0, 100000);
    SEdtMCZoomfenster->setSuffix(QStringLiteral(" m"));
    SEdtMCZoomfenster->setValue(int(e.zoomfenster));
    f->addRow(Translate(QStringLiteral("Zoomfenster")), SEdtMCZoomfenster);
    cmbStandardplan = new QComboBox(weitere);
    cmbStandardplan->setObjectName(QStringLiteral("cmbStandardplan"));
    // Plan files in ProjectPlanDir matching either case spelling, sorted by name.
    const QStringList plaene =
        QDir(Dirs().ProjectPlanDir).entryList({QStringLiteral("*.PRT"), QStringLiteral("*.prt")}, QDir::Files, QDir::Name);
    cmbStandardplan->addItems(plaene);
    // indexOf gives -1 when the standard plan is not in the folder, and max turns that into the
    // first plan. An empty folder leaves the combo box empty and its current text empty.
    cmbStandardplan->setCurrentIndex(std::max(0, int(plaene.indexOf(Options().STDGISPLAN, 0))));
    f->addRow(Translate(QStringLiteral("Standardplan")), cmbStandardplan);
    spalten->addWidget(weitere, 1);
    PageControl->addTab(seite, QStringLiteral("MegaCAD"));
    layout->addWidget(PageControl, 1);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    BitBtnZeigen = new QPushButton(Translate(QStringLiteral("In CAD zeigen")), this);
    BitBtnZeigen->setObjectName(QStringLiteral("BitBtnZeigen"));
    BitBtnZeigen->setDefault(true);
    BitBtnAbbrechen = new QPushButton(Translate(QStringLiteral("Abbrechen")), this);
    BitBtnAbbrechen->setObjectName(QStringLiteral("BitBtnAbbrechen"));
    knoepfe->addWidget(BitBtnZeigen);
    knoepfe->addWidget(BitBtnAbbrechen);
    layout->addLayout(knoepfe);
    connect(BitBtnZeigen, &QPushButton::clicked, this, [this] { BitBtnZeigenClick(); });
    connect(BitBtnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(SBtnMCFarbe, &QPushButton::clicked, this, [this] { SBtnMCFarbeClick(); });
    // The button text includes the colour number, so it is set before adjustSize computes the
    // size.
    FarbeZeigen();
    adjustSize();
    // Restored after adjustSize so that adjustSize cannot override the stored geometry.
    RestoreWindowPosition(IniFiles().Fenster, *this, Section);
}

// Reads the dialog state into a settings record. The zoom factor comes from Options, not from the
// dialog; the zoom margin comes from the spin box.
TMCEinstellung TFShowInCAD_Dlg::Einstellung() const
{
    TMCEinstellung e;
    e.zentrieren = cbMCZentrieren->isChecked();
    e.zoomen = cbMCZoomen->isChecked();
    e.blinken = cbMCBlinken->isChecked();
    e.markieren = cbMCMarkieren->isChecked();
    e.kilometerkreis = cbMCKilometerkreis1->isChecked();
    e.kreis100 = cbMCKilometerkreis2->isChecked();
    e.kreis10 = cbMCKilometerkreis3->isChecked();
    e.farbe = m_farbe;
    e.faktor = Options().zoomfaktor;
    e.zoomfenster = SEdtMCZoomfenster->value();
    return e;
}

// Shows the colour number and paints the button in that colour. The text colour depends on
// lightness: white (255) gets black text, dark colours below 128 get white text.
void TFShowInCAD_Dlg::FarbeZeigen()
{
    const QColor farbe = MegaCadFarbe(m_farbe);
    SBtnMCFarbe->setText(Translate(QStringLiteral("Farbe")) + QLatin1Char(' ') + QString::number(m_farbe));
    SBtnMCFarbe->setStyleSheet(QStringLiteral("background-color: %1; color: %2")
                                   .arg(farbe.name(), farbe.lightness() < 128 ? QStringLiteral("white")
                                                                              : QStringLiteral("black")));
}

void TFShowInCAD_Dlg::SBtnMCFarbeClick()
{
    // The colour table opens only when the graphics path is set and its folder exists; otherwise
    // the message names the folder.
    const QString ordner = QFileInfo(Options().Grafik.Pfad).absolutePath();
    if (Options().Grafik.Pfad.trimmed().isEmpty() || !QDir(ordner).exists()) {
        ShowInfo(Translate(QStringLiteral("Der Grafikpfad existiert nicht: ")) + ordner);
        return;
    }
    QMenu tabelle(this);
    tabelle.setObjectName(QStringLiteral("MegaCadFarbtabelle"));
    // One menu entry per colour number with a 16×16 swatch. Choosing entry i sets both m_farbe and
    // m_knopfFarbe and refreshes the button.
    for (int i = 0; i < 16; ++i) {
        QPixmap muster(16, 16);
        muster.fill(MegaCadFarbe(i));
        QAction* a = tabelle.addAction(QIcon(muster), QString::number(i));
        connect(a, &QAction::triggered, this, [this, i] {
            m_farbe = i;
            m_knopfFarbe = NumberFromColor(MegaCadFarbe(i));
            FarbeZeigen();
        });
    }
    // Opens the menu modally just below the button; the choice takes effect through the triggered
    // handlers before exec returns.
    tabelle.exec(SBtnMCFarbe->mapToGlobal(QPoint(0, SBtnMCFarbe->height())));
}

// An AppError from MCZeigen is shown and the dialog stays open. On success the dialog is accepted,
// which also saves its position through done, before the optional megaCadStarten callback gets the
// chosen plan name.
void TFShowInCAD_Dlg::BitBtnZeigenClick()
{
    try {
        MCZeigen(m_aktion, m_quelle, Einstellung(), m_knopfFarbe);
    } catch (const AppError& e) {
        ShowInfo(e.message());
        return;
    }
    accept();
    const TCadSprungziele& z = CadSprungziele();
    if (z.megaCadStarten)
        z.megaCadStarten(cmbStandardplan->currentText());
}

// Accept, reject and closing all end here, so the position is saved in every case.
void TFShowInCAD_Dlg::done(int result)
{
    SaveWindowPosition(IniFiles().Fenster, *this, Section);
    QDialog::done(result);
}
