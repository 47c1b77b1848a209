/*
 * Builds the edit windows of the water network tables, one constructor per table, each passing
 * TFModulEdt the table name, an object name and an ordered field list. Field lists are put
 * together from shared parts: Lage for the position fields and Mit for joining lists. Every
 * constructor then sets the window title and Neu, the function that presets a new row. It also
 * points Liste at the matching DMWasser query and sets the status text shown when a new row is
 * saved. Neu reads the current master id from DMWasser only when it is called, not when the window
 * is built.
 */
#include "modules/W2Edt.h"

#include "base/Messages.h"
#include "inventory/DBFelder.h"
#include "modules/DMWasser.h"

namespace {

// Returns the SQL that TDBLookupComboBox builds for a lookup list over the named table, for fields
// chosen from a list.
QString Auswahl(const char* table) { return TDBLookupComboBox::ListSql(QString::fromLatin1(table)); }

// The five position fields that several tables share: two coordinates, a height and the two origin
// fields, each with its own lookup list.
std::vector<TModulFeld> Lage()
{
    return {{"GKR", "GK rechts"},
            {"GKH", "GK hoch"},
            {"GKHOEHE", "Höhe"},
            {"IDGKHER", "Herkunft Lage", Auswahl("GKHERKUNFT")},
            {"IDHOEHEHER", "Herkunft Höhe", Auswahl("HOEHEHERKUNFT")}};
}

// Returns a followed by b in the same order. a is taken by value, so the caller's list is never
// changed. Duplicates are kept: joining a list with itself gives every field twice.
std::vector<TModulFeld> Mit(std::vector<TModulFeld> a, const std::vector<TModulFeld>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Default values for a new row: IDTYP is always 2, and when master is given that column is set to
// id. For example, Eingabe("IDW2_QUELLE", 7) gives {IDTYP: 2, IDW2_QUELLE: 7}, while Eingabe()
// gives only {IDTYP: 2}.
QMap<QString, QVariant> Eingabe(const char* master = nullptr, int id = 0)
{
    QMap<QString, QVariant> werte{{QStringLiteral("IDTYP"), 2}};
    if (master)
        werte.insert(QString::fromLatin1(master), id);
    return werte;
}

} // namespace

// Sources come first in the field list with name, make and year, then the position fields, then
// address, symbol and note.
TFW2Quelle_Edt::TFW2Quelle_Edt(QWidget* parent)
    : TFModulEdt(QStringLiteral("W2_QUELLE"), "FW2Quelle_Edt",
                 Mit(Mit({{"NAME", "Name"}, {"FABRIKAT", "Fabrikat"}, {"BAUJAHR", "Baujahr"}}, Lage()),
                     {{"IDSTRASSE", "Straße", Auswahl("STRASSE")},
                      {"IDORTSLAGE", "Ortslage", Auswahl("ORTSLAGE")},
                      {"IDGEMEINDE", "Gemeinde", Auswahl("GEMEINDE")},
                      {"IDSYMBOL", "Symbol", Auswahl("SYMBOL")},
                      {"ANMERKUNG", "Anmerkung", QString(), true}}),
                 parent)
{
    setWindowTitle(Translate(QStringLiteral("Wasserquelle")));
    // A new source has no master, so only IDTYP is preset.
    Neu = [] { return Eingabe(); };
    Liste = &DMWasser().QryW2Quelle;
    StatusNeu = QStringLiteral("Speichere neue Wasserquelle");
}

// Pumps refer to a source and to an inbound and an outbound node, which are chosen from the module
// lists of those tables.
TFW2Pumpen_Edt::TFW2Pumpen_Edt(QWidget* parent)
    : TFModulEdt(QStringLiteral("W2_PUMPE"), "FW2Pumpen_Edt",
                 {{"NAME", "Name"},
                  {"IDW2_QUELLE", "Quelle", ModulListe("W2_QUELLE")},
                  {"IDKNOTENEIN", "Knoten ein", ModulListe("W2_KNOTEN")},
                  {"IDKNOTENAUS", "Knoten aus", ModulListe("W2_KNOTEN")},
                  {"IDSYMBOL", "Symbol", Auswahl("SYMBOL")},
                  {"ANMERKUNG", "Anmerkung", QString(), true}},
                 parent)
{
    setWindowTitle(Translate(QStringLiteral("Wasserpumpe")));
    // DMWasser().QuelleId() is read each time a new pump is made, so the pump goes to whichever
    // source is current at that moment.
    Neu = [] { return Eingabe("IDW2_QUELLE", DMWasser().QuelleId()); };
    Liste = &DMWasser().QryW2Pumpe;
    StatusNeu = QStringLiteral("Speichere neue Pumpe");
}

// Nodes get their name, the position fields and a note.
TFW2Knoten_Edt::TFW2Knoten_Edt(QWidget* parent)
    : TFModulEdt(QStringLiteral("W2_KNOTEN"), "FW2Knoten_Edt",
                 Mit(Mit({{"NAME", "Name"}}, Lage()), {{"ANMERKUNG", "Anmerkung", QString(), true}}), parent)
{
    setWindowTitle(Translate(QStringLiteral("Knoten")));
    Neu = [] { return Eingabe(); };
    Liste = &DMWasser().QryW2Knoten;
    StatusNeu = QStringLiteral("Speichere neuen Knoten");
}

// Pipelines carry no position fields. Both end nodes come from the node table, and both companies
// come from the ADRESSEN lookup.
TFW2Leitung_Edt::TFW2Leitung_Edt(QWidget* parent)
    : TFModulEdt(QStringLiteral("W2_LEITUNG"), "FW2Leitung_Edt",
                 {{"NAME", "Name"},
                  {"NAME1", "Name 1"},
                  {"NAME2", "Name 2"},
                  {"NAME3", "Name 3"},
                  {"DIMENSION", "Dimension (mm)"},
                  {"VERLEGETIEFE", "Verlegetiefe (m)"},
                  {"VERLEGEDATUM", "Verlegedatum"},
                  {"AUFMESSDATUM", "Aufmessdatum"},
                  {"IDW2_QUELLE", "Quelle", ModulListe("W2_QUELLE")},
                  {"IDKNOTEN1", "Knoten 1", ModulListe("W2_KNOTEN")},
                  {"IDKNOTEN2", "Knoten 2", ModulListe("W2_KNOTEN")},
                  {"IDMATERIAL", "Material", Auswahl("MATERIAL")},
                  {"IDMATERIALINNEN", "Material innen", Auswahl("MATERIAL")},
                  {"IDW2_DRUCKSTUFE", "Druckstufe", Auswahl("W2_DRUCKSTUFEN")},
                  {"IDSTRASSE", "Straße", Auswahl("STRASSE")},
                  {"IDORTSLAGE", "Ortslage", Auswahl("ORTSLAGE")},
                  {"IDGEMEINDE", "Gemeinde", Auswahl("GEMEINDE")},
                  {"IDFIRMAROHRBAU", "Firma Rohrbau", Auswahl("ADRESSEN")},
                  {"IDFIRMATIEFBAU", "Firma Tiefbau", Auswahl("ADRESSEN")},
                  {"ANMERKUNG", "Anmerkung", QString(), true}},
                 parent)
{
    setWindowTitle(Translate(QStringLiteral("Wasserleitung")));
    // A new pipeline is preset with the current source, read when the row is created.
    Neu = [] { return Eingabe("IDW2_QUELLE", DMWasser().QuelleId()); };
    Liste = &DMWasser().QryW2Leitung;
    StatusNeu = QStringLiteral("Speichere neue Wasserleitung");
}

// Support points come after the shared position fields and refer to a pipeline and a point kind.
TFW2StzPkt_Edt::TFW2StzPkt_Edt(QWidget* parent)
    : TFModulEdt(QStringLiteral("W2_STZPKT"), "FW2StzPkt_Edt",
                 Mit(Mit({{"NAME", "Name"}, {"NUMMER", "Nummer"}}, Lage()),
                     {{"IDW2_LEITUNG", "Leitung", ModulListe("W2_LEITUNG")},
                      {"IDW2_STZPKTART", "Stützpunktart", Auswahl("W2_STZPKTART")},
                      {"IDSYMBOL", "Symbol", Auswahl("SYMBOL")},
                      {"ANMERKUNG", "Anmerkung", QString(), true}}),
                 parent)
{
    setWindowTitle(Translate(QStringLiteral("Stützpunkt")));
    // A new support point belongs to the pipeline that is current in DMWasser when it is created.
    Neu = [] { return Eingabe("IDW2_LEITUNG", DMWasser().LeitungId()); };
    Liste = &DMWasser().QryW2StzPkt;
    StatusNeu = QStringLiteral("Speichere neuen Stützpunkt");
}

// House lines refer to a pipeline and to a support point of the main network; no master is preset
// for a new one.
TFW2LeitungHaus_Edt::TFW2LeitungHaus_Edt(QWidget* parent)
    : TFModulEdt(QStringLiteral("W2_LEITUNGHAUS"), "FW2LeitungHaus_Edt",
                 {{"NAME", "Name"},
                  {"NAME1", "Name 1"},
                  {"NAME2", "Name 2"},
                  {"NAME3", "Name 3"},
                  {"DIMENSION", "Dimension (mm)"},
                  {"IDW2_LEITUNG", "Leitung", ModulListe("W2_LEITUNG")},
                  {"IDW2_STZPKT", "Stützpunkt", ModulListe("W2_STZPKT")},
                  {"IDMATERIAL", "Material", Auswahl("MATERIAL")},
                  {"IDMATERIALINNEN", "Material innen", Auswahl("MATERIAL")},
                  {"ANMERKUNG", "Anmerkung", QString(), true}},
                 parent)
{
    setWindowTitle(Translate(QStringLiteral("Hausanschlußleitung")));
    // Unlike the other child tables, a new house line gets only IDTYP, so its pipeline and support
    // point have to be chosen by hand.
    Neu = [] { return Eingabe(); };
    Liste = &DMWasser().QryW2LeitungHaus;
    StatusNeu = QStringLiteral("Speichere neue Hausanschlußleitung");
}

// House support points use the same layout as support points, but they refer to a house line
// instead of a pipeline.
TFW2StzPktHaus_Edt::TFW2StzPktHaus_Edt(QWidget* parent)
    : TFModulEdt(QStringLiteral("W2_STZPKTHAUS"), "FW2StzPktHaus_Edt",
                 Mit(Mit({{"NAME", "Name"}, {"NUMMER", "Nummer"}}, Lage()),
                     {{"IDW2_LEITUNGHAUS", "Hausanschlußleitung", ModulListe("W2_LEITUNGHAUS")},
                      {"IDW2_STZPKTART", "Stützpunktart", Auswahl("W2_STZPKTART")},
                      {"IDSYMBOL", "Symbol", Auswahl("SYMBOL")},
                      {"ANMERKUNG", "Anmerkung", QString(), true}}),
                 parent)
{
    setWindowTitle(Translate(QStringLiteral("Stützpunkt Hausanschluß")));
    // A new house support point takes the current house line from DMWasser at the moment it is
    // created.
    Neu = [] { return Eingabe("IDW2_LEITUNGHAUS", DMWasser().LeitungHausId()); };
    Liste = &DMWasser().QryW2StzPktHaus;
    StatusNeu = QStringLiteral("Speichere neuen Stützpunkt");
}
