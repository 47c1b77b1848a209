/*
 * Loads, edits and saves a section together with the outlet at its upper manhole and the inlet at
 * its lower one. Geladen hands the stored link to m_link and then fills each end's manhole
 * selector and its list of partners, which is filtered by the chosen manhole. Each move in a list
 * fires ZeileGewechselt. It stores the edited fields of the row it leaves in that end's map
 * besucht and shows the new row, reusing an edit kept earlier. On save, FelderUebernehmen takes
 * every field first; then Speichern passes the section, the old and new partner IDs and all
 * visited rows to HaltungSpeichern and refreshes the data module.
 */
#include "inventory/Halt_Edt.h"

#include "base/AppError.h"
#include "base/Formatting.h"
#include "base/Messages.h"
#include "base/Optionen.h"
#include "db/SqlFunctions.h"
#include "inventory/Berechnungen.h"
#include "inventory/CadPunktKnopf.h"
#include "inventory/DMDBBestand.h"
#include "inventory/HaltungBearbeiten.h"
#include "records/QueryModel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace {

// Under the first option the CAD point buttons of the ends can be enabled (ZuAblaufLesbar); under
// the second the SICAD redraw button is shown (Geladen).
bool IstMegaCad() { return Options().GrafikAnkopplung == 1; }
bool IstSicad() { return Options().GrafikAnkopplung == 3; }

int SchachtIdVon(const QComboBox* box)
{
    // A box with no current entry (index -1, as after clear or for a new section) yields 0 instead
    // of reading data from no item.
    return box->currentIndex() < 0 ? 0 : box->currentData().toInt();
}

} // namespace

// Each end builds its own editable record from EndeTabelle of that end, so the two groups never
// share a record.
TFHalt_Edt::Ende::Ende(HaltungsEnde e) : ende(e), satz(EndeTabelle(e)) {}

TFHalt_Edt::TFHalt_Edt(QWidget* parent) : TFDatensatzEdt(QStringLiteral("HALTUNG"), parent)
{
    setObjectName(QStringLiteral("FHalt_Edt"));
    // BuildHaltungPage has to run first: it creates the tab widget PC that every later page is
    // added to, and the two manhole boxes that the ends use.
    BuildHaltungPage();
    BuildZuAblaufPage();
    BuildWertPage();
    BuildZustandPage();
    BuildHydraulikPage();
    BuildSonstigesPage();

    // This has to run after the pages are built, because BuildEndeGroup binds each list's model to
    // the query whose SQL is set here.
    for (Ende* e : {&m_ablauf, &m_zulauf}) {
        e->query.SQL = ZuAblaufListeSql(e->ende);
        // Every data event of a list query, a move to another row included, goes through
        // ZeileGewechselt, so the row that is left always keeps its edits.
        e->listener = e->query.AddDataListener([this, e](TQuery::DataEvent) { ZeileGewechselt(*e); });
        // activated fires only on a choice by the user, so FillSchaechte can set the current index
        // without reloading the list twice.
        connect(e->schacht, &QComboBox::activated, this, [this, e] { SchachtGewaehlt(e->ende); });
    }
    // Until a record is loaded nothing of the link can be changed.
    BitBtnVerknuepfung->hide();
    for (Ende* e : {&m_ablauf, &m_zulauf}) {
        e->schacht->setEnabled(false);
        e->liste->hide();
        e->cad->setEnabled(false);
    }
    BitBtnSICAD->hide();
    LabVerknuepfungFest->hide();
    for (QWidget* button : m_auswahl)
        button->setEnabled(false);
    connect(BitBtnVerknuepfung, &QPushButton::clicked, this, [this] { VerknuepfungEditierbar(); });
    connect(BitBtnSICAD, &QPushButton::clicked, this, [] { GisMenueAktivieren(); });
    resize(900, 600);
}

TFHalt_Edt::~TFHalt_Edt()
{
    // The lists' models listen to the queries, which go before the widgets.
    for (Ende* e : {&m_ablauf, &m_zulauf}) {
        // The listener is removed before the queries are destroyed, so no data event reaches
        // ZeileGewechselt while the window is half torn down; the model was created without a
        // parent.
        e->query.RemoveDataListener(e->listener);
        delete e->model;
    }
}

