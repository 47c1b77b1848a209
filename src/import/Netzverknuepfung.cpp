#include "import/Netzverknuepfung.h"

#include "base/AppError.h"
#include "base/Messages.h"
#include "db/TQuery.h"
#include "import/IdVorrat.h"
#include "import/ImportLauf.h"
#include "inventory/BestandSchreiben.h"

#include <map>
#include <vector>

namespace {

struct TSchachtDaten {
    QString name, ort, strasse;
};

struct TZulaufDaten {
    QString id, vschacht, kanalart, material, profil, breite, hoehe;
};

// Every row of the statement, its values as text (empty for NULL).
std::vector<QStringList> Zeilen(const QString& sql, std::vector<QVariant> params = {})
{
    TQuery q;
    q.SetSqlText(sql);
    q.SetParams(std::move(params));
    q.Open();
    std::vector<QStringList> zeilen;
    zeilen.reserve(std::size_t(q.RecordCount()));
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList werte;
        for (int i = 0; i < q.FieldCount(); ++i)
            werte << (q.Fields(i).IsNull() ? QString() : q.Fields(i).AsString());
        zeilen.push_back(werte);
    }
    return zeilen;
}

} // namespace

THaltungsnamen::THaltungsnamen()
{
    for (const QStringList& z : Zeilen(QStringLiteral("SELECT BEZEICH FROM HALTUNG WHERE BEZEICH IS NOT NULL")))
        m_vergeben.insert(z[0]);
}

QString THaltungsnamen::Frei(const QString& name)
{
    QString frei = name;
    for (int n = 2; m_vergeben.count(frei) > 0; ++n)
        frei = name + QStringLiteral("_") + QString::number(n);
    m_vergeben.insert(frei);
    return frei;
}

void Netzverknuepfung(TImportLauf& lauf, bool zulaufdaten, TIdVorrat& ids)
{
    lauf.Log(Translate(QStringLiteral("Erstelle Netzverknüpfungen ...")));
    const std::vector<QStringList> ablaeufe =
        Zeilen(QStringLiteral("SELECT ID, IDSCHACHT, VSCHACHT FROM ABLAUF WHERE IDIMPGRUPPE = ? AND IDHALTUNG = 0 "
                              "ORDER BY ID"),
               {QVariant(lauf.GruppeId())});
    if (ablaeufe.empty())
        return;
    std::map<QString, TSchachtDaten> schaechte; // by ID
    std::multimap<QString, QString> schachtIds; // name -> ID
    for (const QStringList& z : Zeilen(QStringLiteral("SELECT ID, BEZEICH, IDORT, IDSTRASSE FROM SCHACHT"))) {
        schaechte[z[0]] = {z[1], z[2], z[3]};
        schachtIds.emplace(z[1], z[0]);
    }
    std::multimap<QString, TZulaufDaten> zulaeufe; // by manhole ID
    for (const QStringList& z : Zeilen(QStringLiteral("SELECT IDSCHACHT, ID, VSCHACHT, IDKANALART, IDMATERIAL, "
                                                      "IDPROFILART, PROFILBREITE, PROFILHOEHE FROM ZULAUF")))
        zulaeufe.emplace(z[0], TZulaufDaten{z[1], z[2], z[3], z[4], z[5], z[6], z[7]});
    THaltungsnamen namen;

    TProgress progress(Translate(QStringLiteral("Erstelle Netzverknüpfungen ...")), int(ablaeufe.size()));
    for (const QStringList& ablauf : ablaeufe) {
        lauf.Schritt();
        const QString& id = ablauf[0];
        const QString& schacht = ablauf[1];
        if (schacht.isEmpty() || schacht == QLatin1String("0")) {
            lauf.Log(Translate(QStringLiteral("Fehler 2: Zulauf ist nicht mit Schacht verknüpft: IDZulauf:")) + id);
            continue;
        }
        const auto oben = schaechte.find(schacht);
        if (oben == schaechte.end()) {
            lauf.Log(Translate(QStringLiteral("Fehler 2a: Zulauf ist mit mehreren Schächten verknüpft: IDZulauf:")) + id);
            continue;
        }
        if (schachtIds.count(ablauf[2]) != 1) {
            lauf.Log(Translate(QStringLiteral("Fehler 3: Zu verbindender Schacht wurde nicht gefunden:  ZulaufVSchacht:")) +
                     ablauf[2]);
            continue;
        }
        const QString unten = schachtIds.find(ablauf[2])->second;
        std::vector<const TZulaufDaten*> passend;
        const auto [von, bis] = zulaeufe.equal_range(unten);
        for (auto it = von; it != bis; ++it) {
            if (it->second.vschacht == oben->second.name)
                passend.push_back(&it->second);
        }
        if (passend.size() != 1) {
            lauf.Log(Translate(QStringLiteral("Fehler 4: Der mit [")) + oben->second.name +
                     Translate(QStringLiteral("] verbundene Schacht hat keinen Zulauf!: ZulaufVSchacht:")) +
                     (passend.empty() ? QString() : passend.front()->vschacht));
            continue;
        }
        const TZulaufDaten& zulauf = *passend.front();
        THaltung h;
        h.ID = ids.Naechste(QStringLiteral("HALTUNG"));
        h.Bezeich = namen.Frei(oben->second.name);
        h.IDAbl = id;
        h.IDZul = zulauf.id;
        h.IDSchO = schacht;
        h.IDSchU = unten;
        h.IDImpgruppe = QString::number(lauf.GruppeId());
        if (zulaufdaten) {
            h.IDKanalart = zulauf.kanalart;
            h.IDMaterial = zulauf.material;
            h.IDProfil = zulauf.profil;
            h.Profilbreite = zulauf.breite;
            h.Profilhoehe = zulauf.hoehe;
            h.IDOrt = oben->second.ort;
            h.IDStrasse = oben->second.strasse;
        }
        try {
            InsertHaltung(h, true);
        } catch (const AppError& e) {
            lauf.Log(Translate(QStringLiteral("Fehler: ")) + e.message());
        }
    }
}
