#include "inventory/HaltungVerknuepfung.h"

#include "base/AppError.h"
#include "base/Messages.h"
#include "db/TQuery.h"

#include <QVariant>

namespace {

const QString DB = QStringLiteral("DB");

QString Alias(HaltungsEnde ende) { return ende == HaltungsEnde::Ablauf ? QStringLiteral("ABL") : QStringLiteral("ZUL"); }

} // namespace

QString EndeTabelle(HaltungsEnde ende)
{
    return ende == HaltungsEnde::Ablauf ? QStringLiteral("ABLAUF") : QStringLiteral("ZULAUF");
}

void THaltungVerknuepfung::Neu() { *this = THaltungVerknuepfung(); }

void THaltungVerknuepfung::Bearbeiten(int haltungId, int schachtOben, int schachtUnten, int ablauf, int zulauf)
{
    m_neu = false;
    m_editierbar = false;
    m_haltung = haltungId;
    m_schachtOben = schachtOben;
    m_schachtUnten = schachtUnten;
    m_ablauf = ablauf;
    m_zulauf = zulauf;
}

void THaltungVerknuepfung::Editierbar()
{
    if (!m_neu)
        m_editierbar = true;
}

std::vector<SchachtAngebot> THaltungVerknuepfung::Schaechte(HaltungsEnde ende) const
{
    const QString a = Alias(ende);
    TQuery q(DB);
    QString partner = a + QStringLiteral(".IDHALTUNG = 0");
    if (!m_neu) {
        partner = QLatin1Char('(') + partner + QStringLiteral(" OR ") + a + QStringLiteral(".IDHALTUNG = ?)");
        q.SetParams({QVariant(m_haltung)});
    }
    q.SetSqlText(QStringLiteral("SELECT DISTINCT S.ID, S.BEZEICH FROM SCHACHT S, ") + EndeTabelle(ende) +
                 QLatin1Char(' ') + a + QStringLiteral(" WHERE ") + a + QStringLiteral(".IDSCHACHT = S.ID AND S.ID > 0 AND ") +
                 a + QStringLiteral(".ID > 0 AND ") + partner + QStringLiteral(" ORDER BY S.BEZEICH"));
    q.Open();
    std::vector<SchachtAngebot> result;
    for (; !q.Eof(); q.Next())
        result.push_back({int(q.Fields(0).AsInteger()), q.Fields(1).AsString()});
    return result;
}

QString THaltungVerknuepfung::ListenFilter(HaltungsEnde ende, int schachtId) const
{
    const QString a = Alias(ende);
    const QString schacht = a + QStringLiteral(".IDSCHACHT = ") + QString::number(schachtId);
    if (!IstEditierbar())
        return schacht + QStringLiteral(" AND ") + a + QStringLiteral(".IDHALTUNG = ") + QString::number(m_haltung) +
               QStringLiteral(" AND");
    if (!m_neu && schachtId == Schacht(ende))
        return schacht + QStringLiteral(" AND ") + a + QStringLiteral(".ID > 0 AND (") + a +
               QStringLiteral(".IDHALTUNG = 0 OR ") + a + QStringLiteral(".ID = ") + QString::number(Gemerkt(ende)) +
               QStringLiteral(") AND");
    return a + QStringLiteral(".IDHALTUNG = 0 AND ") + schacht + QStringLiteral(" AND ") + a + QStringLiteral(".ID > 0 AND");
}

QStringList ZuAblaufListeSql(HaltungsEnde ende)
{
    const QString a = Alias(ende);
    const auto col = [&a](const char* name) -> QString { return a + QLatin1Char('.') + QLatin1String(name); };
    return {
        QStringLiteral("SELECT"),
        col("NR") + QLatin1Char(','),
        col("VSCHACHT") + QLatin1Char(','),
        QStringLiteral("PRO.NAME AS PROFILART,"),
        col("PROFILBREITE") + QLatin1Char(','),
        col("PROFILHOEHE") + QLatin1Char(','),
        QStringLiteral("Mat.NAME AS MATERIAL,"),
        col("GKHOEHE") + QLatin1Char(','),
        col("ID") + QLatin1Char(','),
        col("IDSCHACHT") + QLatin1Char(','),
        col("IDHALTUNG") + QLatin1Char(','),
        col("GKR") + QLatin1Char(','),
        col("GKH") + QLatin1Char(','),
        col("IDGKHER") + QLatin1Char(','),
        col("IDHOEHEHER") + QLatin1Char(','),
        col("IDPROFILART") + QLatin1Char(','),
        col("IDKANALART") + QLatin1Char(','),
        col("IDMATERIAL"),
        QString(),
        QStringLiteral("FROM"),
        EndeTabelle(ende) + QLatin1Char(' ') + a,
        QStringLiteral("LEFT JOIN PROFIL PRO ON ") + col("IDPROFILART") + QStringLiteral(" = PRO.ID"),
        QStringLiteral("LEFT JOIN MATERIAL Mat ON ") + col("IDMATERIAL") + QStringLiteral(" = Mat.ID"),
        QString(),
        QStringLiteral("WHERE"),
        a + QStringLiteral(".IDSCHACHT = 0 AND ") + a + QStringLiteral(".ID < 0 AND"),
        col("ID") + QStringLiteral(" >= 0"),
        QString(),
        QStringLiteral("ORDER BY"),
        col("NR"),
    };
}

int ZuAblaufListeSichtbar() { return 7; }

void PartnerPruefen(HaltungsEnde ende, int partner, int haltungId)
{
    if (partner == 0)
        return;
    TQuery check(DB);
    check.SetSqlText(QStringLiteral("SELECT IDHALTUNG FROM ") + EndeTabelle(ende) + QStringLiteral(" WHERE ID = ?"));
    check.SetParams({QVariant(partner)});
    check.Open();
    const QString kind = Translate(ende == HaltungsEnde::Ablauf ? QStringLiteral("Ablauf") : QStringLiteral("Zulauf"));
    if (check.IsEmpty())
        throw AppError(Translate(QStringLiteral("Der %1 %2 existiert nicht.")).arg(kind).arg(partner));
    const qint64 owner = check.Fields(0).AsInteger();
    if (owner != 0 && owner != haltungId)
        throw AppError(
            Translate(QStringLiteral("Der %1 %2 ist bereits mit einer anderen Haltung verknüpft.")).arg(kind).arg(partner));
}

void VerknuepfungVerschieben(int haltungId, HaltungsEnde ende, int alt, int neu)
{
    if (alt == neu)
        return;
    const QString table = EndeTabelle(ende);
    if (neu > 0) {
        PartnerPruefen(ende, neu, haltungId);
        TQuery link(DB);
        link.SetSqlText(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET IDHALTUNG = ? WHERE ID = ?"));
        link.SetParams({QVariant(haltungId), QVariant(neu)});
        link.ExecSQL();
    }
    if (alt > 0) {
        // Only while it is still this section's: another section may have
        // taken it meanwhile.
        TQuery release(DB);
        release.SetSqlText(QStringLiteral("UPDATE ") + table +
                           QStringLiteral(" SET IDHALTUNG = 0 WHERE ID = ? AND IDHALTUNG = ?"));
        release.SetParams({QVariant(alt), QVariant(haltungId)});
        release.ExecSQL();
    }
}
