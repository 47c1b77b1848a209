/*
 * Builds the computations dialog for sections (mode 1) or manholes (mode 2). It keeps its check
 * boxes and radio buttons in the options file and passes the choice to BerechneHaltungen or
 * BerechneSchaechte. The constructor creates every control, shows only the tab of the mode, loads
 * the settings and restores the window position; done saves position and settings each time the
 * dialog closes. BerechnenClick and the free functions first check that the mode's query of
 * DMBestand is open, because the passes run on it.
 */
#include "inventory/Berechnungen_Dlg.h"

#include "base/AppError.h"
#include "base/IniFile.h"
#include "base/Messages.h"
#include "base/SettingsFiles.h"
#include "base/WidgetSettings.h"
#include "db/TQuery.h"
#include "inventory/DMDBBestand.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString Section = QStringLiteral("BERECHNUNGEN");

// Check boxes, radio buttons and unnamed group boxes keep no window rows of
// their own: their texts are looked up as program texts.
template <typename T> T* Control(QWidget* parent, const char* name, const QString& text)
{
    // The object name becomes the settings key, so renaming a control loses its stored value.
    auto* control = new T(Translate(text), parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

QGroupBox* Group(QWidget* parent, const QString& title, std::initializer_list<QWidget*> controls)
{
    auto* box = new QGroupBox(Translate(title), parent);
    auto* layout = new QVBoxLayout(box);
    for (QWidget* control : controls) {
        // The control is moved into the box so that the box's layout owns its place.
        control->setParent(box);
        layout->addWidget(control);
    }
    // The stretch keeps the controls at the top when the box is taller than they need.
    layout->addStretch(1);
    return box;
}

// A check box or radio button with the default of its key.
struct Schalter {
    QAbstractButton* control;
    bool standard;
};

// Mode 2 works on the manholes query, any other mode on the sections query.
TQuery& QueryOf(int mode) { return mode == 2 ? DMBestand().QrySchacht : DMBestand().QryHaltung; }

// The query the mode works on must be open, that is the inventory module.
bool ModuleOpen(int mode)
{
    if (QueryOf(mode).Active())
        return true;
    // The message is shown and the caller stops, whether opening the dialog or computing.
    ShowInfo(QStringLiteral("Bitte erst das Bestandsmodul öffnen."));
    return false;
}

} // namespace

// Any mode other than 2 becomes 1, so the rest of the class sees only 1 or 2.
TFBerechnungen::TFBerechnungen(int mode, QWidget* parent) : QDialog(parent), m_mode(mode == 2 ? 2 : 1)
{
    setObjectName(QStringLiteral("FBerechnungen"));
    setWindowTitle(m_mode == 1 ? QStringLiteral("Berechnungen der Haltungslängen") :
                                 QStringLiteral("Berechnungen der Schachtmittelpunkte"));

    cbLangeDeckel = Control<QCheckBox>(this, "cbLangeDeckel", QStringLiteral("Länge zwischen Deckel"));
    cbLangeHaltung = Control<QCheckBox>(this, "cbLangeHaltung", QStringLiteral("Länge der Haltung"));
    cbLangeSchacht = Control<QCheckBox>(this, "cbLangeSchacht", QStringLiteral("Länge zwischen Schächten"));
    rbAktuelleHaltung = Control<QRadioButton>(this, "rbAktuelleHaltung", QStringLiteral("Aktuelle Haltung"));
    rbHaltungGesamteSelektion =
        Control<QRadioButton>(this, "rbHaltungGesamteSelektion", QStringLiteral("gesamte Selektion"));
    rbGefalleNichtRechnen = Control<QRadioButton>(this, "rbGefalleNichtRechnen", QStringLiteral("nicht berechnen"));
    rbGefalleDeckel =
        Control<QRadioButton>(this, "rbGefalleDeckel", QStringLiteral("mit der Länge zwischen Deckel"));
    rbGefalleHaltung = Control<QRadioButton>(this, "rbGefalleHaltung", QStringLiteral("mit Länge der Haltung"));
    rbGefalleSchacht =
        Control<QRadioButton>(this, "rbGefalleSchacht", QStringLiteral("mit Länge zwischen Schächten"));
    cbUberdeckungshohe = Control<QCheckBox>(this, "cbUberdeckungshohe", QStringLiteral("Überdeckungshöhe"));
    rbAktuellerSchacht = Control<QRadioButton>(this, "rbAktuellerSchacht", QStringLiteral("aktueller Schacht"));
    rbSchachtGesamteSelektion =
        Control<QRadioButton>(this, "rbSchachtGesamteSelektion", QStringLiteral("gesamte Selektion"));
    cbSchachtMitte = Control<QCheckBox>(this, "cbSchachtMitte", QStringLiteral("Schachthauptpunkt"));
    cbSchachtMitte->setToolTip(QStringLiteral("Schwerpunkt aus profilgewichteten Zu- und Abläufen "));
    cbSchachtTiefe = Control<QCheckBox>(this, "cbSchachtTiefe", QStringLiteral("Schachttiefe"));
    cbSchachtTiefe->setToolTip(QStringLiteral("Berechnet als Deckelhöhe - Sohle des tiefsten Ablaufes"));

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));

    auto* haltung = new QWidget;
    haltung->setObjectName(QStringLiteral("TabHaltung"));
    auto* h = new QGridLayout(haltung);
    h->addWidget(Group(haltung, QStringLiteral("Längenberechnung"), { cbLangeDeckel, cbLangeHaltung, cbLangeSchacht }),
        0, 0);
    h->addWidget(Group(haltung, QStringLiteral("Bereich"), { rbAktuelleHaltung, rbHaltungGesamteSelektion }), 1, 0);
    h->addWidget(Group(haltung, QStringLiteral("Gefälle"),
                     { rbGefalleNichtRechnen, rbGefalleDeckel, rbGefalleHaltung, rbGefalleSchacht }),
        0, 1);
    cbUberdeckungshohe->setParent(haltung);
    h->addWidget(cbUberdeckungshohe, 1, 1, Qt::AlignLeft | Qt::AlignTop);
    h->setRowStretch(2, 1);
    PageControl->addTab(haltung, QStringLiteral("Haltung"));

    auto* schacht = new QWidget;
    schacht->setObjectName(QStringLiteral("TabSchacht"));
    auto* s = new QHBoxLayout(schacht);
    s->addWidget(Group(schacht, QStringLiteral("Bereich"), { rbAktuellerSchacht, rbSchachtGesamteSelektion }));
    s->addWidget(Group(schacht, QStringLiteral("Art der Berechnung"), { cbSchachtMitte, cbSchachtTiefe }));
    PageControl->addTab(schacht, QStringLiteral("Schacht"));

    // Only the page of the mode is shown, and only it decides the size.
    QWidget* hidden = m_mode == 1 ? schacht : haltung;
    // An ignored size policy keeps the hidden page's size hint from enlarging the tab widget. Tab
    // index 0 is the sections page and 1 the manholes page.
    hidden->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    PageControl->setTabVisible(PageControl->indexOf(hidden), false);
    PageControl->setCurrentIndex(m_mode == 1 ? 0 : 1);

    // Push buttons also go through Control, so their texts are translated the same way.
    BitBtnBerechnen = Control<QPushButton>(this, "BitBtnBerechnen", QStringLiteral("&Berechnen"));
    BitBtnFertig = Control<QPushButton>(this, "BitBtnFertig", QStringLiteral("&Fertig"));
    BitBtnBerechnen->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtnBerechnen);
    buttons->addWidget(BitBtnFertig);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl, 1);
    layout->addLayout(buttons);

    connect(BitBtnBerechnen, &QPushButton::clicked, this, &TFBerechnungen::BerechnenClick);
    // Fertig closes through accept, which reaches done and saves the settings.
    connect(BitBtnFertig, &QPushButton::clicked, this, &QDialog::accept);

    LoadSettings();
    resize(sizeHint());
    RestoreWindowPosition(IniFiles().Fenster, *this, Section);
}

