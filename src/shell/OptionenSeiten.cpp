// The pages of the options window.
#include "shell/Optionen.h"

#include "base/FontText.h"
#include "base/Messages.h"
#include "base/Optionen.h"
#include "base/WidgetSettings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The accessor calls Options() anew on every use rather than holding a reference. Readers and
// change handlers that run long after the page was built therefore still reach the options through
// it.
template <class T>
std::function<T&()> Opt(T TOptionen::*member)
{
    return [member]() -> T& { return Options().*member; };
}

// Like Opt, but for one field inside a TModulProgramm member: Prog(&TOptionen::Grafik,
// &TModulProgramm::Pfad) reaches Options().Grafik.Pfad.
template <class T>
std::function<T&()> Prog(TModulProgramm TOptionen::*program, T TModulProgramm::*member)
{
    return [program, member]() -> T& { return (Options().*program).*member; };
}

// Description and pattern pairs separated by '|', shared by every program chooser on these pages.
const QString ProgramFilter = QStringLiteral("Programme (*.EXE)|*.EXE|alle Dateien (*.*)|*.*");

// The caption is translated once at build time, while the object name stays the untranslated
// Latin-1 key.
QGroupBox* Group(QWidget* parent, const char* name, const char* caption)
{
    auto* group = new QGroupBox(Translate(QString::fromUtf8(caption)), parent);
    group->setObjectName(QString::fromLatin1(name));
    return group;
}

// Fields stretch to the space available instead of staying at their size hint, so path fields get
// the full width.
QFormLayout* Form(QWidget* parent)
{
    auto* form = new QFormLayout(parent);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return form;
}

// A label named after its text, so that the interface language finds it
// also when the window was built before a language was chosen.
QLabel* Caption(QWidget* parent, const QString& text)
{
    // The text is translated for display, but the name is built from the untranslated text.
    auto* label = new QLabel(Translate(text), parent);
    QString name = QStringLiteral("Lab");
    // Only letters and digits are kept: "Zeit bis zur Anzeige" gives "LabZeitbiszurAnzeige". Two
    // captions with the same text, such as the two "Titel" labels on the Editoren group, get the
    // same name.
    for (const QChar c : text) {
        if (c.isLetterOrNumber())
            name += c;
    }
    label->setObjectName(name);
    return label;
}

// The page is created without a parent and gets one only when it is added to a layout or a tab
// widget.
QWidget* Page(const char* name)
{
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    return page;
}

} // namespace

