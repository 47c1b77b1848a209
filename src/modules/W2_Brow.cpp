/*
 * Builds the two water network browse windows from the generic module browse: the pipelines window
 * with its dependent pages and lookup-list menu, and the house connection window with its support
 * points. Each page and main grid gets an edit handler and a delete handler. The edit handler
 * opens the matching edit window through Bearbeiten, and the delete handler calls DMWasser.
 * InitWindow wires the DMWasser callbacks and close actions, opens the queries and sets the
 * caption. The lambdas keep a reference to the DMWasser object, so that object must outlive these
 * windows.
 */
#include "modules/W2_Brow.h"

#include "base/Messages.h"
#include "modules/DMWasser.h"
#include "modules/W2Edt.h"
#include "records/ModulVerwaltung.h"

#include <QMenu>

namespace {

// Opens an edit window of type Edt for the current row of q. The window lives on the stack,
// parented to the browse window, only for the length of EditModal.
template <class Edt>
void Bearbeiten(TF* browse, int module, const TQuery& q, const QString& mode)
{
    Edt edt(browse);
    // An empty id is passed when the query is closed or has no rows, for example when the user
    // asks for a new row in an empty table.
    const QString id = q.Active() && !q.IsEmpty() ? q.FieldByName(QStringLiteral("ID")).AsString() : QString();
    edt.EditModal(module, mode, browse, id);
}

} // namespace

TFW2Leitung_Brow::TFW2Leitung_Brow(QWidget* parent) : TFModulBrow("FW2Leitung_Brow", parent)
{
    TDMWasser& w = DMWasser();
    // Each page gets its caption, its query, a name, its table, an edit handler and a delete
    // handler. The number given to Bearbeiten is the module number of that page's edit window.
    AddSeite({QStringLiteral("Quellen"), &w.QryW2Quelle, QStringLiteral("W2Quelle"), QStringLiteral("W2_QUELLE"),
              [this, &w](const QString& m) { Bearbeiten<TFW2Quelle_Edt>(this, 98, w.QryW2Quelle, m); },
              [&w] { w.LoescheQuelle(); }});
    AddSeite({QStringLiteral("Pumpen"), &w.QryW2Pumpe, QStringLiteral("W2Pumpe"), QStringLiteral("W2_PUMPE"),
              [this, &w](const QString& m) { Bearbeiten<TFW2Pumpen_Edt>(this, 99, w.QryW2Pumpe, m); },
              [&w] { w.LoeschePumpe(); }});
    AddSeite({QStringLiteral("Stützpunkte"), &w.QryW2StzPkt, QStringLiteral("W2StzPkt"), QStringLiteral("W2_STZPKT"),
              [this, &w](const QString& m) { Bearbeiten<TFW2StzPkt_Edt>(this, 100, w.QryW2StzPkt, m); },
              [&w] { w.LoescheStzPkt(); }});
    AddSeite({QStringLiteral("Knoten"), &w.QryW2Knoten, QStringLiteral("W2Knoten"), QStringLiteral("W2_KNOTEN"),
              [this, &w](const QString& m) { Bearbeiten<TFW2Knoten_Edt>(this, 101, w.QryW2Knoten, m); },
              [&w] { w.LoescheKnoten(); }});
    // The main grid edits and deletes pipelines. The pages only handle their own tables.
    Edit = [this, &w](const QString& m) { Bearbeiten<TFW2Leitung_Edt>(this, 102, w.QryW2Leitung, m); };
    Loeschen = [&w] { w.LoescheLeitung(); };

    auto* listen = PopupMenu->addMenu(Translate(QStringLiteral("Auswahllisten")));
    listen->setObjectName(QStringLiteral("MnuAuswahllisten"));
    // Each lookup list is a caption with the module number of the window that the menu item opens.
    const std::pair<const char*, int> lists[] = {{"Stützpunktart", 103}, {"Leitungstyp", 60}, {"Knotentyp", 61},
                                                 {"Formstücke", 62},    {"Symbole", 59},     {"Druckstufen", 106}};
    for (const auto& [caption, module] : lists) {
        QAction* a = listen->addAction(Translate(QString::fromUtf8(caption)));
        // The number is copied into a plain int so that the lambda captures its own value for each
        // action.
        const int number = module;
        connect(a, &QAction::triggered, this, [number] { Modules().OpenWindow(number); });
    }
}

void TFW2Leitung_Brow::InitWindow(int moduleNumber)
{
    TDMWasser& w = DMWasser();
    // DMWasser calls this back when the pipeline changes, so the caption follows the current
    // pipeline and source.
    w.LeitungGeaendert = [this] { setWindowTitle(DMWasser().LeitungCaption()); };
    // On close, the callback is cleared first, so DMWasser no longer calls into this window. The
    // four page queries are then closed; the pipeline query is not in that list.
    Schliessen = [] {
        DMWasser().LeitungGeaendert = nullptr;
        for (TQuery* q : {&DMWasser().QryW2Quelle, &DMWasser().QryW2Pumpe, &DMWasser().QryW2StzPkt,
                          &DMWasser().QryW2Knoten})
            q->Close();
    };
    // The source query is opened before InitModul opens the pipelines with their three sort
    // orders.
    w.QryW2Quelle.Open();
    InitModul(moduleNumber, &w.QryW2Leitung,
              {{QStringLiteral("Leitung"), QStringLiteral("W2L.NAME ASCENDING")},
               {QStringLiteral("Leitung invers"), QStringLiteral("W2L.NAME DESCENDING")},
               {QStringLiteral("Dimension"), QStringLiteral("W2L.DIMENSION ASCENDING")}});
    // DSQuelleDataChange is called once directly after both queries are set up, and only then is
    // the caption taken from LeitungCaption.
    w.DSQuelleDataChange();
    setWindowTitle(w.LeitungCaption());
}

// The house window has a single page of house support points. Its main grid edits and deletes
// house connection lines.
TFW2Haus_Brow::TFW2Haus_Brow(QWidget* parent) : TFModulBrow("FW2Haus_Brow", parent)
{
    TDMWasser& w = DMWasser();
    AddSeite({QStringLiteral("Stützpunkte"), &w.QryW2StzPktHaus, QStringLiteral("W2StzPktHaus"),
              QStringLiteral("W2_STZPKTHAUS"),
              [this, &w](const QString& m) { Bearbeiten<TFW2StzPktHaus_Edt>(this, 104, w.QryW2StzPktHaus, m); },
              [&w] { w.LoescheStzPktHaus(); }});
    Edit = [this, &w](const QString& m) { Bearbeiten<TFW2LeitungHaus_Edt>(this, 105, w.QryW2LeitungHaus, m); };
    Loeschen = [&w] { w.LoescheLeitungHaus(); };
}

void TFW2Haus_Brow::InitWindow(int moduleNumber)
{
    TDMWasser& w = DMWasser();
    // Closing the window closes only the support point query; the house line query is left to
    // InitModul's own handling.
    Schliessen = [] { DMWasser().QryW2StzPktHaus.Close(); };
    InitModul(moduleNumber, &w.QryW2LeitungHaus,
              {{QStringLiteral("Hausanschlußleitung"), QStringLiteral("W2LH.NAME ASCENDING")},
               {QStringLiteral("Hausanschlußleitung invers"), QStringLiteral("W2LH.NAME DESCENDING")}});
    // DSLeitungHausDataChange is run once directly after InitModul has opened the house lines.
    w.DSLeitungHausDataChange();
}
