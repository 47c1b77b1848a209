#include "assessment/DMZustandsbewertung.h"

#include "db/SqlFunctions.h"
#include "modules/ModulSql.h"

namespace {

int AktuelleId(const TQuery& query)
{
    return query.Active() && !query.IsEmpty() ? int(query.FieldByName(QStringLiteral("ID")).AsInteger()) : 0;
}

void FilterOn(TQuery& detail, const char* condition, int id)
{
    SetWhere(detail, QString::fromLatin1(condition) + QString::number(id) + QStringLiteral(" AND\n"), true);
}

// A browse query with a computed column after the table's own.
QStringList MitSpalte(QStringList sql, const QString& spalte)
{
    if (!sql[1].endsWith(QLatin1Char(',')))
        sql[1] += QLatin1Char(',');
    sql.insert(2, sql.value(2) == QLatin1String("FROM") ? spalte : spalte + QLatin1Char(','));
    return sql;
}

// The method as text ("Gruppen", "ATV", "ISYBau", else "unbekannt").
QString ArtText(const QString& column, const char* name)
{
    return QStringLiteral("CASE ") + column +
           QStringLiteral(" WHEN 1 THEN 'Gruppen' WHEN 2 THEN 'ATV' WHEN 3 THEN 'ISYBau' ELSE 'unbekannt' END AS ") +
           QLatin1String(name);
}

QStringList KlassenSql(const QString& table, const QString& alias)
{
    return MitSpalte(ModulBrowseSql(table, alias, alias + QStringLiteral(".ID >= 0 AND"), {},
                                    alias + QStringLiteral(".KLASSE ASCENDING")),
                     ArtText(alias + QStringLiteral(".ZBART"), "ZBARTCALC"));
}

} // namespace

TDMZustandsbewertung::TDMZustandsbewertung()
{
    QryZB.SQL = MitSpalte(ModulBrowseSql(QStringLiteral("ZB"), QStringLiteral("ZB"), QStringLiteral("ZB.ID >= 0 AND"),
                                         {}, QStringLiteral("ZB.NAME ASCENDING")),
                          ArtText(QStringLiteral("ZB.ART"), "ARTCALC"));
    // Only entries whose run, section and street exist are shown.
    QryZBListe.SQL = MitSpalte(
        ModulBrowseSql(QStringLiteral("ZBLISTE"), QStringLiteral("ZBL"), QStringLiteral("ZBL.IDZB = 0 AND"),
                       {{QStringLiteral("TVBEFAHRUNG"), QStringLiteral("B"), QString(),
                         {QStringLiteral("ZBPUNKTE"), QStringLiteral("ZBKLASSE"), QStringLiteral("ZBPRIORI")},
                         QStringLiteral("B.ID = ZBL.IDBEFAHRUNG")},
                        {QStringLiteral("HALTUNG"), QStringLiteral("H"), QString(), {QStringLiteral("BEZEICH")},
                         QStringLiteral("H.ID = B.IDHALTUNG")},
                        {QStringLiteral("STRASSE"), QStringLiteral("S"), QString(),
                         {QStringLiteral("NAME AS STRASSE"), QStringLiteral("SCHLUESSEL AS STRSCHL")},
                         QStringLiteral("S.ID = H.IDSTRASSE")}},
                       QStringLiteral("ZBL.ID ASCENDING")),
        QStringLiteral("CASE WHEN UPPER(B.BEFRICHTUNG) = 'I' THEN 'in' ELSE 'gegen' END AS BEFRICHTUNGCALC"));
    // The text comes last, where the grid gives it the room that is left.
    QryZBReport.SQL = ModulBrowseSql(QStringLiteral("ZBREPORT"), QStringLiteral("ZBR"),
                                     QStringLiteral("ZBR.IDZB = 0 AND"), {}, QStringLiteral("ZBR.ID ASCENDING"));
    QryZBReport.SQL[1] = QStringLiteral(
        "ZBR.ID, ZBR.NR, ZBR.TYP, ZBR.IDZB, ZBR.IDBERICHT, ZBR.IDBEFAHRUNG, ZBR.IDEREIGNIS, ZBR.TEXT");
    QryZBGruppe1.SQL = ModulBrowseSql(QStringLiteral("ZBGRUPPE1"), QStringLiteral("ZB1"),
                                      QStringLiteral("ZB1.ID >= 0 AND"), {}, QStringLiteral("ZB1.ID ASCENDING"));
    QryZBGruppe2.SQL = ModulBrowseSql(QStringLiteral("ZBGRUPPE2"), QStringLiteral("ZB2"),
                                      QStringLiteral("ZB2.IDGruppe1 = 0 AND"), {}, QStringLiteral("ZB2.ID ASCENDING"));
    QryZBGruppe3.SQL = ModulBrowseSql(QStringLiteral("ZBGRUPPE3"), QStringLiteral("ZB3"),
                                      QStringLiteral("ZB3.IDGruppe2 = 0 AND"), {},
                                      QStringLiteral("ZB3.PUNKTZAHL ASCENDING"));
    QryZBA2Gruppe.SQL = ModulBrowseSql(QStringLiteral("ZBA2GRUPPE"), QStringLiteral("ZBA2"),
                                       QStringLiteral("ZBA2.ID >= 0 AND"), {}, QStringLiteral("ZBA2.A2GRUPPE ASCENDING"));
    QryZBSchadenPunkte.SQL = KlassenSql(QStringLiteral("ZBSCHADENPUNKTE"), QStringLiteral("ZBSP"));
    QryZBZustandPunkte.SQL = KlassenSql(QStringLiteral("ZBZustandPunkte"), QStringLiteral("ZBZP"));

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

int TDMZustandsbewertung::ZBId() const { return AktuelleId(QryZB); }
int TDMZustandsbewertung::Gruppe1Id() const { return AktuelleId(QryZBGruppe1); }
int TDMZustandsbewertung::Gruppe2Id() const { return AktuelleId(QryZBGruppe2); }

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