QWidget* TFOptionen::BuildAllgemein()
{
    QWidget* page = Page("TabAllgemein");
    // Grid positions: the closing questions at (0,0), the hint group at column 1 spanning rows 0
    // and 1, the status line at (1,0), the editors across both columns in row 2, and assistants
    // and main window in row 3.
    auto* grid = new QGridLayout(page);

    QGroupBox* schliessen = Group(page, "GrpSchliessen", "Nachfragen beim Schließen");
    auto* s = new QVBoxLayout(schliessen);
    s->addWidget(Check(schliessen, QStringLiteral("cbHauptprogrammSchliessenFragen"), QStringLiteral("Hauptprogramm"),
                       Opt(&TOptionen::cbHauptprogrammSchliessenFragen)));
    s->addWidget(Check(schliessen, QStringLiteral("cbBestandsmodulSchliessen"), QStringLiteral("Bestandsmodul"),
                       Opt(&TOptionen::cbBestandsmodulSchliessen)));
    s->addWidget(Check(schliessen, QStringLiteral("cbListenmoduleSchliessen"), QStringLiteral("Listenmodule"),
                       Opt(&TOptionen::cbListenmoduleSchliessen)));
    s->addWidget(Check(schliessen, QStringLiteral("cbTVmodulSchliessen"), QStringLiteral("TV - Berichte"),
                       Opt(&TOptionen::cbTVmodulSchliessen)));
    s->addWidget(Check(schliessen, QStringLiteral("cbWassermodulSchliessen"), QStringLiteral("Wassermodul"),
                       Opt(&TOptionen::cbWassermodulSchliessen)));
    grid->addWidget(schliessen, 0, 0);

    QGroupBox* hinweis = Group(page, "GrpHinweis", "Hinweisfensterchen");
    QFormLayout* h = Form(hinweis);
    auto* farbe = new QPushButton(Translate(QStringLiteral("&Farbe")), hinweis);
    farbe->setObjectName(QStringLiteral("BitBtnHintFarbe"));
    // The hint colour is shown as the text colour of the button.
    m_readers.push_back([farbe] {
        // This reader runs on every ReadOptions, so a colour loaded or reset from the files shows
        // on the button without a click.
        QPalette p = farbe->palette();
        p.setColor(QPalette::ButtonText, ColorFromNumber(Options().HintColor));
        farbe->setPalette(p);
    });
    connect(farbe, &QPushButton::clicked, this, [this, farbe] {
        // The dialog opens on the stored colour. Cancelling returns an invalid colour, and the
        // early return then leaves both the option and the button unchanged.
        const QColor chosen = QColorDialog::getColor(ColorFromNumber(Options().HintColor), this);
        if (!chosen.isValid())
            return;
        // The choice is written straight into the options as a number, live like every other
        // control, and the button is repainted right away instead of waiting for a reader.
        Options().HintColor = NumberFromColor(chosen);
        QPalette p = farbe->palette();
        p.setColor(QPalette::ButtonText, chosen);
        farbe->setPalette(p);
    });
    h->addRow(farbe);
    // The display time goes up to 600000 ms, which is ten minutes; the two delays below are
    // limited to 60000 ms.
    h->addRow(Caption(hinweis, QStringLiteral("Anzeigezeit")),
              Spin(hinweis, QStringLiteral("HintAnzeigezeit"), Opt(&TOptionen::HintAnzeigezeit), 0, 600000, QStringLiteral("ms")));
    h->addRow(Caption(hinweis, QStringLiteral("Zeit bis zur Anzeige")),
              Spin(hinweis, QStringLiteral("HintBisAnzeigezeit"), Opt(&TOptionen::HintBisAnzeigezeit), 0, 60000, QStringLiteral("ms")));
    h->addRow(Caption(hinweis, QStringLiteral("Zeit zwischen der Anzeige")),
              Spin(hinweis, QStringLiteral("HintZwischenAnzeigezeit"), Opt(&TOptionen::HintZwischenAnzeigezeit), 0, 60000,
                   QStringLiteral("ms")));
    h->addRow(Check(hinweis, QStringLiteral("HintAnzeigen"), QStringLiteral("anzeigen"), Opt(&TOptionen::HintAnzeigen)));
    h->addRow(Check(hinweis, QStringLiteral("HintInStatusSchreiben"), QStringLiteral("in Statuszeile einblenden"),
                    Opt(&TOptionen::HintInStatusSchreiben)));
    h->addRow(FontButton(hinweis, QStringLiteral("BitBtnHintFont"), QStringLiteral("&Schrift"), Opt(&TOptionen::HintFont)));
    grid->addWidget(hinweis, 0, 1, 2, 1);

    QGroupBox* editoren = Group(page, "GrpEditoren", "Editoren");
    QFormLayout* e = Form(editoren);
    e->addRow(Caption(editoren, QStringLiteral("Viewer")),
              FileField(editoren, QStringLiteral("ViewerPfad"), Opt(&TOptionen::ViewerPfad),
                        QStringLiteral("Dokumentenviewer auswählen"), ProgramFilter));
    e->addRow(Caption(editoren, QStringLiteral("Titel")), Edit(editoren, QStringLiteral("ViewerTitel"), Opt(&TOptionen::ViewerTitel)));
    e->addRow(Caption(editoren, QStringLiteral("Editor")),
              FileField(editoren, QStringLiteral("EditorPfad"), Opt(&TOptionen::EditorPfad),
                        QStringLiteral("Dokumenteneditor auswählen"), ProgramFilter));
    e->addRow(Caption(editoren, QStringLiteral("Titel")), Edit(editoren, QStringLiteral("EditorTitel"), Opt(&TOptionen::EditorTitel)));
    e->addRow(Caption(editoren, QStringLiteral("Standarderweiterung")),
              Edit(editoren, QStringLiteral("StdExtension"), Opt(&TOptionen::StdExtension)));
    grid->addWidget(editoren, 2, 0, 1, 2);

    QGroupBox* status = Group(page, "GrpStatuszeile", "Statuszeile");
    QFormLayout* st = Form(status);
    st->addRow(Caption(status, QStringLiteral("Zeilenhöhe")),
               Spin(status, QStringLiteral("Statuszeilenhohe"), Opt(&TOptionen::Statuszeilenhohe), 6, 200));
    st->addRow(Check(status, QStringLiteral("UbersetzungsfensterZeigen"), QStringLiteral("Übersetzungsfenster"),
                     Opt(&TOptionen::UbersetzungsfensterZeigen)));
    st->addRow(Check(status, QStringLiteral("EigeneHintLeiste"), QStringLiteral("eigene Hinweisleiste"),
                     Opt(&TOptionen::EigeneHintLeiste)));
    st->addRow(Check(status, QStringLiteral("cbStatusleisteAnzeigen"), QStringLiteral("Statuszeile anzeigen"),
                     Opt(&TOptionen::cbStatusleisteAnzeigen)));
    grid->addWidget(status, 1, 0);

    QGroupBox* assistent = Group(page, "GrpAssistent", "Assistenten aktivieren");
    auto* a = new QVBoxLayout(assistent);
    a->addWidget(Check(assistent, QStringLiteral("cbModulAssistent"), QStringLiteral("Modulassistent"),
                       Opt(&TOptionen::cbModulAssistent)));
    grid->addWidget(assistent, 3, 0);

    QGroupBox* haupt = Group(page, "GrpHauptfenster", "Hauptfenster");
    auto* hf = new QVBoxLayout(haupt);
    hf->addWidget(FontButton(haupt, QStringLiteral("BitBtnHauptfensterFont"), QStringLiteral("&Schrift"),
                             Opt(&TOptionen::HauptfensterFont)));
    grid->addWidget(haupt, 3, 1);
    // Row 4 is empty and takes all spare height, which keeps the groups packed at the top.
    grid->setRowStretch(4, 1);
    return page;
}

