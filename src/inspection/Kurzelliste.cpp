/*
 * Implements the catalogue's queries and maintenance commands over table KURZEL on connection DB.
 * The bulk commands first collect every ID and trimmed code in ID order through Rows. They then
 * write one row at a time with a separate UPDATE, so every row is read before the first write.
 * KurzelGegen and GruppentypFuer are pure string rules that the bulk commands apply to each row.
 * QryKurzel is one shared query object that the browse window and its search both use.
 */
#include "inspection/Kurzelliste.h"

#include "base/Messages.h"
#include "base/TextUtil.h"
#include "db/SqlFunctions.h"

namespace {

const QString DB = QStringLiteral("DB");

// The column name is pasted into the SQL text, so callers pass only fixed column names; the value
// and the ID go in as parameters.
void Update(const QString& column, const QString& value, int id)
{
    TQuery q(DB);
    q.SetSqlText(QStringLiteral("UPDATE KURZEL SET ") + column + QStringLiteral(" = ? WHERE ID = ?"));
    q.SetParams({value, id});
    q.ExecSQL();
}

// ID and code of every row, from the first.
std::vector<std::pair<int, QString>> Rows()
{
    TQuery q(DB);
    q.SetSqlText(QStringLiteral("SELECT ID, KURZEL FROM KURZEL ORDER BY ID"));
    q.Open();
    std::vector<std::pair<int, QString>> rows;
    for (; !q.Eof(); q.Next())
        rows.emplace_back(int(q.Fields(0).AsInteger()), q.Fields(1).AsString().trimmed());
    return rows;
}

} // namespace

TQuery& QryKurzel()
{
    // A function-local static, built on first use, so every caller gets the same query object and
    // with it the same current row; the empty strings become blank lines between the clauses.
    static TQuery query = [] {
        TQuery q(DB);
        q.SQL = QStringList{QStringLiteral("SELECT"),
                            QStringLiteral("KUR.*,"),
                            QStringLiteral("IMP.NAME AS IMPORTGRUPPE"),
                            QString(),
                            QStringLiteral("FROM"),
                            QStringLiteral("KURZEL KUR"),
                            QStringLiteral("LEFT JOIN IMPGRUPPE IMP ON KUR.IDIMPGRUPPE = IMP.ID"),
                            QString(),
                            QStringLiteral("WHERE"),
                            QStringLiteral("KUR.ID >= 0 AND"),
                            QStringLiteral("KUR.ID IS NOT NULL"),
                            QString(),
                            QStringLiteral("ORDER BY"),
                            QStringLiteral("KUR.KURZEL ASCENDING")};
        return q;
    }();
    return query;
}

QString KurzelGegen(const QString& kurzel)
{
    // A code of fewer than four characters has no fourth character to swap; for example, "LV"
    // comes back unchanged.
    if (kurzel.size() < 4)
        return kurzel;
    QString result = kurzel;
    if (result[3] == QLatin1Char('L'))
        result[3] = QLatin1Char('R');
    else if (result[3] == QLatin1Char('R'))
        result[3] = QLatin1Char('L');
    // The L/R swap touches only the fourth character, so this prefix test still sees the code's
    // own prefix. For example, "LVAU" becomes "LVAO", "ABCL" becomes "ABCR", and "BCAU" keeps its
    // "U".
    if (result.startsWith(QLatin1String("LV")) || result.startsWith(QLatin1String("LH"))) {
        if (result[3] == QLatin1Char('O'))
            result[3] = QLatin1Char('U');
        else if (result[3] == QLatin1Char('U'))
            result[3] = QLatin1Char('O');
    }
    return result;
}

QString GruppentypFuer(const QString& kurzel, const QString& bisher)
{
    // For example, "BAB" gives "S", while a five-character code keeps the kind passed in as
    // bisher.
    switch (kurzel.size()) {
    case 4:
        return QStringLiteral("H");
    case 3:
        return QStringLiteral("S");
    case 2:
        return QStringLiteral("ST");
    default:
        return bisher;
    }
}

int KurzelGegenErzeugen()
{
    int written = 0;
    for (const auto& [id, kurzel] : Rows()) {
        // Every row is written, even when nothing was swapped, so KURZELGEGEN then equals the code
        // itself.
        Update(QStringLiteral("KURZELGEGEN"), KurzelGegen(kurzel), id);
        ++written;
    }
    return written;
}

int GruppentypFuellen()
{
    int written = 0;
    // This value is carried across iterations. A row whose code length is not 2 to 4 inherits the
    // kind of the row before it in ID order, and before the first such row it is empty.
    QString typ;
    for (const auto& [id, kurzel] : Rows()) {
        typ = GruppentypFuer(kurzel, typ);
        TQuery q(DB);
        // Every row is also set to import group 1, whatever group it had before.
        q.SetSqlText(QStringLiteral("UPDATE KURZEL SET GRUPPENTYP = ?, IDIMPGRUPPE = 1 WHERE ID = ?"));
        q.SetParams({typ, id});
        q.ExecSQL();
        ++written;
    }
    return written;
}

bool OemNachAnsi(int id)
{
    TQuery q(DB);
    q.SetSqlText(QStringLiteral("SELECT LANGTEXT FROM KURZEL WHERE ID = ?"));
    q.SetParams({id});
    q.Open();
    // No row with this ID (for example, ID 0 from an empty window): nothing is shown or written.
    if (q.IsEmpty())
        return false;
    const QString before = q.Fields(0).AsString();
    // Both texts are shown before the row is written, so the user sees the text before and after
    // conversion.
    ShowInfo(Translate(QStringLiteral("vorher")) + QLatin1Char(' ') + before);
    const QString after = DosToWindows(before);
    ShowInfo(Translate(QStringLiteral("nachher")) + QLatin1Char(' ') + after);
    Update(QStringLiteral("LANGTEXT"), after, id);
    return true;
}

QStringList KurzelZeilen()
{
    TQuery q(DB);
    // Rows with a negative ID are left out, as in the browse query's filter.
    q.SetSqlText(QStringLiteral("SELECT KURZEL, KURZELGEGEN, GRUPPENTYP, LANGTEXT FROM KURZEL WHERE ID >= 0 "
                                "ORDER BY KURZEL"));
    q.Open();
    QStringList lines;
    for (; !q.Eof(); q.Next()) {
        QStringList cells;
        // The four columns are trimmed and joined with tabs, giving one line per code.
        for (int i = 0; i < 4; ++i)
            cells << q.Fields(i).AsString().trimmed();
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines;
}
