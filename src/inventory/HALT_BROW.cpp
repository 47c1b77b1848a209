/*
 * Browses sections (Haltung) on top of the TF browse base. The constructor swaps the status panel
 * for a THaltungDetails panel and adds a graphics button, and BuildMenu extends the context menu.
 * InitWindow hooks the window into TDMBestand's change and filter-title callbacks and adds the
 * sort entries; the destructor unhooks them. The window registers itself in s_window, so the free
 * functions HaltungAufrufen and HaltungDoEdit can locate a section from elsewhere and act through
 * it. s_editOffen marks the modal edit dialog as open and blocks these outside calls while it is.
 */
#include "inventory/HALT_BROW.h"

#include "base/AppError.h"
#include "base/IniFile.h"
#include "base/Messages.h"
#include "records/GrafikAufrufe.h"
#include "records/ModulVerwaltung.h"
#include "base/Optionen.h"
#include "base/SettingsFiles.h"
#include "db/SqlFunctions.h"
#include "db/CadObjekt.h"
#include "inventory/Berechnungen_Dlg.h"
#include "inventory/CadPunktKnopf.h"
#include "inventory/DMDBBestand.h"
#include "inventory/GewahrleistungPrufen_Dlg.h"
#include "inventory/Halt_Edt.h"
#include "inventory/Halt_Suchen.h"
#include "inventory/HaltungDetails.h"
#include "inventory/HaltungLoeschen.h"
#include "inventory/MegaCadMarkieren.h"
#include "inventory/NetzAufrufe.h"
#include "inventory/SchachtEinfuegen.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A QPointer becomes null when the window is destroyed, so FHalt_Brow returns nullptr instead of a
// dangling pointer.
QPointer<TFHalt_Brow> s_window;
// True only while OpenEdit's modal edit dialog runs; HaltungAufrufen refuses to work while it is
// set.
bool s_editOffen = false;

// The ini section and key, in the window ini, that store whether the inflow and outflow panels are
// stacked.
const QString Ansicht = QStringLiteral("HALTUNG_ANSICHT");
const QString Untereinander = QStringLiteral("ZUABL_UNTEREINANDER");

// The panel's height when the window has never stored one: room for the
// three panels side by side.
constexpr int DesignedDetailHeight = 190;

bool Sicad() { return Options().GrafikAnkopplung == GrafikSicadSD || Options().GrafikAnkopplung == GrafikSicadSD98; }

// MegaCAD display counts only when the query callback is also registered.
bool MegaCadAnzeige() { return Options().GrafikAnkopplung == GrafikMegaCAD && bool(GrafikAufrufe().zeigeAbfrage); }

// The lookup lists of the sections, each opened like its item of the main menu.
const std::pair<const char*, const char*> Auswahllisten[] = {
    {"Abwasserart", "MnuListe95"},
    {"Adressen", "MnuAdressen"},
    {"Baustatus", "MnuListe88"},
    {"Bodenart", "MnuListe90"},
    {"Entwässerungssystem", "MnuListe89"},
    {"Gemeinde", "MnuListe3"},
    {"GK-Herkunft", "MnuListe19"},
    {"Kanalart", "MnuListe7"},
    {"Lage im Verkehrsraum", "MnuListe14"},
    {"Lage zum Grundwasserspiegel", "MnuListe15"},
    {"Material", "MnuListe6"},
    {"Ortslage", "MnuListe4"},
    {"Profilart", "MnuListe8"},
    {"Straße", "MnuListe5"},
    {"Überschwemmungsgebiet", "MnuListe17"},
    {"Verbauart", "MnuListe91"},
    {"Wasserschutzzone", "MnuListe16"},
};

// True when the window kind of the module number is registered.
bool WindowKindAvailable(int moduleNumber)
{
    // A definition holding only this window kind is enough to ask the module registry whether the
    // kind is available.
    TModulDef probe;
    probe.windows = {moduleNumber};
    return Modules().Available(probe);
}

