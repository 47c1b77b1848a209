/*
 * Provides the browse windows of the three plans and the factory NeuesModulFenster for the simple
 * tables of the cleaning works. A plan window refills its plan through DMPlan from the inventory's
 * section query; the cleaning plan window can also mark its sections as cleaned. NeuesModulFenster
 * connects a TFModulBrow to a query and table. It gives the window an edit handler that opens a
 * TFModulEdt modally and a delete handler with its checks. It also calls SetInit, so that the
 * framework's InitWindow later runs InitModul over that query.
 */
#include "modules/Plan_Brow.h"

#include "base/Messages.h"
#include "inventory/DBFelder.h"
#include "inventory/DMDBBestand.h"
#include "records/Liste.h"
#include "records/ModulVerwaltung.h"
#include "db/SqlFunctions.h"
#include "modules/ModulEdt.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

TFPlan_Brow::TFPlan_Brow(PlanArt art, const char* objectName, QWidget* parent)
    : TFModulBrow(objectName, parent), m_art(art)
{
    // When the button bar's layout is not a QHBoxLayout, toolbar is null; the two buttons are then
    // made but not placed.
    auto* toolbar = qobject_cast<QHBoxLayout*>(PanTastenleiste->layout());
    PopupMenu->addSeparator();
    if (art == PlanArt::Spuelplan) {
        QAction* aktualisieren = PopupMenu->addAction(Translate(QStringLiteral("Spülplan aktualisieren")));
        aktualisieren->setObjectName(QStringLiteral("MnuSpulplanAktualisieren"));
        connect(aktualisieren, &QAction::triggered, this, [this] { PlanAktualisieren(); });
        QAction* markieren = PopupMenu->addAction(Translate(QStringLiteral("Diese Haltungen als gespült markieren")));
        markieren->setObjectName(QStringLiteral("MnuDieseHaltungenalsgespltmarkieren"));
        connect(markieren, &QAction::triggered, this, [this] { AlsGespueltMarkieren(); });
        BitBtnAktualisieren = TileButton(PanTastenleiste, "BitBtnAktualisieren", QString(), QStringLiteral("↻"),
                                         QColor(0x2e, 0x7d, 0x32), Translate(QStringLiteral("Spülplan aktualisieren")), 20);
        BitBtnAlsGespultMarkieren =
            TileButton(PanTastenleiste, "BitBtnAlsGespultMarkieren", QString(), QStringLiteral("✓"),
                       QColor(0x15, 0x65, 0xc0), Translate(QStringLiteral("Gewählte Haltungen als gespült markieren")), 20);
        // The buttons only trigger the menu actions, so button and menu take the same path.
        connect(BitBtnAktualisieren, &QToolButton::clicked, aktualisieren, &QAction::trigger);
        connect(BitBtnAlsGespultMarkieren, &QToolButton::clicked, markieren, &QAction::trigger);
        if (toolbar) {
            // Each button is inserted before the bar's last item, which therefore stays last.
            toolbar->insertWidget(toolbar->count() - 1, BitBtnAktualisieren);
            toolbar->insertWidget(toolbar->count() - 1, BitBtnAlsGespultMarkieren);
        }
    } else {
        QAction* aktualisieren = PopupMenu->addAction(Translate(QStringLiteral("aktualisieren")));
        aktualisieren->setObjectName(QStringLiteral("aktualisieren1"));
        connect(aktualisieren, &QAction::triggered, this, [this] { PlanAktualisieren(); });
    }
}

void TFPlan_Brow::InitWindow(int moduleNumber)
{
    InitModul(moduleNumber, &DMPlan().PlanQuery(m_art),
              {{QStringLiteral("Haltung "), QStringLiteral("H.BEZEICH ASCENDING")},
               {QStringLiteral("Haltung invers"), QStringLiteral("H.BEZEICH DESCENDING")},
               {QStringLiteral("Straße"), QStringLiteral("STR.NAME ASCENDING")},
               {QStringLiteral("Straße invers"), QStringLiteral("STR.NAME DESCENDING")}});
    // The title is set after InitModul, from the plan's name.
    setWindowTitle(Translate(TDMPlan::PlanName(m_art)));
}

