#pragma once

#include <QString>
#include <QStringList>

#include <array>

class TQuery;

// What belongs to a manhole, as the manholes window counts, numbers and
// deletes it. Deleting manholes and the details of a manhole asks and
// refuses as the user sees it. The statements are those
// of the inventory deletes (BestandSchreiben); a failing statement raises
// AppError and ends the deletion there, what ran before stays done.

// What belongs to a manhole: the counts of covers, corners, weirs, gate
// valves, inlets and outlets, and the designation of the section attached
// to each of its inlets and outlets.
struct TSchachtDetails {
    std::array<int, 6> counts{};
    QStringList haltungen;

    int Details() const;
    // The details and the attached sections.
    int Objekte() const { return Details() + int(haltungen.size()); }
    // One line per kind that is there: the count, a blank and "Deckel",
    // "Ecken", "Wehre", "Schieber", "Zuläufe" or "Abläufe".
    QString Zeilen() const;
};
TSchachtDetails SchachtDetails(int id);

// "Löschen": a system entry and a manhole with details are refused with a
// message; otherwise, after the question, the manhole is deleted. True
// when it was deleted.
bool SchachtLoeschen(int id, const QString& bezeich);

// "gesamtes Bauwerk löschen": lists the details and the attached sections
// and, after two questions, deletes the sections (freeing their other
// ends), the details and the manhole. A manhole without anything is
// deleted without a question. True when it was deleted.
bool BauwerkLoeschen(int id);

// The detail records of the lower area that can be deleted.
enum class TSchachtDetail { Deckel, Zulauf, Ablauf };
// Deletes the current record of the detail query after the question; an
// inlet or outlet attached to a section is refused, an empty list told.
// True when a record was deleted.
bool SchachtDetailLoeschen(TSchachtDetail art, const TQuery& detail);

// The ID of the record that follows the current one (the one before it at
// the end of the query), -1 when there is no other record: where a browse
// window stands after the current record was deleted.
int FolgendeId(const TQuery& query);

// The number of a new cover, inlet or outlet: one above the highest NR in
// the manhole's list (1 for an empty list).
int NaechsteNr(const TQuery& liste);
