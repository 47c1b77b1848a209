// The operations of the SQL function library on a browse query: its WHERE
// and ORDER BY lines, reopening it and finding a row again.

#include "base/AppError.h"
#include "base/Messages.h"
#include "db/SqlFunctions.h"
#include "db/TQuery.h"

namespace {

bool IsLine(const QString& line, const char* keyword)
{
    return line.trimmed().compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

int FindLine(const QStringList& lines, const char* keyword)
{
    for (int i = 0; i < lines.size(); ++i) {
        if (IsLine(lines[i], keyword))
            return i;
    }
    return -1;
}

// The ID of the row the query stands on, or -1 when it has no ID column.
int CurrentId(const TQuery& query)
{
    if (!query.HasField(QStringLiteral("ID")) || query.IsEmpty())
        return -1;
    return int(query.FieldByName(QStringLiteral("ID")).AsInteger());
}

// Scans from the first row for the ID; the query stays after its last row
// (Eof) when it is not there.
bool ScanForId(TQuery& query, int id)
{
    const int column = query.FieldIndex(QStringLiteral("ID"));
    if (column < 0)
        return false;
    for (query.First(); !query.Eof(); query.Next()) {
        if (query.Fields(column).AsInteger() == id)
            return true;
    }
    return false;
}

} // namespace

bool SetOrderBy(TQuery& query, const QString& order)
{
    query.Close();
    const int line = FindLine(query.SQL, "ORDER BY");
    if (line >= 0) {
        if (order.isEmpty()) {
            query.SQL.removeAt(line);
            if (line < query.SQL.size())
                query.SQL.removeAt(line);
        } else if (line + 1 < query.SQL.size()) {
            query.SQL[line + 1] = order;
        } else {
            query.SQL.append(order);
        }
    } else if (!order.isEmpty()) {
        query.SQL << QStringLiteral("ORDER BY") << order;
    }
    try {
        query.Open();
        return true;
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Fehler beim Umsetzen der Sortierung: ") + e.message());
        return false;
    }
}

bool SetWhere(TQuery& query, const QString& whereText, bool reopen)
{
    query.Close();
    if (!whereText.isEmpty()) {
        QStringList whereLines = whereText.split(QLatin1Char('\n'));
        // Only lines ended by a line break are written.
        whereLines.removeLast();
        for (QString& l : whereLines) {
            if (l.endsWith(QLatin1Char('\r')))
                l.chop(1);
        }
        if (whereLines.isEmpty()) {
            // Writing "WHERE" without a condition would break the statement:
            // the text stays as it is.
            ShowInfo(QStringLiteral("interner Fehler: Where ohne CrLf"));
        } else {
            QStringList& sql = query.SQL;
            bool fromPassed = false;
            bool done = false;
            for (int i = 0; i < sql.size() && !done; ++i) {
                if (IsLine(sql[i], "FROM")) {
                    fromPassed = true;
                    continue;
                }
                if (!fromPassed || !sql[i].trimmed().isEmpty())
                    continue;
                if (i + 1 < sql.size() && IsLine(sql[i + 1], "WHERE")) {
                    if (i + 2 < sql.size())
                        sql.removeAt(i + 2);
                    for (int k = 0; k < whereLines.size(); ++k)
                        sql.insert(i + 2 + k, whereLines[k]);
                } else {
                    QStringList block{QString(), QStringLiteral("WHERE")};
                    block << whereLines;
                    for (int k = 0; k < block.size(); ++k)
                        sql.insert(i + k, block[k]);
                }
                done = true;
            }
            if (!done)
                sql << QString() << QStringLiteral("WHERE") << whereLines;
        }
    }
    if (!reopen)
        return true;
    try {
        query.Open();
        return true;
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Fehler beim Umsetzen der Where Klausel: ") + whereText + CrLf + e.message());
        return false;
    }
}

bool SetWhereAndOpen(TQuery& query, const QString& whereText) { return SetWhere(query, whereText, true); }

QString GetWhere(const TQuery& query)
{
    const int line = FindLine(query.SQL, "WHERE");
    if (line < 0 || line + 1 >= query.SQL.size())
        return QString();
    return query.SQL[line + 1];
}

void RefreshQuery(GridView* grid, TQuery& query, bool keepRow)
{
    const int column = grid ? grid->selectedColumn() : 0;
    // A row is found again by its ID; without an ID column by its position.
    const int id = CurrentId(query);
    const TQuery::Bookmark bookmark = query.GetBookmark();
    try {
        query.Close();
        query.Open();
    } catch (const AppError& e) {
        ShowInfo(QStringLiteral("Fehler beim Update der Tabelle: ") + e.message());
        return;
    }
    if (!grid)
        return;
    grid->setSelectedColumn(column);
    if (!keepRow)
        return;
    if (id >= 0) {
        if (!ScanForId(query, id))
            query.First();
    } else if (query.BookmarkValid(bookmark)) {
        query.GotoBookmark(bookmark);
    }
}

void UpdateQryE(GridView* grid, TQuery& query, int id, int mode)
{
    try {
        int column = 0;
        int targetId = -1;
        if (grid) {
            column = grid->selectedColumn();
            switch (mode) {
            case 0: break;
            case 1: targetId = CurrentId(query); break;
            case 2: {
                // After a deletion: the row after the current one, or the
                // one before it when the current row was the last.
                const int row = query.RecNo();
                const int next = row + 1 < query.RecordCount() ? row + 1 : row - 1;
                const int idColumn = query.FieldIndex(QStringLiteral("ID"));
                if (next >= 0 && idColumn >= 0)
                    targetId = int(query.Value(next, idColumn).toLongLong());
                break;
            }
            case 3: targetId = id; break;
            default:
                ShowInfo(QStringLiteral("UpdateQryE: unbekannter updatemode"));
                mode = 0;
                break;
            }
        }
        query.Close();
        query.Open();
        if (!grid)
            return;
        grid->setSelectedColumn(column);
        if (mode >= 1 && mode <= 3 && targetId >= 0) {
            grid->setUpdatesEnabled(false);
            ScanForId(query, targetId);
            grid->setUpdatesEnabled(true);
        }
    } catch (const AppError& e) {
        if (grid)
            grid->setUpdatesEnabled(true);
        ShowInfo(QStringLiteral("UpdateQryE: Aktualisierungsfehler: ") + e.message());
    }
}

bool LocateValue(TQuery& query, const QString& field, const QString& value)
{
    if (value.isEmpty()) {
        query.First();
        return !query.IsEmpty();
    }
    return query.Locate(field, value, true, true);
}

bool LocateId(TQuery& query, int id, bool showMessage)
{
    const int row = query.RecNo();
    if (ScanForId(query, id))
        return true;
    if (row >= 0)
        query.SetRecNo(row);
    if (showMessage)
        ShowInfo(QStringLiteral("Der Datensatz ist nicht in diesem Filter enthalten."));
    return false;
}
