// The pages of the section edit window.

#include "inventory/Halt_Edt.h"

#include "base/Formatting.h"
#include "base/Messages.h"
#include "base/SettingsFiles.h"
#include "inventory/CadPunktKnopf.h"
#include "db/SqlFunctions.h"
#include "db/TQuery.h"
#include "inventory/DMDBBestand.h"
#include "inventory/HaltungBearbeiten.h"
#include "records/MoglicheWerte_Dlg.h"
#include "records/QueryModel.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <functional>

namespace {

QString T(const char* text) { return Translate(QString::fromUtf8(text)); }

// The unit text is shown as it is and is not translated.
QLabel* Einheit(const char* text) { return new QLabel(QString::fromUtf8(text)); }

// The object name is set so the group can be found by name.
QGroupBox* Gruppe(const char* title, const char* name)
{
    auto* box = new QGroupBox(T(title));
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// Labels are aligned to the right and fields take the width that is left, so the groups of a page
// line up.
QFormLayout* Formular(QGroupBox* box)
{
    auto* form = new QFormLayout(box);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return form;
}

// A field and what stands behind it, in one row of a form: the widget at
// stretchIndex takes the room left, or with -1 the row ends in free space.
QWidget* Zeile(std::initializer_list<QWidget*> widgets, int stretchIndex = 0)
{
    auto* row = new QWidget;
    // Example: Zeile({a, b}, 1) gives b all the free width; Zeile({edit, unit}, -1) keeps both at
    // their natural size and adds a trailing stretch.
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    int i = 0;
    for (QWidget* w : widgets)
        layout->addWidget(w, i++ == stretchIndex ? 1 : 0);
    if (stretchIndex < 0)
        layout->addStretch(1);
    return row;
}

// Number fields are as wide as their values need.
template <class W>
W* Breite(W* widget, int width)
{
    // The widget is returned with its own type, so the call can sit directly inside a Zeile list.
    widget->setFixedWidth(width);
    return widget;
}

QWidget* Seite(QTabWidget* pc, const char* title, const char* name)
{
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    pc->addTab(page, T(title));
    return page;
}

// A calendar below the button; the date clicked is handed on.
void Kalender(QToolButton* anchor, const QDate& start, const std::function<void(const QDate&)>& chosen)
{
    // The menu belongs to the button and is deleted when it closes, so each click builds a new
    // calendar.
    auto* menu = new QMenu(anchor);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    auto* calendar = new QCalendarWidget(menu);
    calendar->setGridVisible(true);
    // An unreadable date in the field opens the calendar on today.
    calendar->setSelectedDate(start.isValid() ? start : QDate::currentDate());
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(calendar);
    menu->addAction(action);
    QObject::connect(calendar, &QCalendarWidget::clicked, menu, [menu, chosen](const QDate& date) {
        // The menu closes before the chosen date is handed on, so the callback runs with the popup
        // already gone.
        menu->close();
        chosen(date);
    });
    // The popup opens at the button's lower left corner.
    menu->popup(anchor->mapToGlobal(QPoint(0, anchor->height())));
}

QToolButton* KalenderKnopf(const QString& name)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setText(QStringLiteral("…"));
    button->setToolTip(T("Datum aus dem Kalender wählen"));
    return button;
}

} // namespace

QWidget* TFHalt_Edt::ListenPaar(const QString& column, const QString& table)
{
    TDatensatz& r = Record();
    // The short box and the long box edit the same column through different list SQL. Both are
    // added to Felder, so loading and storing handle them like any other field.
    auto* kurz = Felder.Add(new TDBLookupComboBox(r, column, TDBLookupComboBox::ListSql(table)));
    auto* lang = Felder.Add(new TDBLookupComboBox(r, column, TDBLookupComboBox::ListSqlLang(table)));
    lang->setObjectName(QStringLiteral("cmb") + column + QStringLiteral("LANG"));
    lang->setMinimumContentsLength(22);
    // Koppeln keeps the two boxes on the same list row, whichever of them the user changes.
    TDBLookupComboBox::Koppeln(kurz, lang);
    return Zeile({kurz, lang}, 1);
}

