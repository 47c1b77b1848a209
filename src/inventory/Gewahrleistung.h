#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

class TQuery;

// The warranty check of sections: the period GEWAHRLERST (days) runs from
// the construction date DBAUJAHR.
struct TGewahrleistung {
    QString schachtOben; // names the section in the lines
    QDate baujahr;
    int tage = 0;
};

// The lines of the check for today: a period that ends within the advance
// (days) is announced with the days left, one that has ended is listed
// only with abgelaufeneAuflisten; a period ending today lists nothing.
QStringList GewahrleistungZeilen(const std::vector<TGewahrleistung>& haltungen, const QDate& heute, int vorlauf,
                                 bool abgelaufeneAuflisten);

// The sections of the query (its current filter) that have a construction
// date; the query returns to its record afterwards.
std::vector<TGewahrleistung> GewahrleistungenDerHaltungen(TQuery& query);

// The whole check as the dialog runs it, written into the message window:
// the sections (with haltungen), the repairs (with sanierungen, for which
// no data exist), then "Ende der Prüfung.".
void GewahrleistungPruefen(TQuery& query, bool haltungen, bool sanierungen, bool abgelaufeneAuflisten,
                           const QDate& heute, int vorlauf);
