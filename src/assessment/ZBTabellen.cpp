#include "assessment/ZBTabellen.h"

#include "db/TQuery.h"

namespace {

TZBBereich Bereich(const TQuery& q, const char* ergebnis)
{
    TZBBereich b;
    b.von = q.FieldByName(QStringLiteral("VON")).AsFloat();
    b.vergleich1 = q.FieldByName(QStringLiteral("VERGLEICH1")).AsString().trimmed();
    b.vergleich2 = q.FieldByName(QStringLiteral("VERGLEICH2")).AsString().trimmed();
    b.bis = q.FieldByName(QStringLiteral("BIS")).AsFloat();
    b.wert = q.FieldByName(QString::fromLatin1(ergebnis)).AsFloat();
    return b;
}

void Lesen(const QString& sql, const std::function<void(const TQuery&)>& zeile)
{
    TQuery q;
    q.SetSqlText(sql);
    q.Open();
    for (; !q.Eof(); q.Next())
        zeile(q);
}

QString Text(const TQuery& q, const char* feld) { return q.FieldByName(QString::fromLatin1(feld)).AsString().trimmed(); }
int Int(const TQuery& q, const char* feld) { return int(q.FieldByName(QString::fromLatin1(feld)).AsInteger()); }

std::vector<TZBBereich> Klassen(const QString& table)
{
    std::vector<TZBBereich> bereiche;
    Lesen(QStringLiteral("SELECT * FROM ") + table +
              QStringLiteral(" WHERE ID >= 0 ORDER BY CASE WHEN KLASSE = 0 THEN 0 ELSE 1 END, ID"),
          [&](const TQuery& q) { bereiche.push_back(Bereich(q, "KLASSE")); });
    return bereiche;
}

} // namespace

TZBTabellen TZBTabellen::Lesen()
{
    TZBTabellen t;
    ::Lesen(QStringLiteral("SELECT * FROM ZBGRUPPE1 WHERE ID >= 0 ORDER BY ID"), [&](const TQuery& q) {
        TZBGruppe g;
        g.id = Int(q, "ID");
        g.name = Text(q, "NAME");
        g.benutzen = Text(q, "BENUTZEN").compare(QLatin1String("N"), Qt::CaseInsensitive) != 0;
        t.gruppen.insert(g.id, g);
    });
    QMap<int, TZBFeldzuordnung> felder;
    QList<std::pair<int, int>> reihenfolge; // group, value row
    ::Lesen(QStringLiteral("SELECT * FROM ZBGRUPPE2 WHERE ID >= 0 ORDER BY ID"), [&](const TQuery& q) {
        TZBFeldzuordnung f;
        f.id = Int(q, "ID");
        f.tabelle = Text(q, "TABELLE");
        f.feld = Text(q, "FELD");
        f.feldtyp = Text(q, "FELDTYP");
        f.verwtabelle = Text(q, "VERWTABELLE");
        felder.insert(f.id, f);
        reihenfolge.append({Int(q, "IDGRUPPE1"), f.id});
    });
    ::Lesen(QStringLiteral("SELECT * FROM ZBGRUPPE3 WHERE ID >= 0 ORDER BY PUNKTZAHL, ID"), [&](const TQuery& q) {
        auto it = felder.find(Int(q, "IDGRUPPE2"));
        if (it != felder.end())
            it->bereiche.push_back(Bereich(q, "PUNKTZAHL"));
    });
    for (const auto& [gruppe, feld] : reihenfolge) {
        auto it = t.gruppen.find(gruppe);
        if (it != t.gruppen.end())
            it->felder.push_back(felder.value(feld));
    }
    ::Lesen(QStringLiteral("SELECT * FROM ZBA2GRUPPE WHERE ID >= 0 ORDER BY ID"), [&](const TQuery& q) {
        t.ausmass[Text(q, "A2GRUPPE").toUpper()].push_back(Bereich(q, "PUNKTZAHL"));
    });
    t.schadenpunkte = Klassen(QStringLiteral("ZBSCHADENPUNKTE"));
    t.zustandpunkte = Klassen(QStringLiteral("ZBZUSTANDPUNKTE"));
    return t;
}