void TFPlan_Brow::PlanAktualisieren()
{
    // Every plan type is filled from the inventory's section query.
    TQuery& haltungen = DMBestand().QryHaltung;
    if (m_art == PlanArt::Spuelplan) {
        // The cleaning plan needs the window registered under 1. The text of its standard
        // selection is only named in the question; it is empty when that window has no combo box.
        auto* fenster = qobject_cast<TF*>(Modules().Window(1));
        if (!fenster) {
            ShowInfo(Translate(QStringLiteral("Öffnen Sie dazu bitte erst das Bestandsmodul.")));
            return;
        }
        const QString filter = fenster->cmbStdSelect ? fenster->cmbStdSelect->currentText() : QString();
        if (!AskYesNo(Translate(QStringLiteral("Hiermit wird der aktuelle Plan gelöscht und ein neuer Spülplan erzeugt."
                                               "\\nEs werden aus dem aktuellen Filter: [%1] alle Haltungen übernommen, "
                                               "deren letzte Spülung länger zurückliegt als das Spülintervall vorgibt."
                                               "\\nSind Sie sicher ?"))
                          .arg(filter)))
            return;
        ShowStatus(Translate(QStringLiteral("Erstelle Spülplan ...")), 3);
    } else if (m_art == PlanArt::Inspektion) {
        if (!AskYesNo(Translate(QStringLiteral("Hiermit wird der aktuelle Inspektionsplan gelöscht und ein neuer "
                                               "Inspektionsplan erzeugt.\\nSind Sie sicher ?"))))
            return;
    } else if (!AskYesNo(Translate(QStringLiteral("Hiermit wird der aktuelle Wartungsplan gelöscht und ein neuer "
                                                  "Wartungsplan erzeugt.\\nSind Sie sicher ?")))) {
        return;
    }
    // Only the cleaning plan passes true as the last argument. After a failure that ModulAktion
    // has reported, the status is still cleared and the query refreshed.
    ModulAktion([&] { DMPlan().PlanFuellen(m_art, haltungen, QDate::currentDate(), m_art == PlanArt::Spuelplan); });
    ShowStatus(QString(), 0);
    QueryChanged();
}

void TFPlan_Brow::AlsGespueltMarkieren()
{
    // This checks only that the window is open; unlike PlanAktualisieren, it uses nothing from it.
    if (!Modules().Window(1)) {
        ShowInfo(Translate(QStringLiteral("Öffnen Sie dazu bitte erst das Bestandsmodul.")));
        return;
    }
    ModulAktion([] {
        // The sections are reread only when marking reports true.
        if (DMPlan().AlsGespueltMarkieren(QDate::currentDate()))
            DMBestand().RefreshHaltung(true);
    });
    QueryChanged();
}

namespace {

QString Auswahl(const char* table) { return TDBLookupComboBox::ListSql(QString::fromLatin1(table)); }

// Makes the edit window as a child of the browse window and links it to the list query. The
// current row's ID is passed along, or an empty one when the query is inactive or empty; this
// applies to "NEU" as well. The window is deleted after EditModal returns.
template <class Make>
void Bearbeiten(TF* browse, int module, TQuery& q, const QString& mode, Make make)
{
    TFModulEdt* edt = make(browse);
    edt->Liste = &q;
    const QString id = q.Active() && !q.IsEmpty() ? q.FieldByName(QStringLiteral("ID")).AsString() : QString();
    edt->EditModal(module, mode, browse, id);
    delete edt;
}

} // namespace

TFModulBrow* NeuesModulFenster(const char* name, int module, TQuery& q, const QString& table,
                               std::vector<std::pair<QString, QString>> sorts,
                               std::function<TFModulEdt*(QWidget*)> make)
{
    auto* w = new TFModulBrow(name);
    w->SetInit(&q, std::move(sorts));
    // q is captured by reference, so the query must outlive the window; make is copied into the
    // handler.
    w->Edit = [w, module, &q, make](const QString& m) { Bearbeiten(w, module, q, m, make); };
    w->Loeschen = [w, &q, table] {
        // With no current row, the delete handler does nothing and asks no question.
        if (!q.Active() || q.IsEmpty())
            return;
        const int id = int(q.FieldByName(QStringLiteral("ID")).AsInteger());
        // IDs of 0 or below are refused as system entries.
        if (id <= 0) {
            ShowInfo(Translate(QStringLiteral("Dies ist ein Systemeintrag und kann daher nicht gelöscht werden.")));
            return;
        }
        // When ListeReferenzenMelden returns true, the deletion stops before the question is
        // asked.
        if (ListeReferenzenMelden(table, id))
            return;
        if (!AskYesNo(Translate(QStringLiteral("Nun wird der aktuelle Eintrag gelöscht.\\nSind Sie sicher ?"))))
            return;
        ExecSql(QStringLiteral("DB"), QStringLiteral("DELETE FROM ") + table + QStringLiteral(" where ID = ") +
                                          QString::number(id));
        // The grid's query is reread after the DELETE, and only then is QueryChanged called.
        RefreshQuery(w->DBG, q, true);
        w->QueryChanged();
    };
    return w;
}

