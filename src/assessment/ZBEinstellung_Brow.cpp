/*
 * Creates the browse window for each rating-settings module from 71 to 76, each with its query,
 * table, sort entries and a factory for its edit window. The range tables 73 to 76 use
 * TFZBBereich_Edt through BereichEdt. BereichEdt fixes the second operator at "<" and can merge
 * extra defaults into a new row. Windows 72 and 73 set Koppeln to the data module's change handler
 * of the table above them. Any other number yields nullptr.
 */
#include "assessment/ZBEinstellung_Brow.h"

#include "assessment/DMZustandsbewertung.h"
#include "assessment/ZBBereich_Edt.h"
#include "assessment/ZBGruppe2_Edt.h"
#include "base/Messages.h"
#include "modules/Plan_Brow.h"

namespace {

using Sorts = std::vector<std::pair<QString, QString>>;

// Each sort also as title + " invers", descending.
Sorts MitInvers(std::initializer_list<std::pair<const char*, const char*>> sorts)
{
    // For {"A2Gruppe+Von", "ZBA2.A2GRUPPE,ZBA2.VON"} this yields "ZBA2.A2GRUPPE,ZBA2.VON
    // ASCENDING". It also yields "A2Gruppe+Von invers" with "ZBA2.A2GRUPPE DESCENDING,ZBA2.VON
    // DESCENDING".
    Sorts result;
    for (const auto& [title, order] : sorts) {
        const QString t = QString::fromUtf8(title);
        const QString o = QString::fromLatin1(order);
        result.emplace_back(t, o + QStringLiteral(" ASCENDING"));
        // DESCENDING is put before every comma, so each column is reversed and not just the last.
        // The ascending form relies on the SQL default for the earlier columns.
        result.emplace_back(t + QStringLiteral(" invers"), QString(o).replace(QLatin1Char(','), QStringLiteral(" DESCENDING,")) +
                                                              QStringLiteral(" DESCENDING"));
    }
    return result;
}

// A fixed three-row list of ID and label selected from RDB$DATABASE, Firebird's one-row system
// table. It is given as the list of the ZBART field in windows 75 and 76.
const QString ArtListe = QStringLiteral("SELECT 1, 'Gruppen' FROM RDB$DATABASE UNION ALL SELECT 2, 'ATV' FROM "
                                        "RDB$DATABASE UNION ALL SELECT 3, 'ISYBau' FROM RDB$DATABASE");

TFModulEdt* BereichEdt(QWidget* p, const char* table, const char* name, const char* titel,
                       const std::vector<TModulFeld>& felder, const char* vergleich1,
                       QMap<QString, QVariant> (*zusatz)())
{
    // The second operator of a new range row is "<" for every table; only the first operator
    // varies: "<=" for 73 and 76, ">=" for 74 and 75.
    auto* e = new TFZBBereich_Edt(QString::fromLatin1(table), name, felder, QString::fromLatin1(vergleich1),
                                  QStringLiteral("<"), p);
    e->setWindowTitle(Translate(QString::fromUtf8(titel)));
    if (zusatz) {
        // The old Neu is copied before it is replaced, so the new lambda calls the old defaults
        // rather than itself. Keys from zusatz then overwrite equal keys of those defaults.
        const auto basis = e->Neu;
        e->Neu = [basis, zusatz] {
            QMap<QString, QVariant> werte = basis();
            const QMap<QString, QVariant> mehr = zusatz();
            for (auto it = mehr.begin(); it != mehr.end(); ++it)
                werte.insert(it.key(), it.value());
            return werte;
        };
    }
    return e;
}

// Extra defaults of new damage and condition class rows: IDTYP 2 and ZBART 1, which is the
// "Gruppen" entry of ArtListe.
QMap<QString, QVariant> Klassenzeile() { return {{QStringLiteral("IDTYP"), 2}, {QStringLiteral("ZBART"), 1}}; }

} // namespace

