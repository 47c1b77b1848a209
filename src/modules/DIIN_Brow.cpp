/*
 * Builds the discharger module's three main browse windows and the edit window for approved
 * substances. Each window starts from NeuesModulFenster with a TDMDIIN query and an edit-window
 * factory. It then has its hooks reassigned: Edit, Loeschen and Schliessen, sub-pages added with
 * AddSeite, and popup-menu entries. Before a "NEU" edit, a guard in TDMDIIN checks that a current
 * company or test exists. New-record defaults read the current company and test ids from DMDIIN
 * when they run, which ties new children to whatever row is current at that moment.
 */
#include "modules/DIIN_Brow.h"

#include "base/AppError.h"
#include "base/Messages.h"
#include "modules/DMDIIN.h"
#include "modules/ModulEdt.h"
#include "modules/Plan_Brow.h"
#include "records/ModulVerwaltung.h"

#include <QBoxLayout>
#include <QMenu>
#include <QToolButton>

namespace {

// Opens an edit window for a sub-page and then deletes it. The caller passes a freshly built
// window for each call. The record id comes from the page query's current ID field. When that
// query is closed or empty, the id is an empty string.
void Bearbeiten(TF* browse, int module, TQuery& q, const QString& mode, TFModulEdt* edt)
{
    // Liste is set before EditModal so the edit window works on the sub-page's query.
    edt->Liste = &q;
    const QString id = q.Active() && !q.IsEmpty() ? q.FieldByName(QStringLiteral("ID")).AsString() : QString();
    edt->EditModal(module, mode, browse, id);
    delete edt;
}

// Builds the edit window for one tested substance. The substance is chosen from the substance
// list.
TFModulEdt* PrufStoffEdt(QWidget* p)
{
    auto* e = new TFModulEdt(QStringLiteral("DIINPRUFSTOFFE"), "FDIINPrufStoffe_Edt",
                             {{"KONZENTRATION", "Konzentration"},
                              {"IDSTOFFLISTE", "geprüft auf", ModulListe("DIINSTOFFLISTE")}},
                             p);
    e->setWindowTitle(Translate(QStringLiteral("Prüfstoffe")));
    // The defaults are read each time a new record starts, so a new tested substance joins the
    // test and company current at that moment.
    e->Neu = [] {
        return QMap<QString, QVariant>{{QStringLiteral("IDPRUFUNG"), DMDIIN().PrufungId()},
                                       {QStringLiteral("IDBETRIEB"), DMDIIN().BetriebId()}};
    };
    return e;
}

// Adds one popup entry per caption that opens the module with the given number. The lambda
// captures the number by value. Passing w as the context object ends the connection when the
// window is destroyed.
void ListenMenu(TF* w, const std::vector<std::pair<const char*, int>>& lists)
{
    for (const auto& [caption, module] : lists) {
        QAction* a = w->PopupMenu->addAction(Translate(QString::fromUtf8(caption)));
        const int number = module;
        QObject::connect(a, &QAction::triggered, w, [number] { Modules().OpenWindow(number); });
    }
}

} // namespace

// Builds the edit window for one approved substance of a company.
TFModulEdt* NewDIINStoffe_Edt(QWidget* parent)
{
    auto* e = new TFModulEdt(QStringLiteral("DIINSTOFFE"), "FDIINStoffe_Edt",
                             {{"DGENAB", "Genehmigt ab"},
                              {"DGENBIS", "Genehmigt bis"},
                              {"MENGE", "Menge"},
                              {"AKTIV", "Aktiv (J/N)"},
                              {"IMABWASSER", "im Abwasser (J/N)"},
                              {"IDSTOFFLISTE", "Stoff", ModulListe("DIINSTOFFLISTE")},
                              {"IDGENTYP", "Genehmigungstyp", ModulListe("DIINGENTYP", "BEZEICHNUNG")},
                              {"IDLAGERART", "Lagerart", ModulListe("DIINLAGERART")},
                              {"DATEI", "Datei"}},
                             parent);
    e->setWindowTitle(Translate(QStringLiteral("Stoffe")));
    e->StatusNeu = QStringLiteral("Speichere neuen Einleiterstoff");
    // AKTIV and IMABWASSER start as "J". These are the values PrufungBewerten treats as an active
    // approval and as a substance allowed into the wastewater.
    e->Neu = [] {
        return QMap<QString, QVariant>{{QStringLiteral("IDBETRIEB"), DMDIIN().BetriebId()},
                                       {QStringLiteral("IDSTOFFLISTE"), 0},
                                       {QStringLiteral("IDLAGERART"), 0},
                                       {QStringLiteral("IDGENTYP"), 0},
                                       {QStringLiteral("AKTIV"), QStringLiteral("J")},
                                       {QStringLiteral("IMABWASSER"), QStringLiteral("J")}};
    };
    // Only the date parts are compared, and only when both dates are set. An end on the 9th and a
    // start on the 10th of the same month is refused. Start and end on the same day passes.
    e->Pruefen = [](TFModulEdt& edt) {
        const QVariant ab = edt.Record().Value(QStringLiteral("DGENAB"));
        const QVariant bis = edt.Record().Value(QStringLiteral("DGENBIS"));
        if (!bis.isNull() && !ab.isNull() && bis.toDateTime().date() < ab.toDateTime().date()) {
            // The focus moves to the end date before the throw, so the user lands on the field to
            // correct.
            if (QWidget* f = edt.Feld(QStringLiteral("DGENBIS")))
                f->setFocus();
            throw AppError(Translate(QStringLiteral("Das Ende der Genehmigungszeit darf nicht vor dem Beginn liegen.")));
        }
    };
    return e;
}

