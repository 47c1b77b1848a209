#pragma once

#include <QString>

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
