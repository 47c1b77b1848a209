#include "DbFixture.h"

#include "ScriptedMessages.h"
#include "db/SqlFunctions.h"
#include "db/TQuery.h"

namespace {

// A browse query in the layout of the browse windows.
TQuery BrowseQuery(bool withWhere = true)
{
    TQuery q;
    q.SQL << "SELECT ID, BEZEICH" << "FROM" << "HALTUNG" << "";
    if (withWhere)
        q.SQL << "WHERE" << "ID > 0 AND" << "1=1" << "";
    q.SQL << "ORDER BY" << "ID";
    return q;
}

class FakeGrid : public GridView {
public:
    int selectedColumn() const override { return column; }
    void setSelectedColumn(int c) override { column = c; restoredColumn = c; }
    void setUpdatesEnabled(bool enabled) override { updatesSwitched += enabled ? 0 : 1; }
    int column = 1;
    int restoredColumn = -1;
    int updatesSwitched = 0;
};

QList<qint64> Ids(TQuery& q)
{
    QList<qint64> ids;
    for (q.First(); !q.Eof(); q.Next())
        ids << q.FieldByName(QStringLiteral("ID")).AsInteger();
    return ids;
}

} // namespace

TEST_F(DbTest, SetWhereReplacesOrInsertsTheFilterLines)
{
    ScriptedMessages messages;
    struct Case {
        bool withWhere;
        QString where;
        QStringList expected;
    } cases[] = {
        // An existing filter line is replaced.
        {true, "ID > 1 AND\r\n", {"SELECT ID, BEZEICH", "FROM", "HALTUNG", "", "WHERE", "ID > 1 AND", "1=1", "", "ORDER BY", "ID"}},
        // Without WHERE the block goes before what followed the empty line.
        {false, "ID = 2\r\n", {"SELECT ID, BEZEICH", "FROM", "HALTUNG", "", "WHERE", "ID = 2", "", "ORDER BY", "ID"}},
        // Text after the last line break is not written.
        {false, "ID = 2\r\nAND ID = 3", {"SELECT ID, BEZEICH", "FROM", "HALTUNG", "", "WHERE", "ID = 2", "", "ORDER BY", "ID"}},
        // An empty where text changes nothing.
        {true, "", {"SELECT ID, BEZEICH", "FROM", "HALTUNG", "", "WHERE", "ID > 0 AND", "1=1", "", "ORDER BY", "ID"}},
    };
    for (const Case& c : cases) {
        TQuery q = BrowseQuery(c.withWhere);
        EXPECT_TRUE(SetWhere(q, c.where, false));
        EXPECT_EQ(q.SQL, c.expected) << c.where.toStdString();
    }
    EXPECT_TRUE(messages.infos().isEmpty());

    // Without a line break: the internal error, and the text stays as it was.
    TQuery q = BrowseQuery(false);
    const QStringList before = q.SQL;
    EXPECT_TRUE(SetWhere(q, QStringLiteral("ID = 2"), false));
    EXPECT_EQ(messages.infos(), QStringList{"interner Fehler: Where ohne CrLf"});
    EXPECT_EQ(q.SQL, before);

    // Without an empty line after FROM the block is appended.
    TQuery plain;
    plain.SQL << "SELECT ID FROM" << "HALTUNG";
    plain.SQL[0] = "SELECT ID";
    plain.SQL.insert(1, "FROM");
    EXPECT_TRUE(SetWhereAndOpen(plain, QStringLiteral("ID < 3\n")));
    EXPECT_EQ(plain.SQL, (QStringList{"SELECT ID", "FROM", "HALTUNG", "", "WHERE", "ID < 3"}));
    EXPECT_EQ(plain.RecordCount(), 2);
    EXPECT_EQ(GetWhere(plain), QStringLiteral("ID < 3"));
}

TEST_F(DbTest, SetWhereAndSetOrderByReportReopenErrors)
{
    ScriptedMessages messages;
    TQuery q = BrowseQuery();
    EXPECT_FALSE(SetWhereAndOpen(q, QStringLiteral("GIBTESNICHT = 1 AND\r\n")));
    ASSERT_EQ(messages.infos().size(), 1);
    EXPECT_TRUE(messages.infos()[0].startsWith(QStringLiteral("Fehler beim Umsetzen der Where Klausel: GIBTESNICHT = 1 AND\r\n\r\n")));

    TQuery sorted = BrowseQuery();
    EXPECT_FALSE(SetOrderBy(sorted, QStringLiteral("GIBTESNICHT")));
    ASSERT_EQ(messages.infos().size(), 2);
    EXPECT_TRUE(messages.infos()[1].startsWith(QStringLiteral("Fehler beim Umsetzen der Sortierung: ")));
}