// Builds the company window (module 78). Its sub-page lists the company's approved substances, and
// its popup menu opens three lookup lists.
TFModulBrow* NewDIINBetrieb_Brow()
{
    TDMDIIN& d = DMDIIN();
    auto* w = NeuesModulFenster(
        "FDIINBetrieb_Brow", 78, d.QryBetrieb, QStringLiteral("DIINBETRIEB"),
        {{QStringLiteral("Betrieb"), QStringLiteral("DIB.NAME ASCENDING")},
         {QStringLiteral("Betriebscode"), QStringLiteral("DIB.BETRIEBSCODE ASCENDING")}},
        [](QWidget* p) {
            auto* e = new TFModulEdt(QStringLiteral("DIINBETRIEB"), "FDIINBetrieb_Edit",
                                     {{"NAME", "Name"},
                                      {"BETRIEBSCODE", "Betriebscode"},
                                      {"DATEI", "Datei"},
                                      {"IDSCHACHT", "Einleitungsschacht",
                                       QStringLiteral("SELECT ID, BEZEICH FROM SCHACHT ORDER BY BEZEICH")},
                                      {"IDADRESSEBETRIEB", "Adresse Betrieb", ModulListe("ADRESSEN")},
                                      {"IDADRESSEEIGENTUMER", "Adresse Eigentümer", ModulListe("ADRESSEN")},
                                      {"ANMERKUNG", "Anmerkung", QString(), true}},
                                     p);
            e->setWindowTitle(Translate(QStringLiteral("Betrieb")));
            return e;
        });
    // Deleting a company goes through LoescheBetrieb, which also removes the company's dependent
    // rows.
    w->Loeschen = [] { DMDIIN().LoescheBetrieb(); };
    w->AddSeite({QStringLiteral("Genehmigte Stoffe"), &d.QryStoffe, QStringLiteral("Stoffe"),
                 QStringLiteral("DIINSTOFFE"),
                 [w, &d](const QString& m) {
                     // A new approved substance needs a current company with id of 1 or more.
                     // Otherwise the guard shows a message and the edit is skipped.
                     if (m == QLatin1String("NEU") && !d.NeuerStoffMoeglich())
                         return;
                     // Approved substances are edited as module 86 in a new window built for this
                     // call.
                     Bearbeiten(w, 86, d.QryStoffe, m, NewDIINStoffe_Edt(w));
                 },
                 [&d] { d.LoescheStoff(); }});
    ListenMenu(w, {{"Stoffliste", 81}, {"Lagerarten", 80}, {"Genehmigungstyp", 79}});
    // On close, only the sub-page query is closed here.
    w->Schliessen = [] { DMDIIN().QryStoffe.Close(); };
    return w;
}