QWidget* TFOptionen::BuildDatenbank()
{
    QWidget* page = Page("TabDatenbank");
    auto* layout = new QVBoxLayout(page);

    QGroupBox* interbase = Group(page, "GrpInterbase", "Interbase");
    QFormLayout* i = Form(interbase);
    i->addRow(Caption(interbase, QStringLiteral("Server")),
              FileField(interbase, QStringLiteral("IBServerPfad"), Opt(&TOptionen::IBServerPfad),
                        QStringLiteral("Server auswählen"), ProgramFilter));
    layout->addWidget(interbase);

    QGroupBox* anmeldung = Group(page, "GrpAnmeldung", "Anmeldung vorschlagen");
    QFormLayout* a = Form(anmeldung);
    // Each radio stands for one TLoginVorschlag value. The option holds a single value, and the
    // radios only show which one it is.
    const std::tuple<const char*, const char*, TLoginVorschlag> choices[] = {
        {"rbLetzterAnwender", "letzter Anwender", TLoginVorschlag::LetzterAnwender},
        {"rbLetzterAnwenderPW", "letzter Anwender + Passwort", TLoginVorschlag::LetzterAnwenderPW},
        {"rbKeine", "keine", TLoginVorschlag::Keine},
        {"rbNameUntenVerwenden", "Name unten verwenden", TLoginVorschlag::NameUntenVerwenden},
    };
    for (const auto& [name, caption, choice] : choices) {
        auto* radio = new QRadioButton(Translate(QString::fromUtf8(caption)), anmeldung);
        radio->setObjectName(QString::fromLatin1(name));
        // The value is copied out of the structured binding because a lambda cannot capture a
        // structured binding in C++17.
        const TLoginVorschlag value = choice;
        // The reader checks only the radio whose value matches. The sibling radios are
        // auto-exclusive, so checking one unchecks the others.
        m_readers.push_back([radio, value] { radio->setChecked(Options().LoginVorschlag == value); });
        connect(radio, &QRadioButton::toggled, this, [this, value](bool on) {
            // Only the radio that turns on writes, so the toggled(false) of the radio turning off
            // cannot overwrite the choice. m_reading keeps ReadOptions from writing values back
            // while it sets the controls.
            if (on && !m_reading)
                Options().LoginVorschlag = value;
        });
        a->addRow(radio);
    }
    a->addRow(Caption(anmeldung, QStringLiteral("Name")), Edit(anmeldung, QStringLiteral("DBUserName"), Opt(&TOptionen::DBUserName)));
    QLineEdit* passwort = Edit(anmeldung, QStringLiteral("DBUserPassword"), Opt(&TOptionen::DBUserPassword));
    // The password is bound like any other text but shown masked.
    passwort->setEchoMode(QLineEdit::Password);
    a->addRow(Caption(anmeldung, QStringLiteral("Passwort")), passwort);
    layout->addWidget(anmeldung);

    QGroupBox* animation = Group(page, "GrpAnimation", "Animation");
    auto* an = new QVBoxLayout(animation);
    an->addWidget(Check(animation, QStringLiteral("ANIMATION"), QStringLiteral("bei Anmeldung Animation zeigen"),
                        Opt(&TOptionen::ANIMATION)));
    layout->addWidget(animation);
    layout->addStretch();
    return page;
}

QWidget* TFOptionen::BuildProgrammablauf()
{
    QWidget* page = Page("TabProgrammablauf");
    auto* layout = new QVBoxLayout(page);
    QGroupBox* tabellen = Group(page, "GrpDatentabellen", "Datentabellen");
    QFormLayout* t = Form(tabellen);
    auto* doppelklick = new QComboBox(tabellen);
    doppelklick->setObjectName(QStringLiteral("GRIDDBLCLICK"));
    // The item position is the stored GRIDDBLCLICK value: 0 Ansichtsfenster, 1
    // Bearbeitungsfenster, 2 neuer Datensatz, 3 nichts. Reordering the items changes what stored
    // numbers mean.
    for (const char* item : {"Ansichtsfenster", "Bearbeitungsfenster", "neuer Datensatz", "nichts"})
        doppelklick->addItem(Translate(QString::fromUtf8(item)));
    m_readers.push_back([doppelklick] { doppelklick->setCurrentIndex(Options().GRIDDBLCLICK); });
    connect(doppelklick, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Index -1 means no current item and is never stored.
        if (!m_reading && index >= 0)
            Options().GRIDDBLCLICK = index;
    });
    t->addRow(Caption(tabellen, QStringLiteral("Doppelklick ruft auf")), doppelklick);
    layout->addWidget(tabellen);

    QGroupBox* speichern = Group(page, "GrpAutomatischSpeichern", "automatisch speichern");
    auto* s = new QVBoxLayout(speichern);
    s->addWidget(Check(speichern, QStringLiteral("GridLaden"), QStringLiteral("Datengrid Einstellungen laden/speichern"),
                       Opt(&TOptionen::GridLaden)));
    layout->addWidget(speichern);
    layout->addStretch();
    return page;
}

QWidget* TFOptionen::BuildImportExport()
{
    QWidget* page = Page("TabImportExport");
    auto* layout = new QVBoxLayout(page);
    QGroupBox* gruppe = Group(page, "GrpImportgruppe", "Importgruppe");
    QFormLayout* g = Form(gruppe);
    QCheckBox* erstellen = Check(gruppe, QStringLiteral("IMPPRAEFIXERSTELLEN"), QStringLiteral("Namenspräfix erstellen"),
                                 Opt(&TOptionen::IMPPRAEFIXERSTELLEN));
    // The digits spin box is kept as a member, and its range of 0 to 10 bounds the prefix length.
    IMPPRAEFIXSTELLEN = Spin(gruppe, QStringLiteral("IMPPRAEFIXSTELLEN"), Opt(&TOptionen::IMPPRAEFIXSTELLEN), 0, 10);
    // The spin box's enabled state follows each toggle of the prefix check box.
    connect(erstellen, &QCheckBox::toggled, IMPPRAEFIXSTELLEN, &QSpinBox::setEnabled);
    g->addRow(erstellen);
    g->addRow(Caption(gruppe, QStringLiteral("Anzahl Stellen")), IMPPRAEFIXSTELLEN);
    layout->addWidget(gruppe);
    layout->addStretch();
    return page;
}