QString Feld(const TQuery& q, const char* name)
{
    // Returns an empty, trimmed string when the query is inactive or empty, so captions still
    // build with no record.
    return q.Active() && !q.IsEmpty() ? q.FieldByName(QString::fromLatin1(name)).AsString().trimmed() : QString();
}

int IdFeld(const TQuery& q, const char* name)
{
    // Returns 0 in the same cases, and callers treat 0 as "no linked record".
    return q.Active() && !q.IsEmpty() ? int(q.FieldByName(QString::fromLatin1(name)).AsInteger()) : 0;
}

} // namespace

TFHalt_Brow* FHalt_Brow() { return s_window.data(); }

bool TFHalt_Brow::EditOffen() { return s_editOffen; }

TFHalt_Brow::TFHalt_Brow(QWidget* parent) : TF(parent)
{
    setObjectName(QStringLiteral("FHalt_Brow"));
    s_window = this;

    MnuStatusleiste->setText(QStringLiteral("Zu/Abläufe"));
    // A widget can hold only one layout, so the inherited layout must be deleted before the
    // details panel gets its own.
    delete PanStatusleiste->layout();
    auto* panel = new QVBoxLayout(PanStatusleiste);
    panel->setContentsMargins(0, 0, 0, 0);
    Details = new THaltungDetails(PanStatusleiste);
    panel->addWidget(Details);

    SBtnGrafik = TileButton(PanTastenleiste, "SBtnGrafik", QStringLiteral("Grafik"), QStringLiteral("G"),
                            QColor(0x34, 0x49, 0x5e), QStringLiteral("aktuelle Haltung in der Grafik zeigen"), 20);
    // Assumes the toolbar uses a horizontal layout. The button goes right after the search button,
    // or first if that button is missing (indexOf gives -1).
    auto* bar = static_cast<QHBoxLayout*>(PanTastenleiste->layout());
    bar->insertWidget(bar->indexOf(BitBtnSuchen) + 1, SBtnGrafik);
    connect(SBtnGrafik, &QToolButton::clicked, this, [this] { MnuGrafikZeigenClick(); });

    BuildMenu();
    // Must follow BuildMenu, because MenuStates finds the actions by their object names.
    MenuStates();
}

TFHalt_Brow::~TFHalt_Brow()
{
    // The callbacks set in InitWindow capture this, so they are cleared here to keep TDMBestand
    // from calling into a destroyed window.
    TDMBestand& bestand = DMBestand();
    bestand.HaltungGeaendert = nullptr;
    bestand.HaltungFilterTitel = nullptr;
}