// Builds the test window (module 84). Its sub-page lists the tested substances. A menu entry and a
// toolbar button both run the evaluation of limit breaches.
TFModulBrow* NewDIINPrufung_Brow()
{
    TDMDIIN& d = DMDIIN();
    auto* w = NeuesModulFenster(
        "FDIINPrufung_Brow", 84, d.QryPrufung, QStringLiteral("DIINPRUFUNG"),
        {{QStringLiteral("Datum"), QStringLiteral("DIPruf.DDATUM ASCENDING")},
         {QStringLiteral("Prüfung"), QStringLiteral("DIPruf.NAME ASCENDING")}},
        [](QWidget* p) {
            auto* e = new TFModulEdt(QStringLiteral("DIINPRUFUNG"), "FDIINPrufung_Edt",
                                     {{"NAME", "Name"},
                                      {"DDATUM", "Datum"},
                                      {"LABOR", "Labor"},
                                      {"IDPROBEART", "Probenahmeart", ModulListe("DIINPROBENAHMEART")},
                                      {"IDSCHACHT", "Schacht", QStringLiteral("SELECT ID, BEZEICH FROM SCHACHT ORDER BY BEZEICH")},
                                      {"IDHALTUNG", "Haltung", QStringLiteral("SELECT ID, BEZEICH FROM HALTUNG ORDER BY BEZEICH")},
                                      {"ANMERKUNG", "Anmerkung", QString(), true}},
                                     p);
            e->setWindowTitle(Translate(QStringLiteral("Prüfung")));
            e->Neu = [] { return QMap<QString, QVariant>{{QStringLiteral("IDBETRIEB"), DMDIIN().BetriebId()}}; };
            return e;
        });
    // The default Edit is copied first and then called from the wrapper, so the guard runs before
    // it without recursion. Only "NEU" is guarded. Editing an existing test goes straight through.
    auto edit = w->Edit;
    w->Edit = [edit, &d](const QString& m) {
        if (m == QLatin1String("NEU") && !d.NeuePrufungMoeglich())
            return;
        edit(m);
    };
    w->Loeschen = [] { DMDIIN().LoeschePrufung(); };
    w->AddSeite({QStringLiteral("Prüfstoffe"), &d.QryPrufStoffe, QStringLiteral("PrufStoffe"),
                 QStringLiteral("DIINPRUFSTOFFE"),
                 [w, &d](const QString& m) {
                     // A new tested substance needs a current test with id of 1 or more.
                     if (m == QLatin1String("NEU") && !d.NeuerPrufStoffMoeglich())
                         return;
                     Bearbeiten(w, 87, d.QryPrufStoffe, m, PrufStoffEdt(w));
                 },
                 [&d] { d.LoeschePrufStoff(); }});
    QAction* pruefen = w->PopupMenu->addAction(Translate(QStringLiteral("Über/Unterschreitungen bestimmen")));
    pruefen->setObjectName(QStringLiteral("MnuPruefe"));
    QObject::connect(pruefen, &QAction::triggered, w, [] { ModulAktion([] { DMDIIN().PrufungBewerten(); }); });
    // The tile button is inserted before the last item of the button bar's layout. This happens
    // only when the bar has a box layout. Otherwise the button is created but not placed.
    QToolButton* knopf = TileButton(w->PanTastenleiste, "BitBtnPruefe", QString(), QStringLiteral("!"),
                                    QColor(0xc6, 0x28, 0x28), Translate(QStringLiteral("Über/Unterschreitungen bestimmen")), 20);
    if (auto* bar = qobject_cast<QBoxLayout*>(w->PanTastenleiste->layout()))
        bar->insertWidget(bar->count() - 1, knopf);
    // A click triggers the menu action, so the button and the menu entry run the same code.
    QObject::connect(knopf, &QToolButton::clicked, pruefen, &QAction::trigger);
    ListenMenu(w, {{"Probenahmeart", 82}});
    w->Schliessen = [] { DMDIIN().QryPrufStoffe.Close(); };
    return w;
}

// Builds the reminder window (module 85) for the current company. A new reminder starts with the
// current company and test ids.
TFModulBrow* NewDIINMahnung_Brow()
{
    TDMDIIN& d = DMDIIN();
    auto* w = NeuesModulFenster(
        "FDIINMahnung_Brow", 85, d.QryMahnung, QStringLiteral("DIINMAHNUNG"),
        {{QStringLiteral("Frist"), QStringLiteral("DIMahn.DFRIST ASCENDING")}}, [](QWidget* p) {
            auto* e = new TFModulEdt(QStringLiteral("DIINMAHNUNG"), "FDIINMahnung_Edt",
                                     {{"DFRIST", "Frist bis"},
                                      {"BETRAG", "Betrag (EUR)"},
                                      {"DATEI", "Datei"},
                                      {"IDMAHNART", "Mahnungsart", ModulListe("DIINVERWART", "BEZEICHNUNG")},
                                      {"IDPRUFUNG", "Prüfung", ModulListe("DIINPRUFUNG")},
                                      {"ANMERKUNG", "Anmerkung", QString(), true}},
                                     p);
            e->setWindowTitle(Translate(QStringLiteral("Mahnung")));
            e->Neu = [] {
                return QMap<QString, QVariant>{{QStringLiteral("IDBETRIEB"), DMDIIN().BetriebId()},
                                               {QStringLiteral("IDPRUFUNG"), DMDIIN().PrufungId()}};
            };
            return e;
        });
    auto edit = w->Edit;
    w->Edit = [edit, &d](const QString& m) {
        // A new reminder needs both a current company and a current test.
        if (m == QLatin1String("NEU") && !d.NeueMahnungMoeglich())
            return;
        edit(m);
    };
    w->Loeschen = [] { DMDIIN().LoescheMahnung(); };
    return w;
}