QWidget* TFOptionen::BuildProgramm(const QString& key, TModulProgramm TOptionen::*program, const QString& title,
                                   QFormLayout** layout)
{
    // The object names are derived from the key: key "Logger" gives "TabLogger", "LoggerPfad",
    // "LoggerTitel", "LoggerNeuStarten" and "LoggerErsteKopie". All four controls go through Prog
    // and so reach the one TModulProgramm member passed in.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Tab") + key);
    QFormLayout* form = Form(page);
    form->addRow(Caption(page, QStringLiteral("Programm")),
                 FileField(page, key + QStringLiteral("Pfad"), Prog(program, &TModulProgramm::Pfad), title, ProgramFilter));
    form->addRow(Caption(page, QStringLiteral("Titel")),
                 Edit(page, key + QStringLiteral("Titel"), Prog(program, &TModulProgramm::Titel)));
    form->addRow(Check(page, key + QStringLiteral("NeuStarten"), QStringLiteral("neu starten"),
                       Prog(program, &TModulProgramm::NeuStarten)));
    form->addRow(Check(page, key + QStringLiteral("ErsteKopie"), QStringLiteral("erste Kopie direkt starten"),
                       Prog(program, &TModulProgramm::ErsteKopie)));
    // The form is handed back on request so a caller can add rows to it after the four standard
    // rows.
    if (layout)
        *layout = form;
    return page;
}

QWidget* TFOptionen::BuildZusatzmodule()
{
    QWidget* page = Page("TabZusatzmodule");
    auto* layout = new QVBoxLayout(page);
    auto* programs = new QTabWidget(page);
    programs->setObjectName(QStringLiteral("PageModule"));
    // Each entry holds the tab caption (translated when added), the key used in object names, the
    // TOptionen member, and the title of the program chooser.
    const std::tuple<const char*, const char*, TModulProgramm TOptionen::*, const char*> list[] = {
        {"Längsschnitt", "Langsschnitt", &TOptionen::Langsschnitt, "Längsschnittprogramm auswählen"},
        {"Datenlogger", "Logger", &TOptionen::Logger, "Datenloggerprogramm auswählen"},
        {"Videosteuerung", "Rekorder", &TOptionen::Rekorder, "Videorekordersteuerung auswählen"},
        {"Digitalisierung", "BildDigital", &TOptionen::BildDigital, "Bilddigitalisierungsprogramm auswählen"},
        {"Schachtbericht", "SchachtBericht", &TOptionen::SchachtBericht, "Schachtberichtsprogramm auswählen"},
        {"Vermessung", "Vermessung", &TOptionen::Vermessung, "Vermessungsprogramm auswählen"},
        {"Planerzeugung", "PlanErzeugen", &TOptionen::PlanErzeugen, "Planerzeugungsprogramm auswählen"},
    };
    for (const auto& [caption, key, program, title] : list) {
        QFormLayout* form = nullptr;
        QWidget* sub = BuildProgramm(QString::fromLatin1(key), program, QString::fromUtf8(title), &form);
        // Only the plan program page gets the plan base folder row, with trailingSlash passed as
        // true. This is why the layout is asked for here.
        if (program == &TOptionen::PlanErzeugen)
            form->addRow(Caption(sub, QStringLiteral("Planbasisverzeichnis")),
                         FolderField(sub, QStringLiteral("PlanBasisPfad"), Opt(&TOptionen::PlanBasisPfad), true));
        programs->addTab(sub, Translate(QString::fromUtf8(caption)));
    }
    layout->addWidget(programs);
    return page;
}

QWidget* TFOptionen::BuildFotos()
{
    QWidget* page = Page("TabFotos");
    auto* layout = new QVBoxLayout(page);
    // The layout is created without a parent; addLayout takes it over and places it above the
    // print group.
    auto* pfad = new QFormLayout;
    pfad->addRow(Caption(page, QStringLiteral("BasisPfad")),
                 FolderField(page, QStringLiteral("FotoPfad"), Opt(&TOptionen::FotoPfad), false));
    layout->addLayout(pfad);

    QGroupBox* drucken = Group(page, "GrpDrucken", "Drucken");
    QFormLayout* d = Form(drucken);
    d->addRow(Caption(drucken, QStringLiteral("&Vergrößerungsfaktor")),
              Spin(drucken, QStringLiteral("SEdtVergrFaktor"), Opt(&TOptionen::SEdtVergrFaktor), 1, 20));
    QGroupBox* platzierung = Group(drucken, "rgrPlatzierung", "&Plazierung");
    auto* p = new QHBoxLayout(platzierung);
    auto* group = new QButtonGroup(platzierung);
    // The button ids 0, 1 and 2 for links, zentriert and rechts are the stored rgrPlatzierung
    // values.
    int index = 0;
    for (const char* caption : {"links", "zentriert", "rechts"}) {
        auto* radio = new QRadioButton(Translate(QString::fromUtf8(caption)), platzierung);
        radio->setObjectName(QStringLiteral("rgrPlatzierung%1").arg(index));
        group->addButton(radio, index++);
        p->addWidget(radio);
    }
    m_readers.push_back([group] {
        // A stored value with no button, such as 3 or -1, finds nothing, and the selection stays
        // as it was.
        if (QAbstractButton* b = group->button(Options().rgrPlatzierung))
            b->setChecked(true);
    });
    // idToggled fires for the button turning off as well as the one turning on, so only the "on"
    // call writes the new id.
    connect(group, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on && !m_reading)
            Options().rgrPlatzierung = id;
    });
    d->addRow(platzierung);
    d->addRow(FontButton(drucken, QStringLiteral("BitBtnFotoFont"), QStringLiteral("&FotoFont"), Opt(&TOptionen::FotoFont)));
    layout->addWidget(drucken);
    layout->addStretch();
    return page;
}