TFBerechnungen::~TFBerechnungen() = default;

void TFBerechnungen::LoadSettings()
{
    const QString& file = IniFiles().Optionen;
    // Each check box takes its stored value, or the default given here when no key is stored.
    for (const Schalter& box : std::initializer_list<Schalter> { { cbLangeDeckel, true }, { cbLangeHaltung, true },
             { cbLangeSchacht, true }, { cbUberdeckungshohe, true }, { cbSchachtMitte, true },
             { cbSchachtTiefe, false } })
        box.control->setChecked(ReadBool(Section, box.control->objectName(), file, box.standard));
    // A group of radio buttons always has one checked: the first whose key
    // is set, else the default.
    const auto group = [&](std::initializer_list<Schalter> radios) {
        // Example: with no keys stored, ReadBool returns the defaults, so rbGefalleNichtRechnen is
        // checked in the first loop. The second loop runs only when every stored key is 0.
        for (const Schalter& radio : radios)
            if (ReadBool(Section, radio.control->objectName(), file, radio.standard)) {
                radio.control->setChecked(true);
                return;
            }
        for (const Schalter& radio : radios)
            if (radio.standard)
                radio.control->setChecked(true);
    };
    group({ { rbAktuelleHaltung, true }, { rbHaltungGesamteSelektion, false } });
    group({ { rbGefalleNichtRechnen, true }, { rbGefalleDeckel, false }, { rbGefalleHaltung, false },
        { rbGefalleSchacht, false } });
    group({ { rbAktuellerSchacht, true }, { rbSchachtGesamteSelektion, false } });
}