QMap<QString, QVariant> TFHalt_Edt::NeuWerte()
{
    QMap<QString, QVariant> werte;
    // Each of these link and list columns of a new section starts at 0.
    for (const char* column :
         {"IDSCHO", "IDSCHU", "IDABL", "IDZUL", "IDKANALART", "IDMATERIAL", "IDPROFIL", "IDGEMEINDE", "IDORT",
          "IDSTRASSE", "IDFIRMA", "IDBAUSTATUS", "IDEIGENTUMER", "IDBETREIBER", "IDLIV", "IDGRUNDW", "IDWSCHUTZ",
          "IDUBERSCHWEMMUNG", "IDENTWASSERUNG", "IDABWASSERART", "IDBODENART", "IDVERBAUART", "IDINNENSCHUTZ",
          "IDBEFAHRUNG"})
        werte.insert(QString::fromLatin1(column), 0);
    // Rows entered by hand belong to the import group "Eingabe".
    werte.insert(QStringLiteral("IDIMPGRUPPE"), 2);
    return werte;
}

// A window without an enabled save button, such as a view, is read-only everywhere: the selectors,
// the end fields and the choose buttons all ask this.
bool TFHalt_Edt::NurLesen() const { return !BitBtnSpeichern->isEnabled(); }

void TFHalt_Edt::Geladen()
{
    TDatensatz& r = Record();
    const bool neu = r.IsNew();
    // For an existing section, m_link receives the stored manholes and partners; FillSchaechte,
    // ListeNeuLaden and Speichern later read them back from it.
    if (neu)
        m_link.Neu();
    else
        m_link.Bearbeiten(r.Id(), r.Value(QStringLiteral("IDSCHO")).toInt(), r.Value(QStringLiteral("IDSCHU")).toInt(),
                          r.Value(QStringLiteral("IDABL")).toInt(), r.Value(QStringLiteral("IDZUL")).toInt());
    for (Ende* e : {&m_ablauf, &m_zulauf}) {
        FillSchaechte(*e, neu);
        // Only a new, writable section can change manholes right away; an existing one needs
        // VerknuepfungEditierbar first, and until then its lists stay hidden.
        e->schacht->setEnabled(neu && !NurLesen());
        e->liste->setVisible(neu);
        ListeNeuLaden(*e);
        ZuAblaufLesbar(*e);
    }
    BitBtnVerknuepfung->setVisible(Mode() == QLatin1String("EDT"));
    LabVerknuepfungFest->setVisible(Mode() == QLatin1String("EDT"));
    // The unlock button is visible in EDT mode but usable only for a stored, writable section.
    BitBtnVerknuepfung->setEnabled(!neu && !NurLesen());
    BitBtnSICAD->setVisible(IstSicad());
    for (QWidget* button : m_auswahl)
        button->setEnabled(!NurLesen());
    GewaehrleistungEndeZeigen();
    AdressenZeigen();
}

void TFHalt_Edt::FillSchaechte(Ende& e, bool angebot)
{
    e.schacht->clear();
    const int current = m_link.Schacht(e.ende);
    if (angebot) {
        for (const SchachtAngebot& s : m_link.Schaechte(e.ende))
            e.schacht->addItem(s.bezeich, s.id);
    }
    if (m_link.IstNeu()) {
        e.schacht->setCurrentIndex(-1);
        return;
    }
    int index = e.schacht->findData(current);
    // Example: a stored IDSCHO of 17 that is missing from the offered manholes is looked up by its
    // BEZEICH and inserted as item 0.
    if (index < 0) {
        // The section's own manhole stays choosable even when none of its
        // outlets (inlets) is offered.
        QString name;
        GetString(QStringLiteral("DB"), QStringLiteral("SELECT BEZEICH FROM SCHACHT WHERE ID = ") + QString::number(current),
                  QStringLiteral("BEZEICH"), name);
        e.schacht->insertItem(0, name, current);
        index = 0;
    }
    e.schacht->setCurrentIndex(index);
}

void TFHalt_Edt::ListeNeuLaden(Ende& e)
{
    // The list is filtered by m_link for this end and the manhole chosen now, so changing the
    // manhole changes which partners are offered.
    SetWhere(e.query, m_link.ListenFilter(e.ende, SchachtIdVon(e.schacht)) + QLatin1Char('\n'), true);
    for (int c = 0; c < e.query.FieldCount(); ++c)
        e.grid->setColumnHidden(c, c >= ZuAblaufListeSichtbar());
    e.grid->resizeColumnsToContents();
    const QString title = Translate(e.ende == HaltungsEnde::Ablauf ? QStringLiteral("Schachtablauf")
                                                                   : QStringLiteral("Schachtzulauf"));
    e.gruppe->setTitle(e.schacht->currentIndex() < 0 ? title : title + QLatin1Char(' ') + e.schacht->currentText());
    const int gemerkt = m_link.Gemerkt(e.ende);
    // The list returns to the remembered partner only while the selector still shows the section's
    // own manhole at that end.
    if (!m_link.IstNeu() && gemerkt > 0 && SchachtIdVon(e.schacht) == m_link.Schacht(e.ende))
        LocateId(e.query, gemerkt, false);
}