QWidget* TFOptionen::BuildGIS()
{
    QWidget* page = Page("TabGIS");
    auto* layout = new QVBoxLayout(page);
    auto* choice = new QHBoxLayout;
    auto* kopplung = new QComboBox(page);
    kopplung->setObjectName(QStringLiteral("GrafikAnkopplung"));
    // The item position is the stored GrafikAnkopplung: 0 keine, 1 MegaCAD, 2 AutoCAD, 3 SICAD/SD,
    // 4 SICAD/SD 98, 5 Trias. Only "keine" is translated; the other items stay as product names.
    kopplung->addItems({QStringLiteral("keine"), QStringLiteral("MegaCAD"), QStringLiteral("AutoCAD"),
                        QStringLiteral("SICAD/SD"), QStringLiteral("SICAD/SD 98"), QStringLiteral("Trias")});
    kopplung->setItemText(0, Translate(QStringLiteral("keine")));
    m_readers.push_back([kopplung] { kopplung->setCurrentIndex(Options().GrafikAnkopplung); });
    connect(kopplung, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Nothing is written during ReadOptions. Switching the visible panel then is left to
        // ReadOptions, which shows the page of the graphics program itself.
        if (m_reading || index < 0)
            return;
        Options().GrafikAnkopplung = index;
        ShowGraphicsPage();
    });
    choice->addWidget(Caption(page, QStringLiteral("Grafikkopplung zu: ")));
    choice->addWidget(kopplung);
    choice->addStretch();
    layout->addLayout(choice);
    // There are four panels for six choices, built in the order the member's note gives and relied
    // on by ShowGraphicsPage.
    m_graphicsPages = {BuildMegaCad(), BuildSicad(false), BuildSicad(true), BuildTrias()};
    for (QWidget* settings : m_graphicsPages) {
        // The panels are built without a parent and get the GIS page as parent here. All four sit
        // in the same layout, and ShowGraphicsPage decides which of them is visible.
        settings->setParent(page);
        layout->addWidget(settings);
    }
    QGroupBox* geoPackage = Group(page, "GrpGeoPackage", "GeoPackage-Export");
    QFormLayout* g = Form(geoPackage);
    // The spin box is kept as a member so the EPSG check on save and apply can point at it. Its
    // range of 1 to 999999 only bounds the number; whether the code is a projected system is not
    // checked here.
    EPSGCode = Spin(geoPackage, QStringLiteral("EPSGCode"), Opt(&TOptionen::EPSGCode), 1, 999999);
    g->addRow(Caption(geoPackage, QStringLiteral("EPSG-Code")), EPSGCode);
    g->addRow(Caption(geoPackage, QStringLiteral("Koordinatensystem der Gauß-Krüger Koordinaten, z.B. 31467 "
                                                 "(DHDN / Gauß-Krüger Zone 3)")));
    layout->addWidget(geoPackage);
    layout->addStretch();
    return page;
}