void TFHalt_Brow::BuildMenu()
{
    // Adds a named action; an empty handler leaves the action disabled.
    const auto item = [this](QMenu* menu, const char* name, const QString& caption, std::function<void()> handler) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        if (handler)
            connect(a, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
        else
            a->setEnabled(false);
        return a;
    };

    QMenu* ansicht = PopupMenu->findChild<QMenu*>(QStringLiteral("MnuAnsicht"));
    MnuZuAblUntereinander = item(ansicht, "MnuZuAblUntereinander", QStringLiteral("Zu/Abläufe untereinander"),
                                 [this] { SetZuAblUntereinander(MnuZuAblUntereinander->isChecked()); });
    MnuZuAblUntereinander->setCheckable(true);
    // Right below "Zu/Abläufe".
    ansicht->removeAction(MnuZuAblUntereinander);
    ansicht->insertAction(ansicht->actions().value(ansicht->actions().indexOf(MnuStatusleiste) + 1),
                          MnuZuAblUntereinander);

    PopupMenu->addSeparator();
    const auto netz = [](bool gegen) {
        // The callback is checked when the action is triggered, not when the menu is built.
        return [gegen] {
            if (NetzAufrufe().netzverfolgung)
                NetzAufrufe().netzverfolgung(gegen);
        };
    };
    item(PopupMenu, "MnuNetzverfolgung", QStringLiteral("Netzverfolgung"), netz(false));
    item(PopupMenu, "MnuNetzrueckverfolgung", QStringLiteral("Netzrückverfolgung"), netz(true));
    item(PopupMenu, "MnuHaltungsskizze", QStringLiteral("Haltungsskizze"), [] {
        // Its checked state is refreshed in MenuStates from haltungsskizzeOffen.
        if (NetzAufrufe().haltungsskizze)
            NetzAufrufe().haltungsskizze();
    })->setCheckable(true);
    item(PopupMenu, "MnuAnschlussleitungen", QStringLiteral("Anschlußleitungen"), [] { Modules().OpenWindow(96); });
    PopupMenu->addSeparator();
    item(PopupMenu, "MnuBerechnen", QStringLiteral("Haltungslänge / Gefälle berechnen ..."),
         [this] { ShowBerechnungen(1, this); });
    item(PopupMenu, "MnuGewahrleistung", QStringLiteral("Gewährleistung prüfen ..."),
         [this] { MnuGewahrleistungClick(); });
    item(PopupMenu, "MnuSchachtEinfuegen", QStringLiteral("Schacht einfügen ..."),
         [this] { MnuSchachtEinfuegenClick(); });

    QMenu* listen = PopupMenu->addMenu(QStringLiteral("Auswahllisten"));
    listen->setObjectName(QStringLiteral("MnuAuswahllisten"));
    for (const auto& [caption, key] : Auswahllisten) {
        QAction* a = item(listen, key, QString::fromUtf8(caption),
                          [key = QString::fromLatin1(key)] { Modules().Open(key); });
        // The name is rewritten to "MnuHaltung" plus the key, which is the exact name MenuStates
        // looks up to enable each list.
        a->setObjectName(QStringLiteral("MnuHaltung") + QString::fromLatin1(key));
    }

    QMenu* report = PopupMenu->addMenu(QStringLiteral("Report"));
    report->setObjectName(QStringLiteral("MnuReport"));
    // Having no handler, this entry stays disabled; MenuStates never enables it.
    item(report, "MnuReportHaltungslaengen", QStringLiteral("Haltungslängen nach Kanalart"), {});

    QMenu* grafik = PopupMenu->addMenu(QStringLiteral("Grafik"));
    grafik->setObjectName(QStringLiteral("MnuGrafik"));
    item(grafik, "MnuGrafikZeigen", QStringLiteral("Aktuelle in Grafik zeigen"), [this] { MnuGrafikZeigenClick(); });
    item(grafik, "MnuGrafikAlleMarkieren", QStringLiteral("Alle in Grafik markieren"),
         [this] { MnuGrafikAlleMarkierenClick(); });
    item(grafik, "MnuGrafikMarkieren", QStringLiteral("Aktuelle in Grafik markieren"),
         [this] { MnuGrafikMarkierenClick(); });
}