QWidget* TFHalt_Edt::DatumFeld(const QString& column, QToolButton** picker, const QString& caption)
{
    // The caption is set for messages about this field where no form row names it, for example in
    // the Betrieb grid.
    auto* edit = Felder.Add(new TDBEdit(Record(), column));
    edit->SetCaption(caption);
    edit->setPlaceholderText(T("TT.MM.JJJJ"));
    edit->setFixedWidth(100);
    auto* button = KalenderKnopf(QStringLiteral("SBtn") + column);
    // Each calendar button is listed in m_auswahl, so Geladen enables it only when the record can
    // be edited.
    m_auswahl.push_back(button);
    if (picker)
        *picker = button;
    else
        connect(button, &QToolButton::clicked, this, [button, edit] {
            Kalender(button, TextToDateTime(edit->text()).date(),
                     [edit](const QDate& date) { edit->setText(DateToText(date)); });
        });
    return Zeile({edit, button}, -1);
}

void TFHalt_Edt::BuildHaltungPage()
{
    // The tab widget fills the form's client area; the other Build pages add their tabs to the PC
    // created here.
    auto* outer = new QVBoxLayout(ClientArea);
    outer->setContentsMargins(0, 0, 0, 0);
    PC = new QTabWidget(ClientArea);
    PC->setObjectName(QStringLiteral("PC"));
    outer->addWidget(PC);
    TSHaltung = Seite(PC, "Haltung", "TSHaltung");

    auto* link = Gruppe("Verknüpfung", "GBVerknuepfung");
    auto* linkForm = Formular(link);
    TDBEdit* bezeich = FeldEdit("BEZEICH");
    // The designation field is set up for sections by BezeichnungsFeld.
    BezeichnungsFeld(bezeich, BestandArt::Haltung);
    linkForm->addRow(T("Haltung"), bezeich);
    // The manhole boxes are plain combo boxes, not bound fields: FillSchaechte fills them, and
    // Speichern writes their IDs into IDSCHO and IDSCHU.
    cmbSchachtOben = new QComboBox;
    cmbSchachtOben->setObjectName(QStringLiteral("cmbSchachtOben"));
    cmbSchachtUnten = new QComboBox;
    cmbSchachtUnten->setObjectName(QStringLiteral("cmbSchachtUnten"));
    linkForm->addRow(T("Schacht oben"), cmbSchachtOben);
    linkForm->addRow(T("Schacht unten"), cmbSchachtUnten);
    linkForm->addRow(T("historisch"), FeldEdit("BEZEICH2"));
    linkForm->addRow(T("historisch 2"), FeldEdit("BEZEICH3"));
    linkForm->addRow(T("historisch 3"), FeldEdit("BEZEICH4"));
    BitBtnVerknuepfung = new QPushButton(T("Verknüpfung wird editierbar"));
    BitBtnVerknuepfung->setObjectName(QStringLiteral("BitBtnVerknuepfung"));
    linkForm->addRow(QString(), BitBtnVerknuepfung);
    // The upper manhole belongs to the outlet end and the lower manhole to the inlet end, matching
    // IDSCHO and IDSCHU in Speichern.
    m_ablauf.schacht = cmbSchachtOben;
    m_zulauf.schacht = cmbSchachtUnten;

    auto* bauart = Gruppe("Bauart", "GBBauart");
    auto* bauForm = Formular(bauart);
    bauForm->addRow(T("Kanalart"), ListenPaar(QStringLiteral("IDKANALART"), QStringLiteral("KANALART")));
    bauForm->addRow(T("Profilart"), ListenPaar(QStringLiteral("IDPROFIL"), QStringLiteral("PROFIL")));
    TDBEdit* breite = FeldEdit("PROFILBREITE");
    // These captions name the two dimension fields in messages, since they share the single form
    // row "Dimension".
    breite->SetCaption(T("Profilbreite"));
    TDBEdit* hoehe = FeldEdit("PROFILHOEHE");
    hoehe->SetCaption(T("Profilhöhe"));
    bauForm->addRow(T("Dimension"), Zeile({Breite(breite, 80), new QLabel(QStringLiteral("/")), Breite(hoehe, 80),
                                           Einheit("mm")},
                                          -1));
    bauForm->addRow(T("Material"), ListenPaar(QStringLiteral("IDMATERIAL"), QStringLiteral("MATERIAL")));

    auto* lage = Gruppe("Lage", "GBLage");
    auto* lageForm = Formular(lage);
    lageForm->addRow(T("Gemeinde"), FeldListe("IDGEMEINDE", "GEMEINDE"));
    lageForm->addRow(T("Ortslage"), FeldListe("IDORT", "ORTSLAGE"));
    lageForm->addRow(T("Straße"), FeldListe("IDSTRASSE", "STRASSE"));

    auto* geometrie = Gruppe("Geometrie", "GBGeometrie");
    auto* geoForm = Formular(geometrie);
    // The numbers are the decimals given to FeldEdit: two for the lengths in metres and three for
    // the slope in per mille.
    geoForm->addRow(T("Länge zwischen Deckeln"), Zeile({Breite(FeldEdit("LANGEDECKEL", 2), 110), Einheit("m")}, -1));
    geoForm->addRow(T("Länge zwischen Schächten"), Zeile({Breite(FeldEdit("LANGESCHACHT", 2), 110), Einheit("m")}, -1));
    geoForm->addRow(T("Haltungslänge"), Zeile({Breite(FeldEdit("LANGEHALTUNG", 2), 110), Einheit("m")}, -1));
    geoForm->addRow(T("Gefälle"), Zeile({Breite(FeldEdit("GEFAELLE", 3), 110), Einheit("‰")}, -1));

    auto* grid = new QGridLayout(TSHaltung);
    grid->addWidget(link, 0, 0);
    grid->addWidget(bauart, 0, 1);
    grid->addWidget(lage, 1, 0);
    grid->addWidget(geometrie, 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // The empty third row takes the spare height, so the four groups stay at the top.
    grid->setRowStretch(2, 1);
}

QGroupBox* TFHalt_Edt::BuildEndeGroup(Ende& e, const QString& title)
{
    // The prefix makes each end's object names distinct, for example EdtAblaufGKR and
    // EdtZulaufGKR.
    const QString prefix = e.ende == HaltungsEnde::Ablauf ? QStringLiteral("Ablauf") : QStringLiteral("Zulauf");
    auto* box = new QGroupBox(title);
    box->setObjectName(QStringLiteral("GB") + prefix);
    e.gruppe = box;
    auto* form = Formular(box);
    // The fields of both groups are named with their group in messages.
    auto edit = [&e, &prefix, &title](const char* column, const char* caption, int decimals = -1) {
        // These fields are bound to the end's own record e.satz and not to the section. Adding
        // them to e.felder lets ZuAblaufMerken and ZeileGewechselt store and load them.
        auto* field = e.felder.Add(new TDBEdit(e.satz, QString::fromLatin1(column), decimals));
        field->setObjectName(QStringLiteral("Edt") + prefix + QString::fromLatin1(column));
        // Example: the caption becomes "GK rechts (Schachtablauf)", so a message names the group
        // of the field.
        field->SetCaption(T(caption) + QStringLiteral(" (") + title + QLatin1Char(')'));
        return field;
    };
    auto lookup = [&e, &prefix](const char* column, const char* table) {
        auto* field = e.felder.Add(new TDBLookupComboBox(e.satz, QString::fromLatin1(column),
                                                         TDBLookupComboBox::ListSql(QString::fromLatin1(table))));
        field->setObjectName(QStringLiteral("cmb") + prefix + QString::fromLatin1(column));
        return field;
    };
    form->addRow(T("GK rechts"), Zeile({Breite(edit("GKR", "GK rechts", 3), 130), Einheit("m")}, -1));
    form->addRow(T("GK hoch"), Zeile({Breite(edit("GKH", "GK hoch", 3), 130), Einheit("m")}, -1));
    form->addRow(T("Höhe"), Zeile({Breite(edit("GKHOEHE", "Höhe", 3), 130), Einheit("müNN")}, -1));
    form->addRow(T("Herkunft Koordinaten"), lookup("IDGKHER", "GKHERKUNFT"));
    form->addRow(T("Herkunft Höhe"), lookup("IDHOEHEHER", "HOEHEHERKUNFT"));
    form->addRow(T("Profilart"), lookup("IDPROFILART", "PROFIL"));
    form->addRow(T("Dimension"),
                 Zeile({Breite(edit("PROFILBREITE", "Profilbreite"), 60), new QLabel(QStringLiteral("/")),
                        Breite(edit("PROFILHOEHE", "Profilhöhe"), 60), Einheit("mm")},
                       -1));
    form->addRow(T("Kanalart"), lookup("IDKANALART", "KANALART"));
    form->addRow(T("Material"), lookup("IDMATERIAL", "MATERIAL"));
    // The CAD button gets the end's record and fields, and ZuAblaufLesbar enables it.
    e.cad = new TCadPunktKnopf(e.satz, e.felder, box);
    e.cad->setObjectName(QStringLiteral("BitBtnCAD") + prefix);
    form->addRow(QString(), e.cad);

    // The list group is hidden until Geladen or VerknuepfungEditierbar shows it.
    e.liste = new QGroupBox(e.ende == HaltungsEnde::Ablauf ? T("freie Abläufe") : T("freie Zuläufe"));
    e.liste->setObjectName(QStringLiteral("GBFreie") + prefix);
    auto* listLayout = new QVBoxLayout(e.liste);
    e.grid = new QTableView;
    e.grid->setObjectName(QStringLiteral("DBG") + prefix);
    // The model has no parent; the destructor deletes it.
    e.model = new TQueryModel(e.query);
    // The second caption reads "nach" for outlets and "von" for inlets.
    e.model->setCaptions({T("Nr"), e.ende == HaltungsEnde::Ablauf ? T("nach") : T("von"), T("Profil"), T("Breite"),
                          T("Höhe"), T("Material"), T("Sohlhöhe")});
    e.model->BindView(e.grid);
    e.grid->verticalHeader()->hide();
    e.grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    e.grid->setSelectionMode(QAbstractItemView::SingleSelection);
    e.grid->horizontalHeader()->setStretchLastSection(true);
    // Rows are one font line high plus a small margin, so the two lists show more rows.
    e.grid->verticalHeader()->setDefaultSectionSize(e.grid->fontMetrics().height() + 6);

    listLayout->addWidget(e.grid);
    return box;
}

void TFHalt_Edt::BuildZuAblaufPage()
{
    TSZuAblauf = Seite(PC, "Zu/Ablauf", "TSZuAblauf");
    auto* grid = new QGridLayout(TSZuAblauf);
    grid->addWidget(BuildEndeGroup(m_ablauf, T("Schachtablauf")), 0, 0);
    grid->addWidget(BuildEndeGroup(m_zulauf, T("Schachtzulauf")), 0, 1);
    // The lists sit below their groups in the same columns as the groups.
    grid->addWidget(m_ablauf.liste, 1, 0);
    grid->addWidget(m_zulauf.liste, 1, 1);
    LabVerknuepfungFest = new QLabel(
        T("Die Haltung bleibt mit diesem Ablauf und Zulauf verknüpft. Andere Schächte, Abläufe und Zuläufe lassen "
          "sich wählen, nachdem auf der Seite „Haltung“ die Verknüpfung editierbar gemacht wurde."));
    LabVerknuepfungFest->setObjectName(QStringLiteral("LabVerknuepfungFest"));
    LabVerknuepfungFest->setWordWrap(true);
    LabVerknuepfungFest->setEnabled(false);
    // The note spans both columns of the list row; VerknuepfungEditierbar hides it when it shows
    // the lists.
    grid->addWidget(LabVerknuepfungFest, 1, 0, 1, 2, Qt::AlignTop);
    BitBtnSICAD = new QPushButton(T("SICAD/SD Neuzeichnen"));
    BitBtnSICAD->setObjectName(QStringLiteral("BitBtnSICAD"));
    // Geladen shows this button only under the SICAD option; its click opens the GIS menu.
    grid->addWidget(BitBtnSICAD, 2, 1, Qt::AlignRight);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
}

void TFHalt_Edt::BuildWertPage()
{
    QWidget* page = Seite(PC, "Wert", "TSWert");

    auto* bau = Gruppe("Herstellung", "GBHerstellung");
    auto* bauForm = Formular(bau);
    // Here the caller takes the button, so the calendar below sends the date through
    // BaujahrGewaehlt, and that also refreshes the warranty label.
    bauForm->addRow(T("Baujahr"), DatumFeld(QStringLiteral("DBAUJAHR"), &SBtnBaujahr));
    connect(SBtnBaujahr, &QToolButton::clicked, this, [this] {
        auto* field = findChild<QLineEdit*>(QStringLiteral("EdtDBAUJAHR"));
        // The calendar opens on the date now typed in the field.
        Kalender(SBtnBaujahr, TextToDateTime(field->text()).date(), [this](const QDate& d) { BaujahrGewaehlt(d); });
    });
    bauForm->addRow(T("Firma"), FeldListe("IDFIRMA", "ADRESSEN"));
    bauForm->addRow(T("Baustatus"), FeldListe("IDBAUSTATUS", "BAUSTATUS"));
    auto* tage = FeldEdit("GEWAHRLERST");
    tage->setFixedWidth(70);
    SBtnGewaehrleistung = KalenderKnopf(QStringLiteral("SBtnGewaehrleistung"));
    m_auswahl.push_back(SBtnGewaehrleistung);
    // Before it opens a calendar, the warranty button checks that a construction date is present
    // (SBtnGewaehrleistungClick).
    connect(SBtnGewaehrleistung, &QToolButton::clicked, this, [this] { SBtnGewaehrleistungClick(); });
    // textEdited fires only on typing, so the label follows the user's input.
    // GewaehrleistungGewaehlt refreshes the label itself after it sets the text.
    connect(tage, &QLineEdit::textEdited, this, [this] { GewaehrleistungEndeZeigen(); });
    LabGewaehrleistungEnde = new QLabel;
    LabGewaehrleistungEnde->setObjectName(QStringLiteral("LabGewaehrleistungEnde"));
    bauForm->addRow(T("Gewährleistung"),
                    Zeile({tage, Einheit("Tage"), SBtnGewaehrleistung, LabGewaehrleistungEnde}, 3));

    auto* eigentum = Gruppe("Eigentum", "GBEigentum");
    auto* eigForm = Formular(eigentum);
    // The same row is built for the owner and for the operator: a list of addresses, a choose
    // button and a label that shows the address.
    for (const auto& [label, column, name] :
         {std::tuple{"Eigentümer", "IDEIGENTUMER", "BitBtnEigentumer"}, std::tuple{"Betreiber", "IDBETREIBER", "BitBtnBetreiber"}}) {
        auto* pick = new QPushButton(T("Adresse wählen ..."));
        pick->setObjectName(QString::fromLatin1(name));
        // The choose buttons are in m_auswahl, so they stay disabled for a read-only record.
        m_auswahl.push_back(pick);
        const QString col = QString::fromLatin1(column);
        connect(pick, &QPushButton::clicked, this, [this, col] { AdresseWaehlen(col); });
        auto* box = FeldListe(column, "ADRESSEN");
        eigForm->addRow(T(label), Zeile({box, pick}));
        // The address itself below the name.
        auto* address = new QLabel;
        // AdressenZeigen finds this label by the name "Lab" plus the column.
        address->setObjectName(QStringLiteral("Lab") + col);
        address->setEnabled(false);
        // Each change of either box shows the addresses again.
        connect(box, &QComboBox::currentIndexChanged, this, [this] { AdressenZeigen(); });
        eigForm->addRow(QString(), address);
    }
    auto* grad = FeldEdit("ABSCHREIBUNGSGRAD");
    eigForm->addRow(T("Abschreibungsgrad"), Zeile({Breite(grad, 70), Einheit("%")}, -1));

    auto* layout = new QGridLayout(page);
    layout->addWidget(bau, 0, 0);
    layout->addWidget(eigentum, 0, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);
}

void TFHalt_Edt::BuildZustandPage()
{
    QWidget* page = Seite(PC, "Zustand", "TSZustand");
    auto* umgebung = Gruppe("Umgebung", "GBUmgebung");
    auto* form = Formular(umgebung);
    form->addRow(T("Lage im Verkehr"), FeldListe("IDLIV", "LIV"));
    form->addRow(T("Grundwasserspiegel"), FeldListe("IDGRUNDW", "GRUNDWZONE"));
    form->addRow(T("Wasserschutzzone"), FeldListe("IDWSCHUTZ", "WSCHUTZ"));
    form->addRow(T("Überschwemmungsgebiet"), FeldListe("IDUBERSCHWEMMUNG", "UBERSCHWEMM"));
    form->addRow(T("Entwässerungsgebiet"), FeldListe("IDENTWASSERUNG", "ENTWGEBIET"));
    form->addRow(T("Abwasserart"), FeldListe("IDABWASSERART", "ABWASSERART"));
    form->addRow(T("Bodenart"), FeldListe("IDBODENART", "BODENART"));
    form->addRow(T("Verbauart"), FeldListe("IDVERBAUART", "VERBAUART"));
    form->addRow(T("Innenschutz"), FeldListe("IDINNENSCHUTZ", "INNENSCHUTZ"));
    auto* deckung = FeldEdit("UBERDECKUNG", 2);
    form->addRow(T("Überdeckungshöhe"), Zeile({Breite(deckung, 100), Einheit("m")}, -1));

    auto* betrieb = Gruppe("Betrieb", "GBBetrieb");
    auto* grid = new QGridLayout(betrieb);
    // The heading "Zyklus" spans the cycle column and its unit column; "zuletzt am" stands above
    // the date fields.
    grid->addWidget(new QLabel(T("Zyklus")), 0, 1, 1, 2);
    grid->addWidget(new QLabel(T("zuletzt am")), 0, 3);
    int row = 1;
    for (const auto& [label, cycle, date] : {std::tuple{"Reinigung", "SPULZYKLUS", "LETZTESPULUNG"},
                                             std::tuple{"Wartung", "WARTUNGZYKLUS", "LETZTEWARTUNG"},
                                             std::tuple{"TV-Inspektion", "INSPEKTZYPLUS", "LETZTEINSPEKTION"}}) {
        auto* weeks = FeldEdit(cycle);
        weeks->setFixedWidth(60);
        // The caption names the task as well, for example "Wartung, Zyklus", because the three
        // cycle fields have no form labels.
        weeks->SetCaption(T(label) + QStringLiteral(", ") + T("Zyklus"));
        grid->addWidget(new QLabel(T(label)), row, 0);
        grid->addWidget(weeks, row, 1);
        grid->addWidget(Einheit("Wochen"), row, 2);
        // With no picker, DatumFeld connects the generic calendar that writes the date straight
        // into the field.
        grid->addWidget(DatumFeld(QString::fromLatin1(date), nullptr, T(label) + QStringLiteral(", ") + T("zuletzt am")),
                        row, 3);
        ++row;
    }
    // Only the date column grows.
    grid->setColumnStretch(3, 1);

    auto* layout = new QGridLayout(page);
    layout->addWidget(umgebung, 0, 0);
    layout->addWidget(betrieb, 0, 1, Qt::AlignTop);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 2);
    layout->setRowStretch(1, 1);
}