QWidget* TFOptionen::BuildMegaCad()
{
    // This is a group box shown inside the GIS page, not a tab of its own, and it is created
    // without a parent until BuildGIS gives it one.
    QGroupBox* page = Group(nullptr, "TabMegaCAD", "MegaCAD");
    auto* layout = new QVBoxLayout(page);
    // The form is created without a parent and then nested in the vertical layout, which takes it
    // over.
    QFormLayout* f = Form(nullptr);
    layout->addLayout(f);
    f->addRow(Check(page, QStringLiteral("cbMegaKopplung"), QStringLiteral("Kopplung"), Opt(&TOptionen::cbMegaKopplung)));
    f->addRow(Caption(page, QStringLiteral("Reaktionszeit")),
              Spin(page, QStringLiteral("SEdtMegaReaktionszeit"), Opt(&TOptionen::SEdtMegaReaktionszeit), 1, 10,
                   QStringLiteral("Sekunden")));
    // The path field is bound to Options().Grafik.Pfad. The first filter entry narrows the chooser
    // to NTMega*.EXE, and the other entries widen it again.
    QWidget* programm = FileField(page, QStringLiteral("GrafikPfad"), Prog(&TOptionen::Grafik, &TModulProgramm::Pfad),
                                  QStringLiteral("Grafikprogramm MegaCAD auswählen"),
                                  QStringLiteral("MegaCAD (NTMega.EXE)|NTMega*.EXE|Programme (*.EXE)|*.EXE|alle Dateien (*.*)|*.*"));
    f->addRow(Caption(page, QStringLiteral("Programm")), programm);
    // findChild takes the first QLineEdit inside the path field. Finishing an edit of the path
    // refreshes the MegaCAD label, and MegaCadFolder and the installation check both read the same
    // path.
    connect(programm->findChild<QLineEdit*>(), &QLineEdit::editingFinished, this, [this] { RefreshMegaCadLabel(); });
    f->addRow(Caption(page, QStringLiteral("Titel")),
              Edit(page, QStringLiteral("GrafikTitel"), Prog(&TOptionen::Grafik, &TModulProgramm::Titel)));
    f->addRow(Check(page, QStringLiteral("GrafikNeuStarten"), QStringLiteral("neu starten"),
                    Prog(&TOptionen::Grafik, &TModulProgramm::NeuStarten)));
    f->addRow(Check(page, QStringLiteral("GrafikErsteKopie"), QStringLiteral("erste Kopie direkt starten"),
                    Prog(&TOptionen::Grafik, &TModulProgramm::ErsteKopie)));
    f->addRow(Caption(page, QStringLiteral("Ankopplung")),
              FolderField(page, QStringLiteral("INIPfad"), Opt(&TOptionen::INIPfad), false));
    // relativeToMegaCad is passed as true for the symbol folder, as the caption asks the user to
    // expect.
    f->addRow(Caption(page, QStringLiteral("Befahrungssymbole ( relativ zu MegaCAD ! )")),
              FolderField(page, QStringLiteral("EdtMegaCADBefSymbolPfad"), Opt(&TOptionen::EdtMegaCADBefSymbolPfad),
                          false, true));
    LabMegaCAD = new QLabel(page);
    LabMegaCAD->setObjectName(QStringLiteral("LabMegaCAD"));
    auto* pruefen = new QPushButton(Translate(QStringLiteral("Installation prüfen")), page);
    pruefen->setObjectName(QStringLiteral("BitBtnInstallationPruefen"));
    connect(pruefen, &QPushButton::clicked, this, &TFOptionen::InstallationPruefenClick);
    // The label sits in the label column and the installation check button in the field column of
    // the same row.
    f->addRow(LabMegaCAD, pruefen);

    auto* row = new QHBoxLayout;
    QGroupBox* transformation = Group(page, "GrpTransformation", "Transformation");
    QFormLayout* t = Form(transformation);
    t->addRow(Caption(transformation, QStringLiteral("Faktor")),
              Spin(transformation, QStringLiteral("zoomfaktor"), Opt(&TOptionen::zoomfaktor), 1, 1000000));
    t->addRow(Caption(transformation, QStringLiteral("Zoomfenster")),
              Spin(transformation, QStringLiteral("SEdtMegaZoomFenster"), Opt(&TOptionen::SEdtMegaZoomFenster), 1, 100000,
                   QStringLiteral("m")));
    row->addWidget(transformation);

    QGroupBox* menu = Group(page, "GrpAufrufAusMenue", "Aufruf aus Menü");
    QFormLayout* m = Form(menu);
    auto* plan = new QHBoxLayout;
    cmbStandardplan = new QComboBox(menu);
    cmbStandardplan->setObjectName(QStringLiteral("cmbStandardplan"));
    cmbStandardplan->setMinimumWidth(160);
    connect(cmbStandardplan, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        // Empty text, as when the list is cleared before refilling or is empty, is never stored,
        // so refreshing the list cannot wipe STDGISPLAN.
        if (!m_reading && !text.isEmpty())
            Options().STDGISPLAN = text;
    });
    auto* refresh = new QPushButton(QStringLiteral("↻"), menu);
    refresh->setObjectName(QStringLiteral("SBtnStandardplan"));
    refresh->setToolTip(Translate(QStringLiteral("Liste der Pläne neu einlesen")));
    // The refresh button only re-reads the plan folder; the choice kept is decided by
    // RefreshStandardPlans.
    connect(refresh, &QPushButton::clicked, this, &TFOptionen::RefreshStandardPlans);
    plan->addWidget(cmbStandardplan, 1);
    plan->addWidget(refresh);
    m->addRow(Caption(menu, QStringLiteral("Standardplan")), plan);
    row->addWidget(menu);
    layout->addLayout(row);
    return page;
}