TFModulBrow* NewSpulGebiet_Brow()
{
    return NeuesModulFenster("FSpulGebiet_Brow", 36, DMPlan().QrySPLGebiet, QStringLiteral("SPLGEBIET"),
                             {{QStringLiteral("Name"), QStringLiteral("SPLG.NAME ASCENDING")}}, [](QWidget* p) {
                                 auto* e = new TFModulEdt(QStringLiteral("SPLGEBIET"), "FSpulGebiet_Edt",
                                                          {{"NAME", "Name"}, {"ANMERKUNG", "Anmerkung", QString(), true}}, p);
                                 e->setWindowTitle(Translate(QStringLiteral("Spülgebiet")));
                                 return e;
                             });
}

TFModulBrow* NewSpulHaltungen_Brow()
{
    return NeuesModulFenster(
        "FSpulHaltungen_Brow", 37, DMPlan().QrySPLHaltung, QStringLiteral("SPLHALTUNGEN"),
        {{QStringLiteral("Datum"), QStringLiteral("SPLH.DATUM ASCENDING")},
         {QStringLiteral("Haltung"), QStringLiteral("H.BEZEICH ASCENDING")}},
        [](QWidget* p) {
            auto* e = new TFModulEdt(QStringLiteral("SPLHALTUNGEN"), "FSpulHaltung_Edt",
                                     {{"DATUM", "Datum"},
                                      {"VERSCHMUTZUNGSGRAD", "Verschmutzungsgrad"},
                                      {"IDHALTUNG", "Haltung", QStringLiteral("SELECT ID, BEZEICH FROM HALTUNG ORDER BY BEZEICH")},
                                      {"IDSPLGEBIET", "Spülgebiet", ModulListe("SPLGEBIET")},
                                      {"IDSPLUSCHEIN", "Übernahmeschein", ModulListe("SPLUSCHEIN")},
                                      {"ANMERKUNG", "Anmerkung", QString(), true}},
                                     p);
            e->setWindowTitle(Translate(QStringLiteral("gespülte Haltung")));
            return e;
        });
}

TFModulBrow* NewSpulUSchein_Brow()
{
    return NeuesModulFenster(
        "FSpulUSchein_Brow", 38, DMPlan().QrySPLUSchein, QStringLiteral("SPLUSCHEIN"),
        {{QStringLiteral("Name"), QStringLiteral("SPLU.NAME ASCENDING")},
         {QStringLiteral("Übernahme"), QStringLiteral("SPLU.DATUMUBERNAHME ASCENDING")}},
        [](QWidget* p) {
            auto* e = new TFModulEdt(QStringLiteral("SPLUSCHEIN"), "FSpulUSchein_Edt",
                                     {{"NAME", "Name"},
                                      {"DATUMUBERNAHME", "Übernahme am"},
                                      {"MENGEKG", "Menge (kg)"},
                                      {"MENGEL", "Menge (l)"},
                                      {"VERWERTUNGSNACHWEISNUMMER", "Verwertungsnachweis"},
                                      {"FAHRER", "Fahrer"},
                                      {"KENNZEICHEN", "Kennzeichen"},
                                      {"AUSNAHMENUMMER", "Ausnahmenummer"},
                                      {"GENEHMIGUNGSNUMMER", "Genehmigungsnummer"},
                                      {"GEFAHRENNUMMER1", "Gefahrennummer 1"},
                                      {"GEFAHRENNUMMER2", "Gefahrennummer 2"},
                                      {"UNNUMMER", "UN-Nummer"},
                                      {"IDRESTSTOFFART", "Reststoffart", Auswahl("RESTSTOFFART")},
                                      {"IDGEFAHRENGUTKLASSE", "Gefahrengutklasse", Auswahl("GEFAHRENGUTKLASSE")},
                                      {"IDERZEUGER", "Erzeuger", Auswahl("ADRESSEN")},
                                      {"IDBEFORDERER", "Beförderer", Auswahl("ADRESSEN")},
                                      {"HINWEIS", "Hinweis", QString(), true},
                                      {"RESTENTHALT", "Restenthalt", QString(), true},
                                      {"ANMERKUNG", "Anmerkung", QString(), true}},
                                     p);
            e->setWindowTitle(Translate(QStringLiteral("Übernahmeschein")));
            return e;
        });
}