void TFHalt_Edt::BuildHydraulikPage()
{
    QWidget* page = Seite(PC, "Hydraulik", "TSHydraulik");
    auto* hydraulik = Gruppe("Hydraulik", "GBHydraulik");
    auto* form = Formular(hydraulik);
    // Each row is label, column and unit; an empty unit gives an empty unit label.
    const std::tuple<const char*, const char*, const char*> rows[] = {
        {"Auslastung", "AUSLASTUNG", "%"}, {"QT", "QT", "l/s"},     {"QV", "QV", "l/s"},
        {"Strang", "STRANG", ""},          {"Hydr. Haltung", "HYDRHALTNR", ""}, {"Rauhigkeit kb", "KB", "mm"},
    };
    for (const auto& [label, column, unit] : rows) {
        auto* field = FeldEdit(column);
        form->addRow(T(label), Zeile({Breite(field, 130), Einheit(unit)}, -1));
    }
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(hydraulik);
    layout->addStretch(1);
}

void TFHalt_Edt::BuildSonstigesPage()
{
    QWidget* page = Seite(PC, "Sonstiges", "TSSonstiges");
    auto* markierung = Gruppe("Markierung", "GBMarkierung");
    auto* form = Formular(markierung);
    auto* werte = new QPushButton(T("mögliche Werte auflisten"));
    werte->setObjectName(QStringLiteral("BitBtnMarkierung"));
    // The values button is in m_auswahl, so it is disabled for a read-only record.
    m_auswahl.push_back(werte);
    connect(werte, &QPushButton::clicked, this, [this] { MarkierungWaehlen(); });
    form->addRow(T("Markierung"), Zeile({Breite(FeldEdit("MARKIERUNG"), 240), werte}, -1));

    auto* erstellt = Gruppe("Erstellt durch", "GBErstelltDurch");
    auto* erstelltForm = Formular(erstellt);
    erstelltForm->addRow(T("Importgruppe"),
                         Zeile({Breite(FeldListe("IDIMPGRUPPE", "IMPGRUPPE"), 240)}, -1));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(markierung);
    layout->addWidget(erstellt);
    layout->addStretch(1);
}