QWidget* TFOptionen::BuildSicad(bool sd98)
{
    // n is empty or "98" and goes into every object name: sd98 gives "EdtSICAD98PrjPfad",
    // otherwise "EdtSICADPrjPfad". Each bound member is chosen by the same flag.
    const QString n = sd98 ? QStringLiteral("98") : QString();
    QGroupBox* page = sd98 ? Group(nullptr, "TabSICADSD98", "SICAD/SD 98") : Group(nullptr, "TabSICADSD", "SICAD/SD");
    auto* layout = new QVBoxLayout(page);
    QFormLayout* f = Form(nullptr);
    layout->addLayout(f);
    // Both %1 in the filter take the extension, so SD 98 gets "Programme (*.SPJ)|*.SPJ|alle
    // Dateien (*.*)|*.*".
    const QString ext = sd98 ? QStringLiteral("SPJ") : QStringLiteral("CPJ");
    f->addRow(Caption(page, QStringLiteral("Projekt")),
              FileField(page, QStringLiteral("EdtSICAD%1PrjPfad").arg(n),
                        Opt(sd98 ? &TOptionen::EdtSICAD98PrjPfad : &TOptionen::EdtSICADPrjPfad),
                        QStringLiteral("Projekt Datei zuweisen"),
                        QStringLiteral("Programme (*.%1)|*.%1|alle Dateien (*.*)|*.*").arg(ext)));
    QWidget* programm =
        FileField(page, QStringLiteral("EdtGrafikSICAD%1Pfad").arg(n),
                  Opt(sd98 ? &TOptionen::EdtGrafikSICAD98Pfad : &TOptionen::EdtGrafikSICADPfad),
                  sd98 ? QStringLiteral("CAD-Programm SICAD/SD 98 auswählen") : QStringLiteral("CAD-Programm SICAD/SD auswählen"),
                  sd98 ? QStringLiteral("SICAD (SD.EXE)|SD.EXE|Programme (*.EXE)|*.EXE|alle Dateien (*.*)|*.*")
                       : QStringLiteral("SICAD (WinCAT.EXE)|WinCAT.EXE|Programme (*.EXE)|*.EXE|alle Dateien (*.*)|*.*"));
    // The SICAD program paths trigger the same label refresh as the MegaCAD path.
    connect(programm->findChild<QLineEdit*>(), &QLineEdit::editingFinished, this, [this] { RefreshMegaCadLabel(); });
    f->addRow(Caption(page, QStringLiteral("Programm")), programm);
    f->addRow(Caption(page, QStringLiteral("Titel")),
              Edit(page, QStringLiteral("EdtSD%1GrafikTitel").arg(n),
                   Opt(sd98 ? &TOptionen::EdtSD98GrafikTitel : &TOptionen::EdtSDGrafikTitel)));

    auto* row = new QHBoxLayout;
    QGroupBox* c60 = Group(page, "GrpC60", "C60");
    // The group is renamed with the suffix so the two SICAD panels do not share a name: "GrpC60"
    // and "GrpC6098".
    c60->setObjectName(QStringLiteral("GrpC60") + n);
    QFormLayout* c = Form(c60);
    c->addRow(Caption(c60, QStringLiteral("Bestand")),
              Edit(c60, QStringLiteral("EdtSICAD%1C60Name").arg(n),
                   Opt(sd98 ? &TOptionen::EdtSICAD98C60Name : &TOptionen::EdtSICADC60Name)));
    c->addRow(Caption(c60, QStringLiteral("PlanPfad")),
              FolderField(c60, QStringLiteral("EdtSICAD%1C60Pfad").arg(n),
                          Opt(sd98 ? &TOptionen::EdtSICAD98C60Pfad : &TOptionen::EdtSICADC60Pfad), true));
    c->addRow(Caption(c60, QStringLiteral("Schaden")),
              Edit(c60, QStringLiteral("EdtSICAD%1Schaden").arg(n),
                   Opt(sd98 ? &TOptionen::EdtSICAD98Schaden : &TOptionen::EdtSICADSchaden)));
    c->addRow(Caption(c60, QStringLiteral("Stutzen")),
              Edit(c60, QStringLiteral("EdtSICAD%1Stutzen").arg(n),
                   Opt(sd98 ? &TOptionen::EdtSICAD98Stutzen : &TOptionen::EdtSICADStutzen)));
    row->addWidget(c60);

    QGroupBox* zoom = Group(page, "GrpZoomen", "Zoomen/Positionieren");
    zoom->setObjectName(QStringLiteral("GrpZoomen") + n);
    QFormLayout* z = Form(zoom);
    // Each mode names its bool for SICAD/SD and for SICAD/SD 98, and the loop picks one of them by
    // sd98.
    const std::tuple<const char*, const char*, bool TOptionen::*, bool TOptionen::*> modes[] = {
        {"Koordinate", "zoom Koordinate", &TOptionen::rBtnSDZoomKoordinate, &TOptionen::rBtnSD98ZoomKoordinate},
        {"Massstab", "zoom Maßstab", &TOptionen::rBtnSDZoomMassstab, &TOptionen::rBtnSD98ZoomMassstab},
        {"Nicht", "nur zentrieren", &TOptionen::rBtnSDZoomNicht, &TOptionen::rBtnSD98ZoomNicht},
    };
    for (const auto& [key, caption, member, member98] : modes) {
        auto* radio = new QRadioButton(Translate(QString::fromUtf8(caption)), zoom);
        radio->setObjectName(QStringLiteral("rBtnSD%1Zoom").arg(n) + QString::fromLatin1(key));
        // Each radio has its own bool rather than one shared value.
        const auto option = Opt(sd98 ? member98 : member);
        m_readers.push_back([radio, option] { radio->setChecked(option()); });
        connect(radio, &QRadioButton::toggled, this, [this, option](bool on) {
            // Unlike the login radios, both directions are written. After a switch, the mode
            // turned off is false and the one turned on is true.
            if (!m_reading)
                option() = on;
        });
        z->addRow(radio);
    }
    z->addRow(Caption(zoom, QStringLiteral("Zoomfenster")),
              Spin(zoom, QStringLiteral("SEdtSD%1Zoomfenster").arg(n),
                   Opt(sd98 ? &TOptionen::SEdtSD98Zoomfenster : &TOptionen::SEdtSDZoomfenster), 1, 100000, QStringLiteral("m")));
    QSpinBox* massstab = Spin(zoom, QStringLiteral("SEdtSD%1ZoomMassstab").arg(n),
                              Opt(sd98 ? &TOptionen::SEdtSD98ZoomMassstab : &TOptionen::SEdtSDZoomMassstab), 1, 10000000);
    // The prefix shows the scale as, for example, "1:500", while the option holds only 500.
    massstab->setPrefix(QStringLiteral("1:"));
    z->addRow(Caption(zoom, QStringLiteral("Maßstab")), massstab);
    // The blink count may be 0, unlike the zoom window and scale, which start at 1.
    z->addRow(Caption(zoom, QStringLiteral("Blinken")),
              Spin(zoom, QStringLiteral("SEdtSICAD%1BlinkenAnzahl").arg(n),
                   Opt(sd98 ? &TOptionen::SEdtSICAD98BlinkenAnzahl : &TOptionen::SEdtSICADBlinkenAnzahl), 0, 1000));
    z->addRow(Caption(zoom, QStringLiteral("Dauer")),
              Spin(zoom, QStringLiteral("SEdtSICAD%1BlinkenDauer").arg(n),
                   Opt(sd98 ? &TOptionen::SEdtSICAD98BlinkenDauer : &TOptionen::SEdtSICADBlinkenDauer), 0, 100000,
                   QStringLiteral("ms")));
    row->addWidget(zoom);
    layout->addLayout(row);
    return page;
}

