/*
 * Builds the warranty report of sections and writes it to the message window.
 * GewahrleistungenDerHaltungen reads the upper manhole, the construction date and the warranty
 * days of each record in the query. GewahrleistungZeilen turns each entry into a translated line,
 * depending on where today falls against the end of the period. GewahrleistungPruefen runs both
 * between LogOpen and LogFinish, so every line lands in one message window with its caption.
 */
#include "inventory/Gewahrleistung.h"

#include "base/Formatting.h"
#include "base/Messages.h"
#include "db/TQuery.h"

QStringList GewahrleistungZeilen(const std::vector<TGewahrleistung>& haltungen, const QDate& heute, int vorlauf,
                                 bool abgelaufeneAuflisten)
{
    const QString abgelaufen =
        Translate(QStringLiteral("Gewährleistungsfrist ist abgelaufen für Haltung %s seit %s Tagen, also am %s"));
    const QString laeuftAb = Translate(QStringLiteral("Gewährleistungsfrist läuft ab für Haltung %s in %s Tagen, also am %s"));
    // The three "%s" in turn; a designation that holds "%s" itself stays as it is.
    const auto zeile = [](QString text, const QString& haltung, qint64 tage, const QDate& ende) {
        qsizetype from = 0;
        for (const QString& wert : {haltung, QString::number(tage), DateToText(ende)}) {
            const qsizetype at = text.indexOf(QLatin1String("%s"), from);
            // When a translation holds fewer than three "%s", the values left over are dropped
            // rather than appended.
            if (at < 0)
                break;
            text.replace(at, 2, wert);
            from = at + wert.size();
        }
        return text;
    };
    QStringList zeilen;
    for (const TGewahrleistung& h : haltungen) {
        if (!h.baujahr.isValid())
            continue;
        // The end is the construction date plus the period in days; for example, a period of 30
        // days ends on day 30 after construction.
        const QDate ende = h.baujahr.addDays(h.tage);
        // Continuing the example with a vorlauf of 10: days 20 to 29 announce the end (day 25
        // reads "in 5 Tagen"), day 30 writes nothing, and from day 31 on the line is the expired
        // one ("seit 1 Tagen"). A vorlauf of 0 or less never announces.
        if (heute > ende) {
            if (abgelaufeneAuflisten)
                zeilen << zeile(abgelaufen, h.schachtOben, ende.daysTo(heute), ende);
        } else if (heute < ende && heute >= ende.addDays(-vorlauf)) {
            zeilen << zeile(laeuftAb, h.schachtOben, heute.daysTo(ende), ende);
        }
    }
    return zeilen;
}

std::vector<TGewahrleistung> GewahrleistungenDerHaltungen(TQuery& query)
{
    std::vector<TGewahrleistung> haltungen;
    // An inactive or empty query gives no entries and leaves the cursor untouched.
    if (!query.Active() || query.IsEmpty())
        return haltungen;
    // The loop walks the cursor over every record, so the current record is saved here and
    // restored before returning.
    const TQuery::Bookmark vorher = query.GetBookmark();
    const TControlsDisabled disabled(query);
    for (query.First(); !query.Eof(); query.Next()) {
        const TField baujahr = query.FieldByName(QStringLiteral("DBAUJAHR"));
        // Sections without a construction date have no period to check and are left out entirely.
        if (baujahr.IsNull())
            continue;
        haltungen.push_back({query.FieldByName(QStringLiteral("SCHACHTOBEN")).AsString().trimmed(),
                             baujahr.AsDateTime().date(),
                             int(query.FieldByName(QStringLiteral("GEWAHRLERST")).AsInteger())});
    }
    query.GotoBookmark(vorher);
    return haltungen;
}

void GewahrleistungPruefen(TQuery& query, bool haltungen, bool sanierungen, bool abgelaufeneAuflisten,
                           const QDate& heute, int vorlauf)
{
    LogOpen(Translate(QStringLiteral("bitte warten...")));
    if (haltungen) {
        LogAdd(Translate(QStringLiteral("Prüfung der Gewährleistungsfrist der Haltungen")));
        for (const QString& zeile :
             GewahrleistungZeilen(GewahrleistungenDerHaltungen(query), heute, vorlauf, abgelaufeneAuflisten))
            LogAdd(zeile);
    }
    if (sanierungen) {
        LogAdd(Translate(QStringLiteral("Prüfung der Gewährleistungsfrist der Sanierungen von Haltungen")));
        // The repairs part writes only this fixed message; the repair period options are not read.
        LogAdd(Translate(QStringLiteral("Fehler 1623 Es stehen keine Sanierungsdaten zur Verfügung.")));
    }
    LogAdd(Translate(QStringLiteral("Ende der Prüfung.")));
    LogCaption(Translate(QStringLiteral("Ergebnisse der Gewährleistungsprüfung.")));
    LogFinish();
}
