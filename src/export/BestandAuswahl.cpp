#include "export/BestandAuswahl.h"

#include "base/AppError.h"
#include "base/Formatting.h"
#include "db/SqlFunctions.h"
#include "inventory/DMDBBestand.h"

TBestandAuswahl TBestandAuswahl::AusFenstern()
{
    const TDMBestand& dm = DMBestand();
    return {dm.QryHaltung.SQL, dm.QrySchacht.SQL, dm.QryAnschlussPkt.SQL, dm.QryLeitung.SQL};
}

QStringList MitFilter(const QStringList& browseSql, const QString& filterZeile)
{
    QStringList sql = browseSql;
    for (qsizetype i = 0; i + 1 < sql.size(); ++i) {
        if (sql[i].trimmed().compare(QLatin1String("WHERE"), Qt::CaseInsensitive) == 0) {
            sql[i + 1] = filterZeile;
            return sql;
        }
    }
    throw AppError(QStringLiteral("interner Fehler: WHERE fehlt in ") + browseSql.join(QLatin1Char(' ')));
}

const QVariant& TZeilenFelder::Wert(const QString& feld)
{
    auto it = m_index.constFind(feld);
    if (it == m_index.constEnd())
        it = m_index.insert(feld, m_query.FieldIndex(feld));
    return m_query.Value(m_query.RecNo(), *it);
}

QString TZeilenFelder::Text(const QString& feld) { return VariantToText(Wert(feld)); }

int ZeilenDerTabelle(const QString& tabelle)
{
    int n = 0;
    GetInt(QStringLiteral("DB"), QStringLiteral("SELECT COUNT(*) AS N FROM ") + tabelle, QStringLiteral("N"), n);
    return n;
}

void JedeZeile(const QStringList& sql, const std::function<void(TZeilenFelder&)>& zeile)
{
    TQuery q;
    q.SQL = sql;
    TZeilenFelder felder(q);
    q.ForEachRow([&] { zeile(felder); });
}

TDetailZeilen::TDetailZeilen(const QString& tabelle, const QString& parent, const QString& spalten,
                             const QString& ordnung)
{
    m_query.SetSqlText(QStringLiteral("SELECT ") + parent + QStringLiteral(", ") + spalten + QStringLiteral(" FROM ") +
                       tabelle + QStringLiteral(" WHERE ") + parent + QStringLiteral(" > 0 ORDER BY ") + parent +
                       QStringLiteral(", ") + ordnung);
    m_query.Open();
    for (int row = 0; row < m_query.RecordCount(); ++row) {
        const qint64 id = m_query.Value(row, 0).toLongLong();
        auto it = m_bereiche.find(id);
        if (it == m_bereiche.end())
            m_bereiche.insert(id, {row, 1});
        else
            ++it->second;
    }
}

std::pair<int, int> TDetailZeilen::Bereich(qint64 parentId) const
{
    return m_bereiche.value(parentId, std::pair<int, int>{-1, 0});
}

const QVariant& TDetailZeilen::Wert(int zeile, const QString& feld) const
{
    return m_query.Value(zeile, m_query.FieldIndex(feld));
}

QString TDetailZeilen::Text(int zeile, const QString& feld) const { return VariantToText(Wert(zeile, feld)); }
