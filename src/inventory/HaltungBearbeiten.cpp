#include "inventory/HaltungBearbeiten.h"

#include "db/TQuery.h"
#include "inventory/Datensatz.h"

int HaltungSpeichern(TDatensatz& haltung, const THaltungEnden& enden, std::vector<TDatensatz>& zuAblaeufe)
{
    const int id = haltung.IsNew() ? 0 : haltung.Id();
    PartnerPruefen(HaltungsEnde::Ablauf, enden.ablauf, id);
    PartnerPruefen(HaltungsEnde::Zulauf, enden.zulauf, id);
    if (enden.ablauf != enden.ablaufAlt || haltung.IsNew())
        haltung.SetValue(QStringLiteral("IDABL"), enden.ablauf);
    if (enden.zulauf != enden.zulaufAlt || haltung.IsNew())
        haltung.SetValue(QStringLiteral("IDZUL"), enden.zulauf);
    const int saved = haltung.Post();
    VerknuepfungVerschieben(saved, HaltungsEnde::Ablauf, enden.ablaufAlt, enden.ablauf);
    VerknuepfungVerschieben(saved, HaltungsEnde::Zulauf, enden.zulaufAlt, enden.zulauf);
    for (TDatensatz& zuAblauf : zuAblaeufe)
        zuAblauf.Post();
    return saved;
}

QStringList MarkierungWerte()
{
    TQuery q(QStringLiteral("DB"));
    q.SetSqlText(QStringLiteral("SELECT DISTINCT MARKIERUNG FROM HALTUNG WHERE MARKIERUNG IS NOT NULL ORDER BY 1"));
    q.Open();
    QStringList result;
    for (; !q.Eof(); q.Next()) {
        const QString value = q.Fields(0).AsString().trimmed();
        if (!value.isEmpty() && !result.contains(value))
            result << value;
    }
    return result;
}

bool GewaehrleistungTage(const QDate& baujahr, const QDate& ende, int& tage)
{
    const qint64 days = baujahr.daysTo(ende);
    if (days < 0)
        return false;
    tage = int(days);
    return true;
}
