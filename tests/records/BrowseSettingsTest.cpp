/*
 * Tests the settings, lists and texts behind the browse windows by calling the plain functions
 * directly. The RecordsTest fixture gives each test ini files, a query on the IMPGRUPPE table, SQL
 * helpers and a recorder of shown messages. The usual pattern is to write ini entries, call a
 * reader, and compare the parsed list, index or layout. The remaining tests trace single functions
 * with fixed inputs: sort terms and titles, info-line formatting, popup item names, double-click
 * options, quick search, message-dialog timings and the joined columns of a browse SQL.
 */
#include "RecordsFixture.h"

#include "records/BrowseLogic.h"
#include "records/BrowseSettings.h"
#include "records/SortDefinition.h"
#include "records/StdDlgSettings.h"

#include <QRegularExpression>

// Settings, lists and texts of the browse windows, without any window.

TEST_F(RecordsTest, FiltersComeFromSelektierenIniOrAreTheSingleFilterAlle)
{
    // Filters are read from the Selektieren ini. Each entry sits in the "<window>_SELECTVALUES"
    // section with its title as the key and a where fragment as the value. The chosen entry is
    // kept as LastIndex in the window's own section.
    const QString file = IniFiles().Selektieren;
    // When no entry is stored, the list falls back to a single "alle" filter. Its fragment matches
    // every non-negative ID and ends in AND, so the query can still append its own terms.
    TNamedList none = ReadFilterList(QStringLiteral("IMPGRUPPE"), QStringLiteral("IMP"));
    EXPECT_EQ(none.titles, QStringList{QStringLiteral("alle")});
    EXPECT_EQ(none.texts, QStringList{QStringLiteral("IMP.ID >=0 AND")});
    EXPECT_EQ(none.index, 0);

    WriteString(QStringLiteral("IMPGRUPPE_SELECTVALUES"), QStringLiteral("Eigene"), file, QStringLiteral("IMP.IDTYP = 2 AND"));
    WriteString(QStringLiteral("IMPGRUPPE_SELECTVALUES"), QStringLiteral("Große|Nummern"), file,
                QStringLiteral("IMP.ID > 200 |AND"));
    // An empty value still makes an entry, which is why "leer" appears among the titles below.
    WriteString(QStringLiteral("IMPGRUPPE_SELECTVALUES"), QStringLiteral("leer"), file, QString());
    struct Case {
        int lastIndex;
        int selected;
    };
    // A stored index beyond the list (or below it) selects the first filter.
    for (const Case c : {Case{2, 2}, Case{1, 1}, Case{3, 0}, Case{17, 0}, Case{-1, 0}}) {
        WriteInteger(QStringLiteral("LastIndex"), QStringLiteral("IMPGRUPPE"), file, c.lastIndex);
        const TNamedList f = ReadFilterList(QStringLiteral("IMPGRUPPE"), QStringLiteral("IMP"));
        // Titles come back in the order they were written, and a "|" inside a key stays part of
        // the title.
        EXPECT_EQ(f.titles, (QStringList{"Eigene", "Große|Nummern", "leer"}));
        EXPECT_EQ(f.index, c.selected) << c.lastIndex;
    }
    const TNamedList f = ReadFilterList(QStringLiteral("IMPGRUPPE"), QStringLiteral("IMP"));
    // The stored text keeps the "|". Only the form built for the query drops it, so "IMP.ID > 200
    // |AND" becomes "IMP.ID > 200 AND".
    EXPECT_EQ(f.texts[1], QStringLiteral("IMP.ID > 200 |AND"));
    EXPECT_EQ(FilterLineForQuery(f.texts[1]), QStringLiteral("IMP.ID > 200 AND"));
}