void TFHalt_Brow::InitWindow(int moduleNumber)
{
    TDMBestand& bestand = DMBestand();
    // These lambdas capture this and are cleared in the destructor.
    bestand.HaltungGeaendert = [this] { HaltungGeaendert(); };
    bestand.HaltungFilterTitel = [this] { return Filters().title(); };
    InitBrowse(moduleNumber, &bestand.QryHaltung);
    // When no height is stored, the value read is 0; that or any height below the minimum gives
    // the panel the designed height of 190.
    if (ReadInteger(WindowName(), QStringLiteral("STATUSLEISTEHOHE"), IniFiles().Fenster, 0) <
        TVerschiebeLeiste::MinimaleHoehe)
        PanStatusleiste->setFixedHeight(DesignedDetailHeight);
    // Sort entries are added only when none exist yet, and the first one (by designation,
    // ascending) is selected.
    if (SortCount() == 0) {
        const std::pair<const char*, const char*> sorts[] = {
            {"Haltung ", "H.BEZEICH ASCENDING"},
            {"Haltung invers", "H.BEZEICH DESCENDING"},
            {"Schacht oben  ", "SchachtOben.Bezeich ASCENDING"},
            {"Schacht oben invers", "SchachtOben.Bezeich DESCENDING"},
            {"Schacht unten", "SchachtUnten.Bezeich ASCENDING"},
            {"Schacht unten invers", "SchachtUnten.Bezeich DESCENDING"},
            {"Straße", "STR.NAME ASCENDING"},
            {"Straße invers", "STR.NAME DESCENDING"},
            {"Haltungslänge", "H.LangeHaltung ASCENDING"},
            {"Haltungslänge invers", "H.LangeHaltung DESCENDING"},
            {"Länge zwischen Schacht", "H.LangeSchacht ASCENDING"},
            {"Länge zwischen Schacht invers", "H.LangeSchacht DESCENDING"},
            {"Länge zwischen Deckel", "H.LangeDeckel ASCENDING"},
            {"Länge zwischen Deckel invers", "H.LangeDeckel DESCENDING"},
            {"Gefälle", "H.Gefaelle ASCENDING"},
            {"Gefälle invers", "H.Gefaelle DESCENDING"},
            {"Baujahr", "H.DBaujahr ASCENDING"},
            {"Baujahr invers", "H.DBaujahr DESCENDING"},
        };
        for (const auto& [title, order] : sorts)
            AddSortEntry(Translate(QString::fromUtf8(title)), QString::fromUtf8(order));
        SelectSort(0);
    }
    SetZuAblUntereinander(ReadBool(Ansicht, Untereinander, IniFiles().Fenster, false));
    EnableQuickSearch(true);
    // Applies the selected sort, then HaltungGeaendert sets the title and details for the record
    // it leads to.
    cmbSortChange();
    HaltungGeaendert();
}

void TFHalt_Brow::FormClose()
{
    TF::FormClose();
    WriteBool(Ansicht, Untereinander, IniFiles().Fenster, MnuZuAblUntereinander->isChecked());
}

void TFHalt_Brow::SetZuAblUntereinander(bool untereinander)
{
    MnuZuAblUntereinander->setChecked(untereinander);
    Details->SetUntereinander(untereinander);
}

QString TFHalt_Brow::SectionCaption() const
{
    // Builds, for example, "Haltung: H1 von: S1 nach: S2"; with no record the names are empty and
    // only the labels remain.
    static const QString haltung = Translate(QStringLiteral("Haltung:"));
    static const QString von = Translate(QStringLiteral("von:"));
    static const QString nach = Translate(QStringLiteral("nach:"));
    const TQuery& q = DMBestand().QryHaltung;
    return haltung + QLatin1Char(' ') + Feld(q, "BEZEICH") + QLatin1Char(' ') + von + QLatin1Char(' ') +
           Feld(q, "SCHACHTOBEN") + QLatin1Char(' ') + nach + QLatin1Char(' ') + Feld(q, "SCHACHTUNTEN");
}

void TFHalt_Brow::HaltungGeaendert()
{
    setWindowTitle(SectionCaption());
    Details->Aktualisieren();
}