void TFHalt_Edt::AdressenZeigen()
{
    for (const QString& column : {QStringLiteral("IDEIGENTUMER"), QStringLiteral("IDBETREIBER")}) {
        // Each pass reads one box and one label by name; the boxes come from FeldListe and the
        // labels from BuildWertPage.
        auto* box = findChild<TDBLookupComboBox*>(QStringLiteral("cmb") + column);
        auto* label = findChild<QLabel*>(QStringLiteral("Lab") + column);
        TQuery q;
        q.SetSqlText(QStringLiteral("SELECT FIRMA, STRASSE, ORT FROM ADRESSEN WHERE ID = ?"));
        // The query runs once per box on every call, with the box's current ID as its parameter.
        q.SetParams({QVariant(box->CurrentId())});
        q.Open();
        QStringList parts;
        // A result with no row leaves parts empty and clears the label. Blank parts are skipped: a
        // firm and a town with no street show as "firm, town".
        for (int i = 0; !q.IsEmpty() && i < q.FieldCount(); ++i) {
            if (const QString part = q.Fields(i).AsString().trimmed(); !part.isEmpty())
                parts << part;
        }
        label->setText(parts.join(QStringLiteral(", ")));
    }
}

void TFHalt_Edt::SBtnGewaehrleistungClick()
{
    const QDate baujahr = TextToDateTime(findChild<QLineEdit*>(QStringLiteral("EdtDBAUJAHR"))->text()).date();
    // Without a construction date there is nothing to count the days from, so no calendar opens.
    if (!baujahr.isValid()) {
        ShowInfo(Translate(QStringLiteral("Bitte erst das Baujahr eintragen.")));
        return;
    }
    // Days that cannot be read count as 0, so the calendar then opens on the construction date
    // itself.
    const qint64 tage = TypedInteger(findChild<QLineEdit*>(QStringLiteral("EdtGEWAHRLERST"))->text()).value_or(0);
    Kalender(SBtnGewaehrleistung, baujahr.addDays(tage), [this](const QDate& d) { GewaehrleistungGewaehlt(d); });
}

