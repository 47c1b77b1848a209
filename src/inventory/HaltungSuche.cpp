#include "inventory/HaltungSuche.h"

#include "db/TQuery.h"

#include <QCoreApplication>

bool HaltungPasst(const TQuery& query, const THaltungSuche& suche)
{
    const std::pair<const std::optional<QString>&, const char*> kriterien[] = {
        {suche.haltung, "BEZEICH"},       {suche.schachtOben, "SCHACHTOBEN"}, {suche.schachtUnten, "SCHACHTUNTEN"},
        {suche.strasse, "STRASSE"},       {suche.markierung, "MARKIERUNG"},
    };
    for (const auto& [wert, feld] : kriterien) {
        if (wert && query.FieldByName(QString::fromLatin1(feld)).AsString().trimmed() != wert->trimmed())
            return false;
    }
    return true;
}

bool SucheHaltung(TQuery& query, const THaltungSuche& suche, bool nachUnten, bool vonOben, bool weiter)
{
    if (!query.Active() || query.IsEmpty())
        return false;
    const TQuery::Bookmark vorher = query.GetBookmark();
    query.DisableControls();
    struct Enable {
        TQuery& query;
        ~Enable() { query.EnableControls(); }
    } enable{query};
    const auto schritt = [&query, nachUnten] {
        if (nachUnten)
            query.Next();
        else
            query.Prior();
        return nachUnten ? !query.Eof() : !query.Bof();
    };
    bool weiterSuchen = true;
    if (vonOben)
        query.First();
    else if (weiter)
        weiterSuchen = schritt();
    while (weiterSuchen) {
        if (HaltungPasst(query, suche))
            return true;
        QCoreApplication::processEvents();
        weiterSuchen = schritt();
    }
    query.GotoBookmark(vorher);
    return false;
}