TEST_F(RecordsTest, SortListIsStoredWholeAndAShorterListLeavesNoOldEntries)
{
    // A TNamedList pairs titles with texts by position, and index marks the current entry.
    TNamedList sorts;
    sorts.titles = QStringList{"Name", "Nummer", "Beides"};
    sorts.texts = QStringList{"IMP.NAME ASCENDING", "IMP.ID DESCENDING", "IMP.NAME ASCENDING,IMP.ID ASCENDING"};
    WriteSortList(QStringLiteral("IMPGRUPPE"), sorts);
    // WriteLastIndex stores both indexes. The 0 goes to the filter's LastIndex in Selektieren
    // (read back at the end), and the 2 becomes the order's index read just below.
    WriteLastIndex(QStringLiteral("IMPGRUPPE"), 0, 2);
    TNamedList read = ReadSortList(QStringLiteral("IMPGRUPPE"));
    EXPECT_EQ(read.titles, sorts.titles);
    EXPECT_EQ(read.texts, sorts.texts);
    EXPECT_EQ(read.index, 2);

    // Dropping the last pair is how the test shows that a shorter list leaves no stale keys.
    sorts.titles.removeLast();
    sorts.texts.removeLast();
    WriteSortList(QStringLiteral("IMPGRUPPE"), sorts);
    // "Sort_Title_2" is the key of the removed third entry. It must be gone after the rewrite, and
    // the "-" default is what reveals its absence.
    EXPECT_EQ(ReadString(QStringLiteral("IMPGRUPPE_Sort"), QStringLiteral("Sort_Title_2"), IniFiles().Sortieren, "-"),
              QStringLiteral("-"));
    // The LastIndex 2 now lies beyond the list: the first order is used.
    read = ReadSortList(QStringLiteral("IMPGRUPPE"));
    EXPECT_EQ(read.count(), 2);
    EXPECT_EQ(read.index, 0);
    // Reading the sort list leaves the filter's stored index untouched. The value is still the 0
    // written above rather than the -5 default.
    EXPECT_EQ(ReadInteger(QStringLiteral("LastIndex"), QStringLiteral("IMPGRUPPE"), IniFiles().Selektieren, -5), 0);
}

TEST_F(RecordsTest, StoredGridLayoutIsCutTo550AndKeepsWhatItDoesNotName)
{
    // Columns are given as field name, title, width, colour and alignment, in that order.
    TGridLayout current;
    current.color = 255;
    current.columns = {{"ID", "ID", 40, 255, 1}, {"NAME", "Name", 120, 255, 0}};
    // Nothing stored: the current layout with its colour.
    TGridLayout read = ReadGridLayout(QStringLiteral("IMPGRUPPE"), current);
    // With no GRID section written, the current layout is returned as it is.
    ASSERT_EQ(read.columns.size(), 2u);
    EXPECT_EQ(read.columns[1].width, 120);

    const QString file = IniFiles().DBGrid;
    // The layout lives in the "<window>GRID" section of the DBGrid ini, with numbered keys per
    // column and a ColCount.
    WriteEntries(file, {{"IMPGRUPPEGRID", "ColCount", "2"},
                        {"IMPGRUPPEGRID", "DBGColor", "65280"},
                        {"IMPGRUPPEGRID", "Width0", "800"},
                        {"IMPGRUPPEGRID", "Fieldname0", "NAME"},
                        {"IMPGRUPPEGRID", "TitleCaption0", "Gruppe"},
                        {"IMPGRUPPEGRID", "Alignment0", "2"},
                        {"IMPGRUPPEGRID", "Width1", "90"},
                        {"IMPGRUPPEGRID", "Alignment1", "7"}});
    read = ReadGridLayout(QStringLiteral("IMPGRUPPE"), current);
    EXPECT_EQ(read.color, 65280);
    ASSERT_EQ(read.columns.size(), 2u);
    // The stored width 800 is cut down to 550.
    EXPECT_EQ(read.columns[0].width, 550);
    EXPECT_EQ(read.columns[0].fieldName, QStringLiteral("NAME"));
    EXPECT_EQ(read.columns[0].title, QStringLiteral("Gruppe"));
    EXPECT_EQ(read.columns[0].alignment, 2);
    EXPECT_EQ(read.columns[0].color, 65280); // default: the grid colour
    // Column 1 stores neither a field name nor a title, so those come from the current layout's
    // column at the same position.
    EXPECT_EQ(read.columns[1].fieldName, QStringLiteral("NAME")); // from the current column 1
    EXPECT_EQ(read.columns[1].width, 90);
    EXPECT_EQ(read.columns[1].alignment, 0); // 7 is no alignment

    // Writing replaces the section: no key of a longer layout survives.
    WriteGridLayout(QStringLiteral("IMPGRUPPE"), TGridLayout{5, {{"ID", "ID", 30, 5, 1}}});
    EXPECT_EQ(ReadString("IMPGRUPPEGRID", "Fieldname1", file, "-"), QStringLiteral("-"));
    EXPECT_EQ(ReadString("IMPGRUPPEGRID", "ColCount", file, "-"), QStringLiteral("1"));
}