QWidget* TFOptionen::BuildTrias()
{
    QGroupBox* page = Group(nullptr, "TabTrias", "TRiAS");
    QFormLayout* f = Form(page);
    f->addRow(Caption(page, QStringLiteral("Titel")), Edit(page, QStringLiteral("EdtTriasTitel"), Opt(&TOptionen::TriasTitel)));
    auto* einSchacht = new QCheckBox(Translate(QStringLiteral("nur einen Schacht")), page);
    einSchacht->setObjectName(QStringLiteral("cbEinSchacht"));
    auto* eineHaltung = new QCheckBox(Translate(QStringLiteral("nur eine Haltung")), page);
    eineHaltung->setObjectName(QStringLiteral("cbEineHaltung"));
    BitBtnZeichneSchaechte = new QPushButton(Translate(QStringLiteral("Zeichne Schächte")), page);
    BitBtnZeichneSchaechte->setObjectName(QStringLiteral("BitBtnZeichneSchaechte"));
    BitBtnZeichneHaltungen = new QPushButton(Translate(QStringLiteral("ZeichneHaltungen")), page);
    BitBtnZeichneHaltungen->setObjectName(QStringLiteral("BitBtnZeichneHaltungen"));
    // Both buttons start disabled; enabling them is left to SetTriasTests.
    BitBtnZeichneSchaechte->setEnabled(false);
    BitBtnZeichneHaltungen->setEnabled(false);
    connect(BitBtnZeichneSchaechte, &QPushButton::clicked, this, [this, einSchacht] {
        if (m_triasManholes)
            m_triasManholes(!einSchacht->isChecked());
    });
    connect(BitBtnZeichneHaltungen, &QPushButton::clicked, this, [this, eineHaltung] {
        // The sections button works the same way with "nur eine Haltung"; an empty callback makes
        // the click do nothing.
        if (m_triasSections)
            m_triasSections(!eineHaltung->isChecked());
    });
    f->addRow(BitBtnZeichneSchaechte, einSchacht);
    f->addRow(BitBtnZeichneHaltungen, eineHaltung);
    return page;
}

QWidget* TFOptionen::BuildGewaehrleistungen()
{
    QWidget* page = Page("TabGewaehrleistungen");
    auto* layout = new QVBoxLayout(page);
    QGroupBox* frist = Group(page, "GrpVorAblauffrist", "Vor Ablauffrist informieren (Tage)");
    auto* row = new QHBoxLayout(frist);
    QGroupBox* haltung = Group(frist, "GrpHaltung", "Haltung");
    QFormLayout* h = Form(haltung);
    const std::tuple<const char*, const char*, int TOptionen::*> haltungFristen[] = {
        {"SEdtVorFristHaltungErstellung", "Erstellung", &TOptionen::SEdtVorFristHaltungErstellung},
        {"SEdtVorFristHaltungSpulen", "Spülen", &TOptionen::SEdtVorFristHaltungSpulen},
        {"SEdtVorFristHaltungWartung", "Wartung", &TOptionen::SEdtVorFristHaltungWartung},
        {"SEdtVorFristHaltungTVInspektion", "TV-Inspektion", &TOptionen::SEdtVorFristHaltungTVInspektion},
    };
    // Every deadline takes 0 to 3650 days, about ten years. The German captions are passed
    // untranslated, because Caption translates them and derives the label names from them.
    for (const auto& [name, caption, member] : haltungFristen)
        h->addRow(Caption(haltung, QString::fromUtf8(caption)), Spin(haltung, QString::fromLatin1(name), Opt(member), 0, 3650));
    row->addWidget(haltung);
    QGroupBox* sanierung = Group(frist, "GrpSanierung", "Sanierung");
    QFormLayout* s = Form(sanierung);
    // The single repair deadline uses the same range as the four section deadlines.
    s->addRow(Caption(sanierung, QStringLiteral("Schadenssanierung")),
              Spin(sanierung, QStringLiteral("SEdtVorFristSanierungSchaden"), Opt(&TOptionen::SEdtVorFristSanierungSchaden), 0, 3650));
    row->addWidget(sanierung);
    layout->addWidget(frist);
    layout->addStretch();
    return page;
}