void TFHalt_Edt::AdresseWaehlen(const QString& column)
{
    QDialog dialog(this);
    dialog.setWindowTitle(T("Adresse wählen"));
    dialog.setObjectName(QStringLiteral("FAdresseWaehlen"));
    TQuery adressen;
    // The ID is selected last, as column 7, so it can be hidden and still be read after the
    // dialog.
    adressen.SetSqlText(QStringLiteral(
        "SELECT NAME, FIRMA, VORNAME, PERSNAME, STRASSE, ORT, TELEFON, ID FROM ADRESSEN WHERE ID > 0 ORDER BY NAME"));
    adressen.Open();
    TQueryModel model(adressen);
    model.setCaptions({T("Name"), T("Firma"), T("Vorname"), T("Vertretung"), T("Straße"), T("Ort"), T("Telefon")});
    auto* view = new QTableView(&dialog);
    model.BindView(view);
    view->setColumnHidden(7, true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    view->resizeColumnsToContents();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(T("&Übernehmen"));
    buttons->button(QDialogButtonBox::Cancel)->setText(T("&Abbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    connect(view, &QTableView::doubleClicked, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(view);
    layout->addWidget(buttons);
    dialog.resize(720, 380);
    // An inactive record preselects ID 0.
    const int stored = Record().Active() ? Record().Value(column).toInt() : 0;
    // The query is moved to the address stored now before the dialog opens.
    LocateId(adressen, stored, false);
    // Cancelling or an empty address table leaves the box as it was.
    if (dialog.exec() != QDialog::Accepted || adressen.IsEmpty())
        return;
    // The chosen ID is read from the query's current row and set in the field box, so it is stored
    // with the other fields.
    const int id = int(adressen.FieldByName(QStringLiteral("ID")).AsInteger());
    if (auto* box = findChild<TDBLookupComboBox*>(QStringLiteral("cmb") + column))
        box->SelectId(id);
}

void TFHalt_Edt::MarkierungWaehlen()
{
    auto* field = findChild<QLineEdit*>(QStringLiteral("EdtMARKIERUNG"));
    TFMoglicheWerte_Dlg dlg(this);
    // Init receives the window settings, the table HALTUNG, the column MARKIERUNG and the current
    // text. A chosen value is written straight into the field, and the dialog opens only when Init
    // returns true.
    if (dlg.Init(IniFiles().Fenster, QStringLiteral("HALTUNG"), 0, QStringLiteral("MARKIERUNG"), nullptr, field->text(),
                 [field](const QString& wert) { field->setText(wert); }))
        dlg.exec();
}