TEST_F(RecordsTest, ANewTwoTermOrderIsAppendedAndBecomesCurrentAChangedOneReplaces)
{
    TNamedList sorts;
    sorts.titles = QStringList{"Name"};
    sorts.texts = QStringList{"IMP.NAME ASCENDING"};
    sorts.index = 0;
    std::vector<TSortField> fields;
    ASSERT_TRUE(SortFieldList(QStringLiteral("IMPGRUPPE"), fields));
    // This looks a field up by name in the list filled above. A miss records a non-fatal failure
    // and returns an empty TSortField, so the test still runs to its end.
    auto field = [&fields](const QString& name) {
        for (const TSortField& f : fields) {
            if (f.field == name)
                return f;
        }
        ADD_FAILURE() << "no field " << name.toStdString();
        return TSortField{};
    };
    // SortTerm builds "<prefix>.<FIELD>" followed by ASCENDING or DESCENDING. Its second argument
    // selects DESCENDING.
    const QStringList terms{SortTerm(field("NAMELANG"), false), SortTerm(field("ZBRBF"), true)};
    EXPECT_EQ(terms, (QStringList{"IMP.NAMELANG ASCENDING", "IMP.ZBRBF DESCENDING"}));
    // The title of a descending term is the field's list title followed by " absteigend".
    EXPECT_EQ(SortTermTitle(field("ZBRBF"), true), QStringLiteral("IMPGRUPPE->Randbedingung absteigend"));
    // The true argument adds a new entry. The entry is appended, its terms are joined with a
    // comma, and it becomes the current one (index 1).
    ASSERT_TRUE(CommitSortEntry(sorts, true, QStringLiteral("Beschreibung"), terms));
    EXPECT_EQ(sorts.titles, (QStringList{"Name", "Beschreibung"}));
    EXPECT_EQ(sorts.text(), QStringLiteral("IMP.NAMELANG ASCENDING,IMP.ZBRBF DESCENDING"));
    EXPECT_EQ(sorts.index, 1);
    // SplitOrderText reverses the comma join, giving back the separate terms.
    EXPECT_EQ(SplitOrderText(sorts.text()), terms);

    sorts.index = 0;
    // The false argument replaces the current entry's title and text in place. Because index was
    // set to 0, the first entry is the one overwritten.
    ASSERT_TRUE(CommitSortEntry(sorts, false, QStringLiteral("Name neu"), {terms[1]}));
    EXPECT_EQ(sorts.titles, (QStringList{"Name neu", "Beschreibung"}));
    EXPECT_EQ(sorts.texts[0], QStringLiteral("IMP.ZBRBF DESCENDING"));

    // An entry without terms is refused with an info message, and the list keeps its two entries.
    EXPECT_FALSE(CommitSortEntry(sorts, true, QStringLiteral("leer"), {}));
    EXPECT_EQ(messages.infos(), QStringList{QStringLiteral("Bitte erst einen Sortierungsbegriff zufügen.")});
    EXPECT_EQ(sorts.count(), 2);
}

