#include "cad/PlanWinkel.h"

#include "base/Messages.h"
#include "cad/PlanDaten.h"
#include "db/BatchTransaction.h"

#include <cmath>

namespace {

// Updates the angles of one table (ZULAUF or ABLAUF); zulauf says which end
// of the section its rows are.
void Tabelle(const QString& tabelle, bool zulauf, const TPlanTabelle& schacht, const TPlanTabelle& haltung,
             const TPlanTabelle& gegenEnde, TWinkelErgebnis& e)
{
    TPlanTabelle enden;
    enden.Lesen(QStringLiteral("SELECT ID, IDSCHACHT, IDHALTUNG, GKR, GKH FROM ") + tabelle +
                QStringLiteral(" WHERE ID > 0 AND IDHALTUNG > 0"));
    TQuery update;
    update.SetSqlText(QStringLiteral("UPDATE ") + tabelle + QStringLiteral(" SET HALTUNGSWINKEL = ? WHERE ID = ?"));
    for (int z = 0; z < enden.Anzahl(); ++z) {
        StepProgress();
        const int h = haltung.Zeile(enden.Ganzzahl(z, QStringLiteral("IDHALTUNG")));
        const qint64 andererSchacht = haltung.Ganzzahl(h, zulauf ? QStringLiteral("IDSCHO") : QStringLiteral("IDSCHU"));
        TPlanPunkt hier, dort;
        const bool schaechte = schacht.Punkt(schacht.Zeile(enden.Ganzzahl(z, QStringLiteral("IDSCHACHT"))), hier) &&
                               schacht.Punkt(schacht.Zeile(andererSchacht), dort);
        if (!schaechte) {
            const int gegen =
                gegenEnde.Zeile(haltung.Ganzzahl(h, zulauf ? QStringLiteral("IDABL") : QStringLiteral("IDZUL")));
            if (h < 0 || !enden.Punkt(z, hier) || !gegenEnde.Punkt(gegen, dort)) {
                ++e.ohneKoordinaten;
                continue;
            }
        }
        if (hier.x == dort.x && hier.y == dort.y) {
            ++e.ohneKoordinaten;
            continue;
        }
        update.SetParams({std::atan2(hier.y - dort.y, dort.x - hier.x), enden.Ganzzahl(z, QStringLiteral("ID"))});
        update.ExecSQL();
        ++e.berechnet;
    }
}

} // namespace

TWinkelErgebnis BerechneHaltungswinkel()
{
    TWinkelErgebnis e;
    TPlanTabelle schacht, haltung, zulauf, ablauf;
    schacht.Lesen(QStringLiteral("SELECT ID, GKR, GKH FROM SCHACHT WHERE ID > 0"));
    haltung.Lesen(QStringLiteral("SELECT ID, IDSCHO, IDSCHU, IDZUL, IDABL FROM HALTUNG WHERE ID > 0"));
    zulauf.Lesen(QStringLiteral("SELECT ID, GKR, GKH FROM ZULAUF WHERE ID > 0"));
    ablauf.Lesen(QStringLiteral("SELECT ID, GKR, GKH FROM ABLAUF WHERE ID > 0"));
    TProgress progress(QStringLiteral("Berechne Textwinkel ..."), zulauf.Anzahl() + ablauf.Anzahl());
    BatchTransaction batch(QStringLiteral("DB"), 10000);
    Tabelle(QStringLiteral("ZULAUF"), true, schacht, haltung, ablauf, e);
    Tabelle(QStringLiteral("ABLAUF"), false, schacht, haltung, zulauf, e);
    return e;
}
