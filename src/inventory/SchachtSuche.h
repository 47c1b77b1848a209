#pragma once

#include <QString>

#include <functional>
#include <optional>

class TQuery;

// The search over the manholes query: each criterion that is set must
// equal the record's value, both trimmed, case-sensitively. With no
// criterion set every record matches.
struct TSchachtSuche {
    std::optional<QString> schacht;    // BEZEICH
    std::optional<QString> schachtAlt; // BEZEICH2, the historic designation
};

bool SchachtPasst(const TQuery& query, const TSchachtSuche& suche);

// The pass of a search window over its query: from the current record
// (from the first with vonOben; after one step in the direction with
// weiter) down or up until a record passes or the end is reached, letting
// pending events run between records. Found: the query stays on the
// record. Not found: the record that was current before becomes current
// again. The query's listeners are told once at the end.
bool SucheDatensatz(TQuery& query, const std::function<bool(const TQuery&)>& passt, bool nachUnten, bool vonOben,
                    bool weiter);

// The criteria of the manhole search window as suchen.ini [SSUCHEN] keeps
// them: CBSCHACHT and CBSCHACHTALT (check boxes), TESCHACHT and
// TESCHACHTALT (texts).
struct TSchachtSuchKriterien {
    bool cbSchacht = false;
    bool cbSchachtAlt = false;
    QString teSchacht;
    QString teSchachtAlt;

    TSchachtSuche Suche() const;
};
TSchachtSuchKriterien ReadSchachtSuchKriterien();
void WriteSchachtSuchKriterien(const TSchachtSuchKriterien& kriterien);