TEST_F(RecordsTest, SortFieldsIncludeTheFieldsOfReferencedListsButNoTypeOrIdFields)
{
    std::vector<TSortField> fields;
    ASSERT_TRUE(SortFieldList(QStringLiteral("MATERIAL"), fields));
    QStringList titles;
    for (const TSortField& f : fields)
        titles << f.prefix + QLatin1Char('.') + f.field + QLatin1Char(' ') + f.title;
    // Own fields as table -> label; the import group's fields through
    // IDIMPGRUPPE with the referencing table's prefix; no ID and no type.
    EXPECT_TRUE(titles.contains(QStringLiteral("Mat.NAME MATERIAL->Name"))) << titles.join('\n').toStdString();
    // NAMELANG reached through a reference carries the prefix "Mat", both in front of the field
    // and in its title.
    EXPECT_TRUE(titles.contains(QStringLiteral("Mat.NAMELANG Mat->Beschreibung"))) << titles.join('\n').toStdString();
    for (const TSortField& f : fields) {
        // No offered field may start with ID, which covers the ID column and the reference columns
        // alike.
        EXPECT_FALSE(f.field.startsWith(QLatin1String("ID"))) << f.field.toStdString();
    }

    // An unknown table makes SortFieldList fail and show the datadictionary message.
    EXPECT_FALSE(SortFieldList(QStringLiteral("GIBTSNICHT"), fields));
    EXPECT_EQ(messages.infos(),
              QStringList{"Fehler beim Suchen der Tabelle: GIBTSNICHT , fordern Sie ein neues Datadictionary an."});
}

TEST_F(RecordsTest, InfoListsCountsAndColumnStatisticsInFixedColumns)
{
    TQuery& query = Query();
    // While the query is closed, only the module line, an empty line and the closed-table notice
    // are produced.
    EXPECT_EQ(BrowseInfoLines(QStringLiteral("Importgruppe"), query, QStringLiteral("IMPGRUPPE")),
              (QStringList{"Modul: Importgruppe", "", "Die Tabelle ist momentan nicht geöffnet."}));

    Exec(QStringLiteral("UPDATE IMPGRUPPE SET ZBRBF = NULL WHERE ID = 100"));
    // The where line is located in the SQL list by its exact text and replaced, so the filtered
    // count (100) differs from the table count.
    query.SQL[query.SQL.indexOf(QStringLiteral("IMP.ID>=0 AND"))] = QStringLiteral("IMP.ID >= 300 AND");
    query.Open();
    const QStringList lines = BrowseInfoLines(QStringLiteral("Importgruppe"), query, QStringLiteral("IMPGRUPPE"));
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[2], QStringLiteral("Anzahl im aktuellen Filter: 100"));
    EXPECT_EQ(lines[3], QStringLiteral("Anzahl in der Datenbank   : ") + QString::number(Rows()));
    EXPECT_EQ(lines[5], InfoHeader());
    // The float column over the whole table, not the filter; the one
    // NULL is an empty value. ID columns are left out.
    const QString zbrbf = lines.filter(QStringLiteral("Randbedingung")).value(0);
    const double sum = Value(QStringLiteral("SELECT SUM(ZBRBF) FROM IMPGRUPPE")).toDouble();
    const double avg = Value(QStringLiteral("SELECT AVG(ZBRBF) FROM IMPGRUPPE")).toDouble();
    // The arguments are the name, minimum, maximum, sum and average, then the count printed in the
    // last column, then the number of decimals.
    EXPECT_EQ(zbrbf, InfoNumberLine(QStringLiteral("Randbedingung"),
                                    Value(QStringLiteral("SELECT MIN(ZBRBF) FROM IMPGRUPPE")).toDouble(), 39.9, sum, avg,
                                    1, 2));
    EXPECT_TRUE(lines.filter(QRegularExpression(QStringLiteral("^ID "))).isEmpty());

    // The formats of the C library for ASCII names; longer names are cut
    // by characters, not by bytes.
    EXPECT_EQ(InfoNumberLine(QStringLiteral("Anzahl"), 0, 7, 12, 3.5, 0, 0),
              QString::asprintf("%-25.25s %12.0f %12.0f %12.0f %12.0f %5d ", "Anzahl", 0.0, 7.0, 12.0, 3.5, 0));
    // With 2 decimals the numbers use %12.2f, the count 3 fills the %5d column, and the long name
    // is cut to its first 25 characters.
    EXPECT_EQ(InfoNumberLine(QStringLiteral("Laenge einer sehr langen Bezeichnung"), 1.5, 1234.567, 99999.999, 12, 3, 2),
              QString::asprintf("%-25.25s %12.2f %12.2f %12.2f %12.2f %5d ", "Laenge einer sehr langen Bezeichnung", 1.5,
                                1234.567, 99999.999, 12.0, 3));
    // A date line prints its two texts left-aligned and cut to 12 characters, with blanks where a
    // number line has its other columns.
    EXPECT_EQ(InfoDateLine(QStringLiteral("Datum"), QStringLiteral("01.02.2003"), QStringLiteral("    nie"), 12),
              QString::asprintf("%-25.25s      %-12.12s %-12.12s                      %5d ", "Datum", "01.02.2003",
                                "    nie", 12));
    // "Länge über alles und noch" is exactly 25 characters. Cutting by UTF-8 bytes would stop
    // earlier, because each umlaut takes two bytes.
    EXPECT_EQ(InfoName(QStringLiteral("Länge über alles und noch mehr")), QStringLiteral("Länge über alles und noch"));
}

