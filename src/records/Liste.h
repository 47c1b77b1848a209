#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class GridView;
class TQuery;

// The work of the lookup list windows without their widgets: the default
// sort orders, the reference check and the deletion of an entry, saving
// an entry from the edit window, and the test of the search window.

// The default sort orders of a list window (titles translated), order
// texts with the table's prefix.
std::vector<std::pair<QString, QString>> ListeSortierungen(const QString& prefix);

// A table whose field refers to the list, with the number of its rows that
// hold the entry.
struct TListeReferenz {
    QString table;
    QString field;
    int count = 0;
};
// Every field of the data dictionary whose referenced table (LookupS) is
// the list table, with its rows that refer to the entry; only those with
// rows. Raises the engine's error.
std::vector<TListeReferenz> ListeReferenzen(const QString& table, int id);

// The check before an entry of a list (or of a module's own list) is
// deleted: when other tables refer to the entry, the references are written
// to the message window with "Der Listeneintrag konnte nicht gelöscht
// werden." and the result is true (the entry must stay). Raises the
// engine's error.
bool ListeReferenzenMelden(const QString& table, int id);

// The deletion of the list entry on the current record of the list query,
// with its questions and texts: a system entry (IDTYP 1) is refused; a
// referenced entry is refused and its references written to the message
// window; otherwise it is deleted on yes and the query stands on the
// following record (the grid, when one is given, follows). True when the
// entry was deleted. Errors are shown as
// "Fehler beim Löschen eines Listeneintrags: ".
bool ListeEintragLoeschen(TQuery& query, const QString& table, GridView* grid);

// An entry as the edit window shows it.
struct TListeEintrag {
    QString schluessel;
    QString name;
    QString nameLang;
    QString zbrbf;
};
// The next key of the table: its largest SCHLUESSEL + 1 (1 for an empty table).
int ListeNaechsterSchluessel(const QString& table);
// Checks the typed numbers (SCHLUESSEL a whole number, ZBRBF a number) and
// writes the entry: mode "NEU" inserts it with the next free ID, import
// group 2 and IDTYP 2 and gives its ID; "EDT" updates the row of the ID.
// Raises AppError with the message for a typed number that is none and
// the engine's error.
int ListeEintragSpeichern(const QString& table, const QString& mode, int id, const TListeEintrag& eintrag);

// The criteria of the list search: each checked one must equal its column
// (SCHLUESSEL, NAME, NAMELANG), both sides trimmed.
struct TListeSuche {
    bool schluessel = false;
    bool name = false;
    bool nameLang = false;
    QString teSchluessel;
    QString teName;
    QString teNameLang;
};
bool ListeEintragPasst(const TQuery& query, const TListeSuche& suche);