void TFHalt_Edt::VerknuepfungEditierbar()
{
    // A new section is editable already, and a read-only window must stay unchanged.
    if (m_link.IstNeu() || NurLesen())
        return;
    m_link.Editierbar();
    for (Ende* e : {&m_ablauf, &m_zulauf}) {
        FillSchaechte(*e, true);
        e->schacht->setEnabled(true);
        e->liste->setVisible(true);
        ListeNeuLaden(*e);
    }
    BitBtnVerknuepfung->setEnabled(false);
    LabVerknuepfungFest->hide();
}

void TFHalt_Edt::SchachtGewaehlt(HaltungsEnde ende)
{
    // Reloading the list raises a data event, and that event shows the row that is now current.
    ListeNeuLaden(EndeVon(ende));
}

int TFHalt_Edt::GewaehlterPartner(HaltungsEnde ende) const
{
    const TQuery& q = ende == HaltungsEnde::Ablauf ? m_ablauf.query : m_zulauf.query;
    // A closed or empty list gives 0; BitBtnSpeichernClick uses this to refuse a new section
    // without partners.
    return q.Active() && !q.IsEmpty() ? int(q.FieldByName(QStringLiteral("ID")).AsInteger()) : 0;
}

void TFHalt_Edt::ZuAblaufMerken(Ende& e)
{
    if (!e.satz.Active())
        return;
    try {
        // If a field does not fit, the record is kept all the same with the fields that did fit,
        // and the error is then passed on to the caller.
        e.felder.StoreAll();
    } catch (const AppError&) {
        e.besucht.insert_or_assign(e.satz.Id(), e.satz);
        throw;
    }
    // The map is keyed by the partner's ID, so visiting a row again replaces the older copy.
    e.besucht.insert_or_assign(e.satz.Id(), e.satz);
}

void TFHalt_Edt::FelderUebernehmen()
{
    Felder.StoreAll();
    for (Ende* e : {&m_ablauf, &m_zulauf})
        ZuAblaufMerken(*e);
}

void TFHalt_Edt::ZeileGewechselt(Ende& e)
{
    // The row left keeps what fits; a field that does not is named.
    try {
        // Only a warning is shown here, so a field that does not fit never stops the user from
        // moving in the list.
        ZuAblaufMerken(e);
    } catch (const AppError& err) {
        ShowWarning(err.message());
    }
    const int id = GewaehlterPartner(e.ende);
    if (id == 0) {
        // With no row, the record is cancelled, and ZuAblaufLesbar then makes the group read-only.
        e.satz.Cancel();
    } else if (auto it = e.besucht.find(id); it != e.besucht.end()) {
        // A row visited before comes back with its earlier edits instead of being read again from
        // the database.
        e.satz = it->second;
    } else {
        e.satz.Edit(id);
    }
    e.felder.LoadAll();
    ZuAblaufLesbar(e);
}

void TFHalt_Edt::ZuAblaufLesbar(Ende& e)
{
    e.felder.SetReadOnly(NurLesen() || !e.satz.Active());
    e.cad->setEnabled(IstMegaCad() && !NurLesen() && e.satz.Active());
}

void TFHalt_Edt::BitBtnSpeichernClick()
{
    if (Record().IsNew()) {
        ShowStatus(Translate(QStringLiteral("Speichere neue Haltung")), 3);
        // A new section needs a chosen outlet and inlet; without both, the Zu/Ablauf page is shown
        // and the base save never runs.
        if (GewaehlterPartner(HaltungsEnde::Ablauf) == 0 || GewaehlterPartner(HaltungsEnde::Zulauf) == 0) {
            ShowStatus(QString(), 0);
            ShowInfo(Translate(QStringLiteral("Bitte erst Zu- und Abläufe definieren.")));
            PC->setCurrentWidget(TSZuAblauf);
            return;
        }
    } else {
        ShowStatus(Translate(QStringLiteral("Speichere Änderungen")), 3);
    }
    TFDatensatzEdt::BitBtnSpeichernClick();
}