TEST(BrowseLogic, PopupItemsDoubleClickAndQuickSearch)
{
    // Item names are "MnuDatenSortieren" or "MnuDatenSelektieren" with the given number appended.
    EXPECT_EQ(PopupItemName(true, 3), QStringLiteral("MnuDatenSortieren3"));
    EXPECT_EQ(PopupItemName(false, 1), QStringLiteral("MnuDatenSelektieren1"));
    // The name is recognised regardless of case, and item 2 becomes list index 1.
    const TPopupChoice sort = PopupItemChoice(QStringLiteral("mnudatensortieren2"), 2);
    EXPECT_TRUE(sort.sort);
    EXPECT_EQ(sort.index, 1);
    EXPECT_FALSE(PopupItemChoice(QStringLiteral("MnuDatenSelektieren1"), 1).sort);

    // Options 0 to 3 map to the four actions, and any other value, negative ones included, gives
    // Unbekannt.
    const std::pair<int, TDblClickAction> cases[] = {{0, TDblClickAction::Ansehen},
                                                      {1, TDblClickAction::Bearbeiten},
                                                      {2, TDblClickAction::Neu},
                                                      {3, TDblClickAction::Nichts},
                                                      {4, TDblClickAction::Unbekannt},
                                                      {-1, TDblClickAction::Unbekannt}};
    for (const auto& [option, action] : cases)
        EXPECT_EQ(DoubleClickAction(option), action) << option;
}

TEST_F(RecordsTest, QuickSearchFindsTheNextRowBeginningWithTheTextWithoutRegardToCase)
{
    TQuery& q = Query();
    // The last SQL line holds the ORDER BY terms, so this sorts the rows by ID before the search.
    q.SQL.last() = QStringLiteral("IMP.ID");
    q.Open();
    const int name = q.FieldIndex(QStringLiteral("NAME"));
    // The search compares the start of the column's text without regard to case, beginning at the
    // given row.
    const int first = QuickSearchRow(q, name, QStringLiteral("import 2"), 0);
    ASSERT_GE(first, 0);
    EXPECT_EQ(q.Value(first, name).toString(), QStringLiteral("Import 200"));
    // From a later row on, and round to the top again.
    EXPECT_EQ(q.Value(QuickSearchRow(q, name, QStringLiteral("IMPORT 2"), first + 1), name).toString(),
              QStringLiteral("Import 201"));
    // Starting on the last row, the search wraps round to the top and finds the first match again.
    EXPECT_EQ(QuickSearchRow(q, name, QStringLiteral("import 2"), q.RecordCount() - 1), first);
    EXPECT_EQ(QuickSearchRow(q, name, QStringLiteral("xyz"), 0), -1);
    // Text with no match, and empty text, both give -1.
    EXPECT_EQ(QuickSearchRow(q, name, QString(), 0), -1);
}

