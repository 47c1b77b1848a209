#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The stored settings of a browse window, keyed by its window name <W>:
// filters (selektieren.ini), sort orders (sortieren.ini), the panels and
// fonts (fenster.ini) and the grid layout (dbgrid.ini). A file that
// cannot be written is reported and the window goes on (WriteSettings).

// Titles shown in a box and, for each title, its SQL text (the filter line
// of the WHERE clause or the terms after ORDER BY); index is the selected
// entry, -1 for none.
struct TNamedList {
    QStringList titles;
    QStringList texts;
    int index = -1;

    int count() const { return int(titles.size()); }
    QString title() const { return index >= 0 && index < count() ? titles[index] : QString(); }
    QString text() const { return index >= 0 && index < count() ? texts[index] : QString(); }
};

// The filters of [<W>_SELECTVALUES]: one key per filter (key = title,
// value = WHERE line, default " ") in file order, the entry [LastIndex] <W>
// selected (the first when the index is out of range). Without any stored
// filter the single filter "alle" = prefix + ".ID >=0 AND".
TNamedList ReadFilterList(const QString& window, const QString& prefix);

// The filter line as it goes into the query: every "|" removed.
QString FilterLineForQuery(const QString& where);

// The sort orders of [<W>_Sort] (AnzahlSortierungen, Sort_Title_i,
// Sort_SQL_i, default "unbekannt") with [LastIndex] <W> selected. An
// index beyond the list selects the first entry.
TNamedList ReadSortList(const QString& window);
// Replaces the section [<W>_Sort] by the given list.
void WriteSortList(const QString& window, const TNamedList& sorts);

// [LastIndex] <W> of selektieren.ini and of sortieren.ini.
void WriteLastIndex(const QString& window, int filterIndex, int sortIndex);

// The switches and fonts of fenster.ini [<W>].
inline const QString DefaultBrowseFontText = QStringLiteral("Arial,10,0,1,0,0,0,");
struct TBrowsePanels {
    bool tastenleiste = true; // TASTENLEISTE
    bool statusleiste = false; // STATUSLEISTE
    int statusleisteHohe = 0; // STATUSLEISTEHOHE
    QString fensterFont = DefaultBrowseFontText;
    QString gridFont = DefaultBrowseFontText;
    QString gridTitelFont = DefaultBrowseFontText;
};
TBrowsePanels ReadBrowsePanels(const QString& window, int designedHeight);
void WriteBrowsePanels(const QString& window, const TBrowsePanels& panels);

// The colour of the data rows of a grid never set up (Windows colour number).
constexpr int DefaultGridColor = 15400959;
// Stored column widths above this are cut to it.
constexpr int MaxStoredColumnWidth = 550;

// A grid layout as dbgrid.ini [<W>GRID] keeps it; columns in their order on
// screen. Alignment 0 left, 1 right, 2 centre.
struct TGridColumn {
    QString fieldName;
    QString title;
    int width = 64;
    int color = DefaultGridColor;
    int alignment = 0;
};
struct TGridLayout {
    int color = DefaultGridColor;
    std::vector<TGridColumn> columns;
};

// Erases the section and writes ColCount, DBGColor and per column Width_i,
// Fieldname_i, TitleCaption_i, Color_i, Alignment_i.
void WriteGridLayout(const QString& window, const TGridLayout& layout);
// The stored layout over the current one: the grid colour from DBGColor;
// with ColCount 0 nothing else; otherwise ColCount columns, each taking
// field name, title and colour from the file (defaults: the current column
// i, or for the colour the grid colour), the width as the smaller of 550
// and the stored width, and the alignment when it is 0, 1 or 2.
TGridLayout ReadGridLayout(const QString& window, const TGridLayout& current);
// Removes the stored layout ("Spaltendefinitionen in Auslieferungszustand").
void EraseGridLayout(const QString& window);

// The options of a search window: suchen.ini [LISTESUCHEN_<W>].
struct TSearchOptions {
    bool nachUnten = true;
    bool nachOben = false;
    bool vonOben = false;
    int x = 4;
    int y = 7;
    int width = 560;
    int height = 129;
    // Whether the window's place was ever written; a search window never
    // placed opens centred on the main window.
    bool saved = false;
};
TSearchOptions ReadSearchOptions(const QString& window);
void WriteSearchOptions(const QString& window, const TSearchOptions& options);
