#include "records/BrowseSettings.h"

#include "base/IniFile.h"
#include "base/SettingsFiles.h"

namespace {

const QString LastIndex = QStringLiteral("LastIndex");

QString FilterSection(const QString& window) { return window + QStringLiteral("_SELECTVALUES"); }
QString SortSection(const QString& window) { return window + QStringLiteral("_Sort"); }
QString GridSection(const QString& window) { return window + QStringLiteral("GRID"); }
QString SearchSection(const QString& window) { return QStringLiteral("LISTESUCHEN_") + window; }

QString Num(int value) { return QString::number(value); }
QString Flag(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

} // namespace

TNamedList ReadFilterList(const QString& window, const QString& prefix)
{
    const QString file = IniFiles().Selektieren;
    TNamedList filters;
    filters.titles = ReadSectionKeys(FilterSection(window), file);
    for (const QString& title : filters.titles)
        filters.texts << ReadString(FilterSection(window), title, file, QStringLiteral(" "));
    if (filters.titles.isEmpty()) {
        filters.titles << QStringLiteral("alle");
        filters.texts << prefix + QStringLiteral(".ID >=0 AND");
        filters.index = 0;
        return filters;
    }
    const int last = ReadInteger(LastIndex, window, file, 0);
    filters.index = last >= 0 && last < filters.count() ? last : 0;
    return filters;
}

QString FilterLineForQuery(const QString& where)
{
    QString line = where;
    line.remove(QLatin1Char('|'));
    return line;
}

TNamedList ReadSortList(const QString& window)
{
    const QString file = IniFiles().Sortieren;
    const QString section = SortSection(window);
    TNamedList sorts;
    const int count = ReadInteger(section, QStringLiteral("AnzahlSortierungen"), file, 0);
    for (int i = 0; i < count; ++i) {
        sorts.titles << ReadString(section, QStringLiteral("Sort_Title_") + Num(i), file, QStringLiteral("unbekannt"));
        sorts.texts << ReadString(section, QStringLiteral("Sort_SQL_") + Num(i), file, QStringLiteral("unbekannt"));
    }
    if (count > 0) {
        // An index beyond the list (a list shortened elsewhere) would leave
        // the window without any order: the first entry is taken instead.
        const int last = ReadInteger(LastIndex, window, file, 0);
        sorts.index = last >= 0 && last < count ? last : 0;
    }
    return sorts;
}

void WriteSortList(const QString& window, const TNamedList& sorts)
{
    const QString file = IniFiles().Sortieren;
    const QString section = SortSection(window);
    EraseSettingsSection(section, file);
    QList<IniEntry> entries{{section, QStringLiteral("AnzahlSortierungen"), Num(sorts.count())}};
    for (int i = 0; i < sorts.count(); ++i) {
        entries.append({section, QStringLiteral("Sort_Title_") + Num(i), sorts.titles[i]});
        entries.append({section, QStringLiteral("Sort_SQL_") + Num(i), sorts.texts.value(i)});
    }
    WriteSettings(file, entries);
}

void WriteLastIndex(const QString& window, int filterIndex, int sortIndex)
{
    WriteSetting(LastIndex, window, IniFiles().Selektieren, Num(filterIndex));
    WriteSetting(LastIndex, window, IniFiles().Sortieren, Num(sortIndex));
}

TBrowsePanels ReadBrowsePanels(const QString& window, int designedHeight)
{
    const QString file = IniFiles().Fenster;
    TBrowsePanels p;
    p.tastenleiste = ReadBool(window, QStringLiteral("TASTENLEISTE"), file, true);
    p.statusleiste = ReadBool(window, QStringLiteral("STATUSLEISTE"), file, false);
    p.statusleisteHohe = ReadInteger(window, QStringLiteral("STATUSLEISTEHOHE"), file, designedHeight);
    p.fensterFont = ReadString(window, QStringLiteral("FensterFont"), file, DefaultBrowseFontText);
    p.gridFont = ReadString(window, QStringLiteral("GridFont"), file, DefaultBrowseFontText);
    p.gridTitelFont = ReadString(window, QStringLiteral("GridTitelFont"), file, DefaultBrowseFontText);
    return p;
}

void WriteBrowsePanels(const QString& window, const TBrowsePanels& p)
{
    WriteSettings(IniFiles().Fenster, {{window, QStringLiteral("TASTENLEISTE"), Flag(p.tastenleiste)},
                                       {window, QStringLiteral("STATUSLEISTE"), Flag(p.statusleiste)},
                                       {window, QStringLiteral("STATUSLEISTEHOHE"), Num(p.statusleisteHohe)},
                                       {window, QStringLiteral("FensterFont"), p.fensterFont},
                                       {window, QStringLiteral("GridTitelFont"), p.gridTitelFont},
                                       {window, QStringLiteral("GridFont"), p.gridFont}});
}

void WriteGridLayout(const QString& window, const TGridLayout& layout)
{
    const QString file = IniFiles().DBGrid;
    const QString section = GridSection(window);
    EraseSettingsSection(section, file);
    QList<IniEntry> entries{{section, QStringLiteral("ColCount"), Num(int(layout.columns.size()))},
                            {section, QStringLiteral("DBGColor"), Num(layout.color)}};
    for (std::size_t c = 0; c < layout.columns.size(); ++c) {
        const TGridColumn& col = layout.columns[c];
        const QString i = Num(int(c));
        entries.append({section, QStringLiteral("Width") + i, Num(col.width)});
        entries.append({section, QStringLiteral("Fieldname") + i, col.fieldName});
        entries.append({section, QStringLiteral("TitleCaption") + i, col.title});
        entries.append({section, QStringLiteral("Color") + i, Num(col.color)});
        entries.append({section, QStringLiteral("Alignment") + i, Num(col.alignment)});
    }
    WriteSettings(file, entries);
}

TGridLayout ReadGridLayout(const QString& window, const TGridLayout& current)
{
    const QString file = IniFiles().DBGrid;
    const QString section = GridSection(window);
    TGridLayout layout = current;
    const int count = ReadInteger(section, QStringLiteral("ColCount"), file, 0);
    layout.color = ReadInteger(section, QStringLiteral("DBGColor"), file, current.color);
    if (count <= 0)
        return layout;
    layout.columns.clear();
    for (int c = 0; c < count; ++c) {
        const QString i = Num(c);
        TGridColumn col = c < int(current.columns.size()) ? current.columns[std::size_t(c)] : TGridColumn{};
        col.fieldName = ReadString(section, QStringLiteral("Fieldname") + i, file, col.fieldName);
        col.title = ReadString(section, QStringLiteral("TitleCaption") + i, file, col.title);
        col.color = ReadInteger(section, QStringLiteral("Color") + i, file, layout.color);
        col.width = std::min(MaxStoredColumnWidth, ReadInteger(section, QStringLiteral("Width") + i, file, col.width));
        const int alignment = ReadInteger(section, QStringLiteral("Alignment") + i, file, col.alignment);
        if (alignment >= 0 && alignment <= 2)
            col.alignment = alignment;
        layout.columns.push_back(col);
    }
    return layout;
}

void EraseGridLayout(const QString& window) { EraseSettingsSection(GridSection(window), IniFiles().DBGrid); }

TSearchOptions ReadSearchOptions(const QString& window)
{
    const QString file = IniFiles().Suchen;
    const QString s = SearchSection(window);
    TSearchOptions o;
    o.nachUnten = ReadBool(s, QStringLiteral("NACHUNTEN"), file, o.nachUnten);
    o.nachOben = ReadBool(s, QStringLiteral("NACHOBEN"), file, o.nachOben);
    o.vonOben = ReadBool(s, QStringLiteral("VONOBEN"), file, o.vonOben);
    o.x = ReadInteger(s, QStringLiteral("WINX"), file, o.x);
    o.y = ReadInteger(s, QStringLiteral("WINY"), file, o.y);
    o.width = ReadInteger(s, QStringLiteral("WINWIDTH"), file, o.width);
    o.height = ReadInteger(s, QStringLiteral("WINHEIGHT"), file, o.height);
    o.saved = ReadString(s, QStringLiteral("WINX"), file, QString()) != QString();
    return o;
}

void WriteSearchOptions(const QString& window, const TSearchOptions& o)
{
    const QString s = SearchSection(window);
    WriteSettings(IniFiles().Suchen, {{s, QStringLiteral("NACHUNTEN"), Flag(o.nachUnten)},
                                      {s, QStringLiteral("NACHOBEN"), Flag(o.nachOben)},
                                      {s, QStringLiteral("VONOBEN"), Flag(o.vonOben)},
                                      {s, QStringLiteral("WINX"), Num(o.x)},
                                      {s, QStringLiteral("WINY"), Num(o.y)},
                                      {s, QStringLiteral("WINWIDTH"), Num(o.width)},
                                      {s, QStringLiteral("WINHEIGHT"), Num(o.height)}});
}
