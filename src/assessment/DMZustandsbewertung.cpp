#include "assessment/DMZustandsbewertung.h"

#include "db/SqlFunctions.h"

namespace {

QStringList Lines(std::initializer_list<const char*> lines)
{
    QStringList result;
    for (const char* l : lines)
        result << QString::fromUtf8(l);
    return result;
}

int CurrentInt(const TQuery& query, const char* field)
{
    const QString name = QString::fromLatin1(field);
    if (!query.Active() || query.IsEmpty() || !query.HasField(name) || query.FieldByName(name).IsNull())
        return 0;
    return int(query.FieldByName(name).AsInteger());
}

void FilterOn(TQuery& detail, const char* condition, int id)
{
    SetWhere(detail, QString::fromLatin1(condition) + QString::number(id) + QStringLiteral(" AND\n"), true);
}

QStringList KlassenSql(const char* table, const char* prefix)
{
    const QString p = QString::fromLatin1(prefix);
    return {QStringLiteral("SELECT"), p + QStringLiteral(".*,"),
            QStringLiteral("CASE ") + p +
                QStringLiteral(".ZBART WHEN 1 THEN 'Gruppen' WHEN 2 THEN 'ATV' WHEN 3 THEN 'ISYBau' ELSE 'unbekannt' "
                               "END AS ZBARTCALC"),
            QString(), QStringLiteral("FROM"), QString::fromLatin1(table) + QLatin1Char(' ') + p, QString(),
            QStringLiteral("WHERE"), p + QStringLiteral(".ID >= 0 AND"), p + QStringLiteral(".ID IS NOT NULL"),
            QString(), QStringLiteral("ORDER BY"), p + QStringLiteral(".KLASSE ASCENDING")};
}

} // namespace

TDMZustandsbewertung::TDMZustandsbewertung()
{
    QryZB.SQL = Lines({"SELECT", "ZB.*,",
                       "CASE ZB.ART WHEN 1 THEN 'Gruppen' WHEN 2 THEN 'ATV' WHEN 3 THEN 'ISYBau' ELSE 'unbekannt' END "
                       "AS ARTCALC",
                       "", "FROM", "ZB ZB", "", "WHERE", "ZB.ID >= 0 AND", "ZB.ID IS NOT NULL", "", "ORDER BY",
                       "ZB.NAME ASCENDING"});
    // Only entries whose run, section and street exist are shown.
    QryZBListe.SQL = Lines({"SELECT", "ZBL.*,", "H.BEZEICH,",
                            "CASE WHEN UPPER(B.BEFRICHTUNG) = 'I' THEN 'in' ELSE 'gegen' END AS BEFRICHTUNGCALC,",
                            "S.NAME AS STRASSE,", "S.SCHLUESSEL AS STRSCHL,", "B.ZBPUNKTE,", "B.ZBKLASSE,",
                            "B.ZBPRIORI", "", "FROM", "ZBLISTE ZBL",
                            "JOIN TVBEFAHRUNG B ON B.ID = ZBL.IDBEFAHRUNG", "JOIN HALTUNG H ON H.ID = B.IDHALTUNG",
                            "JOIN STRASSE S ON S.ID = H.IDSTRASSE", "", "WHERE", "ZBL.IDZB = 0 AND", "ZBL.ID >= 0", "",
                            "ORDER BY", "ZBL.ID ASCENDING"});
    QryZBReport.SQL = Lines({"SELECT", "ZBR.ID, ZBR.NR, ZBR.TYP, ZBR.IDZB, ZBR.IDBERICHT, ZBR.IDBEFAHRUNG, ZBR.IDEREIGNIS, "
                             "ZBR.TEXT", "", "FROM", "ZBREPORT ZBR", "", "WHERE", "ZBR.IDZB = 0 AND",
                             "ZBR.ID >= 0", "", "ORDER BY", "ZBR.ID ASCENDING"});
    QryZBGruppe1.SQL = Lines({"SELECT", "ZB1.*", "", "FROM", "ZBGRUPPE1 ZB1", "", "WHERE", "ZB1.ID >= 0 AND",
                              "ZB1.ID IS NOT NULL", "", "ORDER BY", "ZB1.ID ASCENDING"});
    QryZBGruppe2.SQL = Lines({"SELECT", "ZB2.*", "", "FROM", "ZBGRUPPE2 ZB2", "", "WHERE", "ZB2.IDGruppe1 = 0 AND",
                              "ZB2.ID >= 0", "", "ORDER BY", "ZB2.ID ASCENDING"});
    QryZBGruppe3.SQL = Lines({"SELECT", "ZB3.*", "", "FROM", "ZBGRUPPE3 ZB3", "", "WHERE", "ZB3.IDGruppe2 = 0 AND",
                              "ZB3.ID >= 0", "", "ORDER BY", "ZB3.PUNKTZAHL ASCENDING"});
    QryZBA2Gruppe.SQL = Lines({"SELECT", "ZBA2.*", "", "FROM", "ZBA2GRUPPE ZBA2", "", "WHERE", "ZBA2.ID >= 0 AND",
                               "ZBA2.ID IS NOT NULL", "", "ORDER BY", "ZBA2.A2GRUPPE ASCENDING"});
    QryZBSchadenPunkte.SQL = KlassenSql("ZBSCHADENPUNKTE", "ZBSP");
    QryZBZustandPunkte.SQL = KlassenSql("ZBZustandPunkte", "ZBZP");

    auto follow = [this](TQuery& master, void (TDMZustandsbewertung::*update)()) {
        master.AddDataListener([this, &master, update](TQuery::DataEvent) {
            if (master.Active())
                (this->*update)();
        });
    };
    follow(QryZB, &TDMZustandsbewertung::DSZBDataChange);
    follow(QryZBGruppe1, &TDMZustandsbewertung::DSZBGruppe1DataChange);
    follow(QryZBGruppe2, &TDMZustandsbewertung::DSZBGruppe2DataChange);
}

std::vector<TQuery*> TDMZustandsbewertung::Queries()
{
    return {&QryZB,        &QryZBListe,    &QryZBReport,        &QryZBGruppe1,      &QryZBGruppe2,
            &QryZBGruppe3, &QryZBA2Gruppe, &QryZBSchadenPunkte, &QryZBZustandPunkte};
}

int TDMZustandsbewertung::ZBId() const { return CurrentInt(QryZB, "ID"); }
int TDMZustandsbewertung::Gruppe1Id() const { return CurrentInt(QryZBGruppe1, "ID"); }
int TDMZustandsbewertung::Gruppe2Id() const { return CurrentInt(QryZBGruppe2, "ID"); }

QString TDMZustandsbewertung::ZBName() const
{
    if (!QryZB.Active() || QryZB.IsEmpty())
        return QString();
    return QryZB.FieldByName(QStringLiteral("NAME")).AsString().trimmed();
}

void TDMZustandsbewertung::DSZBDataChange()
{
    FilterOn(QryZBListe, "ZBL.IDZB = ", ZBId());
    FilterOn(QryZBReport, "ZBR.IDZB = ", ZBId());
}

void TDMZustandsbewertung::DSZBGruppe1DataChange() { FilterOn(QryZBGruppe2, "ZB2.IDGruppe1 = ", Gruppe1Id()); }

void TDMZustandsbewertung::DSZBGruppe2DataChange() { FilterOn(QryZBGruppe3, "ZB3.IDGruppe2 = ", Gruppe2Id()); }

TDMZustandsbewertung& DMZustandsbewertung()
{
    static TDMZustandsbewertung module;
    return module;
}