int TFHalt_Edt::Speichern()
{
    TDatensatz& r = Record();
    const bool neu = r.IsNew();
    THaltungEnden enden;
    // Old and new partners start out equal, so while the link stays locked HaltungSpeichern sees
    // no change of partners.
    enden.ablaufAlt = enden.ablauf = m_link.Gemerkt(HaltungsEnde::Ablauf);
    enden.zulaufAlt = enden.zulauf = m_link.Gemerkt(HaltungsEnde::Zulauf);
    if (m_link.IstEditierbar()) {
        for (Ende* e : {&m_ablauf, &m_zulauf}) {
            const QString column = e->ende == HaltungsEnde::Ablauf ? QStringLiteral("IDSCHO") : QStringLiteral("IDSCHU");
            const int schacht = SchachtIdVon(e->schacht);
            // IDSCHO and IDSCHU are written only for a new section or for a manhole that changed.
            if (neu || schacht != m_link.Schacht(e->ende))
                r.SetValue(column, schacht);
        }
        enden.ablauf = GewaehlterPartner(HaltungsEnde::Ablauf);
        enden.zulauf = GewaehlterPartner(HaltungsEnde::Zulauf);
    }
    // The fields of both groups were taken before (FelderUebernehmen).
    std::vector<TDatensatz> zuAblaeufe;
    for (Ende* e : {&m_ablauf, &m_zulauf}) {
        // Every row visited at either end goes to HaltungSpeichern, including rows the user only
        // looked at.
        for (const auto& [id, satz] : e->besucht)
            zuAblaeufe.push_back(satz);
    }
    const int id = HaltungSpeichern(r, enden, zuAblaeufe);
    TDMBestand& bestand = DMBestand();
    if (!neu) {
        bestand.RefreshHaltung(true);
        ShowStatus(QString(), 0);
        return id;
    }
    // A new section is not refreshed in place; the query is moved to its new ID, and lengths and
    // slope are computed only if the user agrees.
    TDMBestand::RefreshTo(bestand.QryHaltung, id);
    ShowStatus(QString(), 0);
    if (AskYesNo(Translate(QStringLiteral("Haltungslänge und Gefälle neu berechnen ?")))) {
        HaltungsLaengen(id, QStringLiteral("DHS"));
        HaltungsGefaelle(id, GefaelleLaenge::Haltung);
        bestand.RefreshHaltung(true);
    }
    return id;
}

void TFHalt_Edt::BaujahrGewaehlt(const QDate& datum)
{
    if (auto* edit = findChild<QLineEdit*>(QStringLiteral("EdtDBAUJAHR")))
        edit->setText(DateToText(datum));
    GewaehrleistungEndeZeigen();
}

void TFHalt_Edt::GewaehrleistungGewaehlt(const QDate& ende)
{
    const QDate baujahr = TextToDateTime(findChild<QLineEdit*>(QStringLiteral("EdtDBAUJAHR"))->text()).date();
    int tage = 0;
    if (!baujahr.isValid()) {
        ShowInfo(Translate(QStringLiteral("Bitte erst das Baujahr eintragen.")));
        return;
    }
    // On false the stored number of days stays as it was, and only a message is shown.
    if (!GewaehrleistungTage(baujahr, ende, tage)) {
        ShowInfo(Translate(QStringLiteral("Das Ende der Gewährleistungszeit muß schon nach dem Baujahr liegen.")));
        return;
    }
    findChild<QLineEdit*>(QStringLiteral("EdtGEWAHRLERST"))->setText(QString::number(tage));
    GewaehrleistungEndeZeigen();
}

void TFHalt_Edt::GewaehrleistungEndeZeigen()
{
    const QDate baujahr = TextToDateTime(findChild<QLineEdit*>(QStringLiteral("EdtDBAUJAHR"))->text()).date();
    const std::optional<qint64> tage = TypedInteger(findChild<QLineEdit*>(QStringLiteral("EdtGEWAHRLERST"))->text());
    // The label stays empty unless both the construction date and a whole number of days can be
    // read; for example, a valid date with 30 days shows that date plus 30 days after "bis".
    LabGewaehrleistungEnde->setText(baujahr.isValid() && tage
                                        ? Translate(QStringLiteral("bis")) + QLatin1Char(' ') +
                                              DateToText(baujahr.addDays(*tage))
                                        : QString());
}