TFModulBrow* NewZBEinstellung_Brow(int moduleNumber)
{
    TDMZustandsbewertung& dm = DMZustandsbewertung();
    switch (moduleNumber) {
    case 71:
        return NeuesModulFenster("FZBGruppe1_Brow", 71, dm.QryZBGruppe1, QStringLiteral("ZBGRUPPE1"),
                                 {{QStringLiteral("Gruppe"), QStringLiteral("ZB1.ID ASCENDING")}}, [](QWidget* p) {
                                     auto* e = new TFModulEdt(QStringLiteral("ZBGRUPPE1"), "FZBGruppe1_Edt",
                                                              {{"NAME", "Gruppenname"}, {"BENUTZEN", "benutzen (J/N)"}}, p);
                                     e->setWindowTitle(Translate(QStringLiteral("Bewertungsgruppe")));
                                     // A new weighting group starts with BENUTZEN set to "J".
                                     e->Neu = [] { return QMap<QString, QVariant>{{QStringLiteral("BENUTZEN"), QStringLiteral("J")}}; };
                                     return e;
                                 });
    case 72: {
        TFModulBrow* w = NeuesModulFenster("FZBGruppe2_Brow", 72, dm.QryZBGruppe2, QStringLiteral("ZBGRUPPE2"),
                                 {{QStringLiteral("ID"), QStringLiteral("ZB2.ID ASCENDING")}},
                                 [](QWidget* p) { return new TFZBGruppe2_Edt(p); });
        w->Koppeln = [] { DMZustandsbewertung().DSZBGruppe1DataChange(); };
        return w;
    }
    case 73: {
        TFModulBrow* w = NeuesModulFenster("FZBGruppe3_Brow", 73, dm.QryZBGruppe3, QStringLiteral("ZBGRUPPE3"),
                                 {{QStringLiteral("Faktor"), QStringLiteral("ZB3.PUNKTZAHL ASCENDING")}}, [](QWidget* p) {
                                     // The zusatz lambda runs each time a row is created, so
                                     // IDGRUPPE2 is the value row that is current at that moment.
                                     return BereichEdt(p, "ZBGRUPPE3", "FZBGruppe3_Edt", "Wertebereich",
                                                       {{"PUNKTZAHL", "Faktor"}}, "<=", [] {
                                                           return QMap<QString, QVariant>{
                                                               {QStringLiteral("IDGRUPPE2"), DMZustandsbewertung().Gruppe2Id()}};
                                                       });
                                 });
        w->Koppeln = [] { DMZustandsbewertung().DSZBGruppe2DataChange(); };
        return w;
    }
    case 74:
        return NeuesModulFenster("FZBA2Gruppe_Brow", 74, dm.QryZBA2Gruppe, QStringLiteral("ZBA2GRUPPE"),
                                 MitInvers({{"A2Gruppe", "ZBA2.A2GRUPPE"},
                                            {"A2Gruppe+PunktZahl", "ZBA2.A2GRUPPE,ZBA2.PUNKTZAHL"},
                                            {"A2Gruppe+Von", "ZBA2.A2GRUPPE,ZBA2.VON"}}),
                                 [](QWidget* p) {
                                     // Extent ranges pass no zusatz, so a new row gets only the
                                     // two operators.
                                     return BereichEdt(p, "ZBA2GRUPPE", "FZBA2Gruppe_Edt", "Ausmaßzuordnung",
                                                       {{"A2GRUPPE", "A2Gruppe"}, {"PUNKTZAHL", "Punkktzahl"}}, ">=", nullptr);
                                 });
    case 75:
        return NeuesModulFenster("FSchadenPunkte_Brow", 75, dm.QryZBSchadenPunkte, QStringLiteral("ZBSCHADENPUNKTE"),
                                 MitInvers({{"Schadenklasse", "ZBSP.KLASSE"}}), [](QWidget* p) {
                                     return BereichEdt(p, "ZBSCHADENPUNKTE", "FSchadenPunkte_Edt", "Schadenpunkte",
                                                       {{"KLASSE", "Schadenklasse"}, {"ZBART", "Berechnungsart", ArtListe}},
                                                       ">=", Klassenzeile);
                                 });
    case 76:
        return NeuesModulFenster("FZustandspunkte_Brow", 76, dm.QryZBZustandPunkte, QStringLiteral("ZBZUSTANDPUNKTE"),
                                 MitInvers({{"Zustandsklasse", "ZBZP.KLASSE"}}), [](QWidget* p) {
                                     return BereichEdt(p, "ZBZUSTANDPUNKTE", "FZustandspunkte_Edt", "Zustandspunkte",
                                                       {{"KLASSE", "Zustandsklasse"}, {"ZBART", "Berechnungsart", ArtListe}},
                                                       "<=", Klassenzeile);
                                 });
    // An unknown module number creates no window.
    default:
        return nullptr;
    }
}