TEST_F(DbTest, SetOrderByReplacesRemovesOrAppendsTheOrderLine)
{
    TQuery q = BrowseQuery();
    EXPECT_TRUE(SetOrderBy(q, QStringLiteral("ID DESC")));
    EXPECT_EQ(q.SQL.last(), QStringLiteral("ID DESC"));
    EXPECT_EQ(Ids(q), (QList<qint64>{3, 2, 1}));
    EXPECT_TRUE(SetOrderBy(q, QString()));
    EXPECT_FALSE(q.SQL.contains(QStringLiteral("ORDER BY")));
    EXPECT_EQ(q.SQL.size(), 8);
    EXPECT_TRUE(SetOrderBy(q, QStringLiteral("BEZEICH DESC")));
    EXPECT_EQ(q.SQL.mid(8), (QStringList{"ORDER BY", "BEZEICH DESC"}));
    EXPECT_EQ(Ids(q), (QList<qint64>{3, 2, 1}));
    EXPECT_EQ(GetWhere(q), QStringLiteral("ID > 0 AND"));
}

TEST_F(DbTest, UpdateQryEPositionsByMode)
{
    ScriptedMessages messages;
    TQuery q = BrowseQuery();
    q.Open();
    FakeGrid grid;
    struct Case {
        int startRow, mode, id;
        qint64 expectedId;
    } cases[] = {
        {1, 1, 0, 2}, // the current row
        {0, 2, 0, 2}, // the row after the current one
        {2, 2, 0, 2}, // the last row: the one before it
        {0, 3, 3, 3}, // a given ID
    };
    for (const Case& c : cases) {
        q.SetRecNo(c.startRow);
        grid.column = 1;
        UpdateQryE(&grid, q, c.id, c.mode);
        EXPECT_TRUE(q.Active());
        EXPECT_EQ(q.FieldByName(QStringLiteral("ID")).AsInteger(), c.expectedId) << "mode " << c.mode;
        EXPECT_EQ(grid.restoredColumn, 1);
    }
    // An ID that is not there leaves the query after its last row.
    UpdateQryE(&grid, q, 42, 3);
    EXPECT_TRUE(q.Eof());
    EXPECT_TRUE(messages.infos().isEmpty());

    UpdateQryE(&grid, q, 0, 7);
    EXPECT_EQ(messages.infos(), QStringList{"UpdateQryE: unbekannter updatemode"});
    EXPECT_TRUE(q.Active());

    // Without a window the query is only reopened.
    q.SetRecNo(2);
    UpdateQryE(nullptr, q, 0, 1);
    EXPECT_EQ(q.RecNo(), 0);

    q.SQL[0] = QStringLiteral("SELECT GIBTESNICHT");
    UpdateQryE(&grid, q, 0, 1);
    ASSERT_EQ(messages.infos().size(), 2);
    EXPECT_TRUE(messages.infos()[1].startsWith(QStringLiteral("UpdateQryE: Aktualisierungsfehler: ")));
}

TEST_F(DbTest, RefreshQueryKeepsColumnAndRowAndSeesNewRows)
{
    ScriptedMessages messages;
    TQuery q = BrowseQuery();
    q.Open();
    q.SetRecNo(1);
    ExecSql(QStringLiteral("DB"), QStringLiteral("INSERT INTO HALTUNG (ID, BEZEICH) VALUES (0, 'null')"));
    FakeGrid grid;
    grid.column = 2;
    RefreshQuery(&grid, q, true);
    EXPECT_EQ(q.RecordCount(), 3); // ID 0 is filtered out by ID > 0
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID")).AsInteger(), 2);
    EXPECT_EQ(grid.restoredColumn, 2);
    RefreshQuery(&grid, q, false);
    EXPECT_EQ(q.RecNo(), 0);

    q.SQL[0] = QStringLiteral("SELECT GIBTESNICHT");
    RefreshQuery(nullptr, q, true);
    ASSERT_EQ(messages.infos().size(), 1);
    EXPECT_TRUE(messages.infos()[0].startsWith(QStringLiteral("Fehler beim Update der Tabelle: ")));
}

TEST_F(DbTest, LocateValueAndLocateId)
{
    ScriptedMessages messages;
    TQuery q = BrowseQuery();
    q.Open();
    EXPECT_TRUE(LocateValue(q, QStringLiteral("BEZEICH"), QStringLiteral("sü")));
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID")).AsInteger(), 3);
    EXPECT_TRUE(LocateValue(q, QStringLiteral("BEZEICH"), QString()));
    EXPECT_EQ(q.RecNo(), 0);

    q.SetRecNo(1);
    EXPECT_TRUE(LocateId(q, 3, true));
    EXPECT_EQ(q.RecNo(), 2);
    EXPECT_FALSE(LocateId(q, 99, false));
    EXPECT_EQ(q.RecNo(), 2); // back where it stood
    EXPECT_TRUE(messages.infos().isEmpty());
    EXPECT_FALSE(LocateId(q, 99, true));
    EXPECT_EQ(messages.infos(), QStringList{"Der Datensatz ist nicht in diesem Filter enthalten."});
}