void TFBerechnungen::SaveSettings()
{
    QList<IniEntry> entries;
    // Every button is written, unchecked radio buttons as "0", so LoadSettings finds the checked
    // one as the first key set.
    for (QAbstractButton* control : std::initializer_list<QAbstractButton*> { cbLangeDeckel, cbLangeHaltung,
             cbLangeSchacht, rbGefalleNichtRechnen, rbGefalleDeckel, rbGefalleHaltung, rbGefalleSchacht,
             cbUberdeckungshohe, rbAktuelleHaltung, rbHaltungGesamteSelektion, cbSchachtMitte, cbSchachtTiefe,
             rbAktuellerSchacht, rbSchachtGesamteSelektion })
        entries.append({ Section, control->objectName(),
            control->isChecked() ? QStringLiteral("1") : QStringLiteral("0") });
    WriteEntries(IniFiles().Optionen, entries);
}

void TFBerechnungen::done(int result)
{
    // The position is saved first; a settings error is only shown, and the dialog closes anyway.
    SaveWindowPosition(IniFiles().Fenster, *this, Section);
    try {
        SaveSettings();
    } catch (const AppError& e) {
        ShowInfo(e.message());
    }
    QDialog::done(result);
}

BerechnungsAuswahl TFBerechnungen::Auswahl() const
{
    BerechnungsAuswahl a;
    a.langeDeckel = cbLangeDeckel->isChecked();
    a.langeHaltung = cbLangeHaltung->isChecked();
    a.langeSchacht = cbLangeSchacht->isChecked();
    a.gefaelle = !rbGefalleNichtRechnen->isChecked();
    // Haltung is also chosen when "nicht berechnen" is checked; gefaelle is false then, so it is
    // not used.
    a.gefaelleMit = rbGefalleDeckel->isChecked() ? GefaelleLaenge::Deckel :
        rbGefalleSchacht->isChecked()            ? GefaelleLaenge::Schacht :
                                                   GefaelleLaenge::Haltung;
    a.uberdeckung = cbUberdeckungshohe->isChecked();
    a.schachtMitte = cbSchachtMitte->isChecked();
    a.schachtTiefe = cbSchachtTiefe->isChecked();
    // Only the range buttons of the current mode's tab count.
    a.gesamteSelektion =
        m_mode == 1 ? rbHaltungGesamteSelektion->isChecked() : rbSchachtGesamteSelektion->isChecked();
    return a;
}

void TFBerechnungen::BerechnenClick()
{
    // The check runs on each click as well, since the query may be closed while the dialog is
    // open.
    if (!ModuleOpen(m_mode))
        return;
    // The progress display lets events through: no second pass meanwhile.
    BitBtnBerechnen->setEnabled(false);
    if (m_mode == 1)
        BerechneHaltungen(QueryOf(1), Auswahl());
    else
        BerechneSchaechte(QueryOf(2), Auswahl());
    // The passes show their own result, so their return value is not used here.
    BitBtnBerechnen->setEnabled(true);
}

void ShowBerechnungen(int mode, QWidget* parent)
{
    // Checked before the dialog is built, so no dialog appears without the module.
    if (!ModuleOpen(mode))
        return;
    TFBerechnungen dialog(mode, parent);
    dialog.exec();
}

void AktuelleHaltungslaengeBerechnen()
{
    if (!ModuleOpen(1))
        return;
    TQuery& haltungen = QueryOf(1);
    // An empty sections query does nothing and shows no message.
    if (haltungen.IsEmpty())
        return;
    const int id = int(haltungen.FieldByName(QStringLiteral("ID")).AsInteger());
    try {
        // Only the section length "H" is computed; when a point is missing NULL is written, and
        // the result is not checked.
        HaltungsLaengen(id, QStringLiteral("H"));
        TDMBestand::RefreshTo(haltungen, id);
    } catch (const AppError& e) {
        // Both a database error and a failed reread end here and are shown.
        ShowInfo(e.message());
    }
}
