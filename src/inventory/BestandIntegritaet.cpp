#include "inventory/BestandIntegritaet.h"

#include "base/Messages.h"
#include "db/BatchTransaction.h"
#include "db/SqlFunctions.h"
#include "db/TQuery.h"
#include "inventory/BestandSchreiben.h"
#include "inventory/DMDBBestand.h"

namespace {

// The first cover of the manhole by number: its point, height and the
// origin of its coordinates; empty texts without a cover.
struct Deckelpunkt {
    QString gkr, gkh, gkhoehe, idgkher;
};

Deckelpunkt ErsterDeckel(int schachtId)
{
    TQuery q;
    q.SetSqlText(QStringLiteral("SELECT GKR, GKH, GKHOEHE, IDGKHER FROM DECKEL WHERE IDSCHACHT = ? ORDER BY NR, ID"));
    q.SetParams({schachtId});
    q.Open();
    if (q.IsEmpty())
        return {};
    return {q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(2).AsString(), q.Fields(3).AsString()};
}

bool HatPartner(const QString& table, int haltungId)
{
    return GetAnzahl(QStringLiteral("DB"), QStringLiteral("SELECT ID FROM ") + table +
                                               QStringLiteral(" WHERE IDHaltung = ") + QString::number(haltungId)) > 0;
}

} // namespace

int RepairInletsOutlets(TQuery& haltungen)
{
    ShowStatus(Translate(QStringLiteral("Prüfe Integrität von Zu/Abläufen")), 3);
    const int current = DMBestand().HaltungId();
    int created = 0;
    {
        BatchTransaction batch(QStringLiteral("DB"));
        const TControlsDisabled disabled(haltungen);
        const TProgress progress(Translate(QStringLiteral("Zu/Abläufe")), haltungen.RecordCount());
        for (haltungen.First(); !haltungen.Eof(); haltungen.Next()) {
            auto field = [&haltungen](const char* name) {
                return haltungen.FieldByName(QString::fromLatin1(name)).AsString().trimmed();
            };
            const int id = int(haltungen.FieldByName(QStringLiteral("ID")).AsInteger());
            for (const bool inlet : {true, false}) {
                const int schacht =
                    int(haltungen.FieldByName(inlet ? QStringLiteral("IDSCHU") : QStringLiteral("IDSCHO")).AsInteger());
                if (schacht <= 0 || HatPartner(inlet ? QStringLiteral("ZULAUF") : QStringLiteral("ABLAUF"), id))
                    continue;
                const Deckelpunkt deckel = ErsterDeckel(schacht);
                TZuAblauf r;
                r.IDSchacht = QString::number(schacht);
                r.IDHaltung = QString::number(id);
                r.NR = QStringLiteral("0");
                // The manhole at the other end of the section.
                r.VSchacht = field(inlet ? "SCHACHTOBEN" : "SCHACHTUNTEN");
                r.IDImpGruppe = QStringLiteral("3");
                r.GKR = deckel.gkr;
                r.GKH = deckel.gkh;
                r.GKHoehe = deckel.gkhoehe;
                r.IDGKHer = deckel.idgkher;
                r.IDProfilart = field("IDPROFIL");
                r.ProfilHoehe = field("PROFILHOEHE");
                r.Profilbreite = field("PROFILBREITE");
                r.IDKanalart = field("IDKANALART");
                r.IDMaterial = field("IDMATERIAL");
                InsertZuAblauf(r, inlet, false);
                ++created;
            }
            StepProgress();
        }
    }
    TDMBestand::RefreshTo(haltungen, current);
    ShowStatus(QString(), 0);
    return created;
}