void TFHalt_Brow::PopupMenuPopup()
{
    TF::PopupMenuPopup();
    const TQuery& q = DMBestand().QryHaltung;
    // The three go-to actions are rebuilt on every popup so their captions name the current
    // manholes. Deleting the old ones first keeps exactly one set in the menu.
    for (QAction* a : {m_geheOben, m_geheUnten, m_geheTV}) {
        if (a) {
            MnuGehezu->removeAction(a);
            delete a;
        }
    }
    // New actions go before the first remaining one, at the top; in an empty menu the target is
    // nullptr and they are appended.
    QAction* first = MnuGehezu->actions().value(0);
    const auto gehe = [this, first](const char* name, const QString& caption, bool enabled,
                                    std::function<void()> handler) {
        auto* a = new QAction(caption, MnuGehezu);
        a->setObjectName(QString::fromLatin1(name));
        a->setEnabled(enabled);
        connect(a, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
        MnuGehezu->insertAction(first, a);
        return a;
    };
    // Each go-to action is enabled only when its link ID is non-zero, so an empty query disables
    // all three.
    m_geheOben = gehe("MnuGeheSchachtOben", Translate(QStringLiteral("Schacht oben:")) + QLatin1Char(' ') +
                                                Feld(q, "SCHACHTOBEN"),
                      IdFeld(q, "IDSCHO") != 0, [this] { MnuGeheSchachtClick(true); });
    m_geheUnten = gehe("MnuGeheSchachtUnten", Translate(QStringLiteral("Schacht unten:")) + QLatin1Char(' ') +
                                                  Feld(q, "SCHACHTUNTEN"),
                       IdFeld(q, "IDSCHU") != 0, [this] { MnuGeheSchachtClick(false); });
    m_geheTV = gehe("MnuGeheTVBefahrung", Translate(QStringLiteral("TV Befahrung")), IdFeld(q, "IDBEFAHRUNG") != 0,
                    [this] { MnuGeheTVBefahrungClick(); });
    MnuGehezu->setEnabled(true);
    MenuStates();
}

void TFHalt_Brow::MenuStates()
{
    const auto enable = [this](const char* name, bool enabled) {
        if (QAction* a = PopupMenu->findChild<QAction*>(QString::fromLatin1(name)))
            a->setEnabled(enabled);
    };
    // Actions tied to the current section need an ID above 0.
    const bool haltung = DMBestand().HaltungId() > 0;
    enable("MnuAnschlussleitungen", WindowKindAvailable(96));
    enable("MnuNetzverfolgung", bool(NetzAufrufe().netzverfolgung));
    enable("MnuNetzrueckverfolgung", bool(NetzAufrufe().netzverfolgung));
    enable("MnuHaltungsskizze", bool(NetzAufrufe().haltungsskizze));
    if (QAction* skizze = PopupMenu->findChild<QAction*>(QStringLiteral("MnuHaltungsskizze")))
        skizze->setChecked(NetzAufrufe().haltungsskizzeOffen && NetzAufrufe().haltungsskizzeOffen());
    enable("MnuSchachtEinfuegen", haltung && bool(NeuerSchacht));
    for (const auto& [caption, key] : Auswahllisten)
        enable(QByteArray("MnuHaltung").append(key).constData(), Modules().Available(QString::fromLatin1(key)));
    const int grafik = Options().GrafikAnkopplung;
    enable("MnuGrafikZeigen", MegaCadAnzeige() || Sicad());
    enable("MnuGrafikAlleMarkieren", MegaCadAnzeige() || Sicad());
    // Marking needs MegaCAD and a current section, but not the query callback.
    enable("MnuGrafikMarkieren", grafik == GrafikMegaCAD && haltung);
    SBtnGrafik->setEnabled(MegaCadAnzeige() || Sicad());
    MnuStatistik->setEnabled(bool(ExternalDialogs().statistics));
}

void TFHalt_Brow::MnuGeheSchachtClick(bool oben)
{
    const int schacht = IdFeld(DMBestand().QryHaltung, oben ? "IDSCHO" : "IDSCHU");
    // A missing link or a manhole that cannot be located does nothing. Otherwise window kind 2
    // opens on the located manhole.
    if (schacht == 0 || !DMBestand().LocateSchacht(schacht))
        return;
    Modules().OpenWindow(2);
}

void TFHalt_Brow::MnuGeheTVBefahrungClick()
{
    ShowInfo(Translate(QStringLiteral("Bitte öffnen Sie dazu erst das TV-Modul")));
}

void TFHalt_Brow::Neu1Click() { OpenEdit(QStringLiteral("NEU")); }

void TFHalt_Brow::Bearbeiten1Click() { OpenEdit(QStringLiteral("EDT")); }

void TFHalt_Brow::Ansehen1Click() { OpenEdit(QStringLiteral("VIEW")); }

void TFHalt_Brow::OpenEdit(const QString& mode)
{
    // The guard clears the flag on every exit, including an exception from EditModal.
    struct Offen {
        Offen() { s_editOffen = true; }
        ~Offen() { s_editOffen = false; }
    } offen;
    TFHalt_Edt edt(this);
    edt.EditModal(ModuleNumber(), mode, this, QString::number(DMBestand().HaltungId()));
}

void TFHalt_Brow::Suchen1Click()
{
    // The search window is created once with this window as parent and reused on later calls.
    if (!Suchen)
        Suchen = new TFHalt_Suchen(*Query(), this);
    Suchen->show();
    Suchen->raise();
    Suchen->activateWindow();
}

void TFHalt_Brow::Loeschen1Click()
{
    try {
        AktuelleHaltungLoeschen();
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
    }
    // Runs even after a failed delete, so the grid matches the query either way.
    SyncGrid();
}

void TFHalt_Brow::MnuGewahrleistungClick()
{
    TFGewahrleistungPrufen_Dlg dlg(this);
    dlg.exec();
}

void TFHalt_Brow::MnuSchachtEinfuegenClick()
{
    const int id = DMBestand().HaltungId();
    // Returns silently without a current section, without a NeuerSchacht, or when no section
    // length is available.
    if (id <= 0 || !NeuerSchacht)
        return;
    const std::optional<double> laenge = HaltungslaengeZumEinfuegen(id);
    if (!laenge)
        return;
    double entfernung = 0.0;
    // Asks again after each invalid distance. Each pass builds a fresh dialog, so the rejected
    // text is not kept; cancelling aborts the insertion.
    for (;;) {
        QInputDialog input(this);
        input.setObjectName(QStringLiteral("InputEntfernung"));
        input.setWindowTitle(Translate(QStringLiteral("Einfügen bei Entfernung")));
        input.setLabelText(Translate(QStringLiteral("Entfernung oberer Schacht:")));
        input.setOkButtonText(Translate(QStringLiteral("OK")));
        input.setCancelButtonText(Translate(QStringLiteral("Abbrechen")));
        if (input.exec() != QDialog::Accepted)
            return;
        const QString fehler = PruefeEinfuegeEntfernung(input.textValue(), *laenge, entfernung);
        if (fehler.isEmpty())
            break;
        ShowInfo(fehler);
    }
    try {
        // Manholes and sections are refreshed only when the insertion reports success.
        if (SchachtEinfuegen(id, entfernung, NeuerSchacht)) {
            DMBestand().RefreshSchacht(true);
            DMBestand().RefreshHaltung(true);
        }
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
    }
}

void TFHalt_Brow::MnuGrafikZeigenClick()
{
    const TGrafikAufrufe& g = GrafikAufrufe();
    try {
        if (MegaCadAnzeige()) {
            // The query is passed with 1 here and with 2 for marking all.
            g.zeigeAbfrage(1, DMBestand().QryHaltung);
        } else if (Sicad()) {
            // The GIS must report itself active and offer a show callback; the key combines "08"
            // with the section ID.
            if (g.gisAktiv && g.gisAktiv() && g.gisZeigen) {
                GisMenueAktivieren();
                g.gisZeigen(CadObjektSchluessel(QStringLiteral("08"), DMBestand().HaltungId()));
            } else {
                ShowInfo(Translate(QStringLiteral("Diese Funktion ist erst nutzbar, wenn eine Kopplung mit SICAD/SD "
                                                  "hergestellt wurde. Wählen Sie dazu im Menü [Module|GIS]")));
            }
        }
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
    }
}

void TFHalt_Brow::MnuGrafikAlleMarkierenClick()
{
    try {
        if (MegaCadAnzeige())
            GrafikAufrufe().zeigeAbfrage(2, DMBestand().QryHaltung);
        else if (Sicad())
            ShowInfo(Translate(QStringLiteral("Diese Funktion ist in der aktuellen Version für SICAD/SD nicht "
                                              "verfügbar. Nutzen Sie die Funktion Aktuelle in Grafik zeigen.")));
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
    }
}

void TFHalt_Brow::MnuGrafikMarkierenClick()
{
    if (Options().GrafikAnkopplung != GrafikMegaCAD)
        return;
    const TDMBestand& b = DMBestand();
    const auto wert = [](const TQuery& q, const char* name) {
        return q.Active() && !q.IsEmpty() ? q.FieldByName(QString::fromLatin1(name)).AsFloat() : 0.0;
    };
    // The coordinates of the outflow record come first, then those of the inflow; each value is
    // 0.0 when its query is inactive or empty.
    const TMegaCadStrecke strecke{wert(b.QryAblauf, "GKR"), wert(b.QryAblauf, "GKH"), wert(b.QryZulauf, "GKR"),
                                  wert(b.QryZulauf, "GKH")};
    try {
        MegaCadHaltungMarkieren(Options().INIPfad, Options().zoomfaktor, strecke);
        GisMenueAktivieren();
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Fehler: ") + e.message());
    }
}

bool HaltungAufrufen(const QString& bezeich, int id, int aktion, bool melden)
{
    // Locating a section would move the record under the open edit dialog, so the call is refused.
    if (TFHalt_Brow::EditOffen()) {
        ShowInfo(Translate(QStringLiteral("Das Haltungsansichtfenster muß erst geschlossen werden.")) + CrLf +
                 Translate(QStringLiteral("Bitte wählen Sie die Haltung erneut an.")));
        return false;
    }
    int haltung = id;
    // Without a positive ID the section is looked up by its designation; when no row is found, -1
    // marks it as not found.
    if (haltung <= 0 && !GetInt(QStringLiteral("DB"), QStringLiteral("SELECT ID FROM HALTUNG WHERE BEZEICH = ") +
                                                          SqlString(bezeich),
                                QStringLiteral("ID"), haltung))
        haltung = -1;
    TFHalt_Brow* window = FHalt_Brow();
    // Fails with a message when melden is set, otherwise with three beeps. This also happens when
    // no browse window exists.
    if (haltung < 0 || !window) {
        if (melden) {
            ShowInfo(Translate(QStringLiteral("Haltung nicht gefunden:")) + QLatin1Char(' ') + bezeich);
        } else {
            for (int i = 0; i < 3; ++i)
                QApplication::beep();
        }
        return false;
    }
    // A section that cannot be located fails without any message.
    if (!DMBestand().LocateHaltung(haltung))
        return false;
    window->SyncGrid();
    // Aktion 0 brings the main window forward and opens window kind 1, 1 to 3 start new, edit or
    // view, and any other value only locates; all of these return true.
    switch (aktion) {
    case 0:
        if (QWidget* main = window->window()) {
            main->raise();
            main->activateWindow();
        }
        Modules().OpenWindow(1);
        break;
    case 1: window->BitBtnNeuClick(); break;
    case 2: window->BitBtnBearbeitenClick(); break;
    case 3: window->BitBtnAnsehenClick(); break;
    default: break;
    }
    return true;
}

void HaltungDoEdit(int id, int aktion)
{
    // Only viewing (3) is accepted here; any other value reports its number and stops.
    if (aktion != 3) {
        ShowInfo(Translate(QStringLiteral("Fehler in Funktion DoEdit(Haltung). Falscher Typ: ")) +
                 QString::number(aktion));
        return;
    }
    HaltungAufrufen(QString(), id, 3, true);
}