TEST_F(RecordsTest, MessageDialogSettingsAreReadOnlyFromAnExistingFile)
{
    const QString file = IniFiles().Optionen;
    // Without an Optionen file the font is the built-in default.
    EXPECT_EQ(ReadStdDlgSettings(true).font, QStringLiteral("Arial,10,0,1,0,0,0,"));
    // The true argument selects the DLGJNFENSTER sections written here.
    WriteEntries(file, {{"DLGJNFENSTERSOUND", "WARTEZEIT", "2"}, {"DLGJNFENSTERSOUND", "INTERVALL", "5000"},
                        {"DLGJNFENSTERTEXT", "FONT", "Courier,12,255,0,1,0,0,"}});
    const TStdDlgSettings s = ReadStdDlgSettings(true);
    EXPECT_EQ(s.wartezeit, 2);
    // The stored interval 5000 is read back as 1000.
    EXPECT_EQ(s.intervall, 1000);
    EXPECT_EQ(s.font, QStringLiteral("Courier,12,255,0,1,0,0,"));
    EXPECT_EQ(ReadStdDlgSettings(false).wartezeit, 0); // the other dialog's sections

    // Traced values: a waiting time of 0 gives no first reminder, 1 gives 60000 ms and 5 gives
    // 65000 ms.
    EXPECT_EQ(FirstReminderMs(0), 0);
    EXPECT_EQ(FirstReminderMs(1), 60000);
    EXPECT_EQ(FirstReminderMs(5), 65000);
    // An interval of 0 becomes 1000 ms, while 400 is kept as it is.
    EXPECT_EQ(ReminderIntervalMs(0), 1000);
    EXPECT_EQ(ReminderIntervalMs(400), 400);
    EXPECT_EQ(EnteredIntervalMs(3), 1000);
    EXPECT_EQ(NestingOffset(1), 0);
    // Nesting levels 1 and 3 give offsets 0 and 20, which fits 10 pixels per level above the
    // first.
    EXPECT_EQ(NestingOffset(3), 20);
}

TEST(JoinedColumnsOfABrowseQuery, NameTheColumnsEachReferenceBringsIn)
{
    const QStringList sql{"SELECT", "H.*,", "SO.BEZEICH AS SCHACHTOBEN,", "STR.NAME AS STRASSE,",
                          "STR.SCHLUESSEL AS STRASSENSCHLUESSEL,", "CASE STZ.POS WHEN 0 THEN 'oben' END AS CALCPOS",
                          "", "FROM", "HALTUNG H,", "SCHACHT SO,", "STRASSE Str", "", "WHERE", "H.ID >= 0 AND",
                          "(H.IDSCHO = SO.ID AND", "H.IDStrasse = str.ID)", "", "ORDER BY", "H.Bezeich"};
    // Columns are grouped by the reference column in the WHERE join that brings their table in.
    // The reference is upper-cased, so "IDStrasse" becomes IDSTRASSE. The alias matches regardless
    // of case ("Str", "STR", "str").
    const QList<TJoinedColumns> joined = JoinedColumns(sql);
    ASSERT_EQ(joined.size(), 2);
    EXPECT_EQ(joined[0].reference, QStringLiteral("IDSCHO"));
    // "H.*" and the CASE column come from no joined table, so they appear in no group.
    EXPECT_EQ(joined[0].names, QStringList{"SCHACHTOBEN"});
    EXPECT_EQ(joined[1].reference, QStringLiteral("IDSTRASSE"));
    EXPECT_EQ(joined[1].names, (QStringList{"STRASSE", "STRASSENSCHLUESSEL"}));
    // A query with no WHERE join yields no groups.
    EXPECT_TRUE(JoinedColumns({"SELECT", "ID", "FROM", "IMPGRUPPE"}).isEmpty());
}
