#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class TQuery;

enum class FieldType { Unknown, String, SmallInt, Integer, LargeInt, Float, DateTime, Date, Time, Memo, Blob, Boolean };

// The type name of a field as the data dictionary writes it ("ftString",
// "ftInteger", "ftFloat", "ftDateTime", "ftSmallInt", ... "ftUnknown").
QString FieldTypeName(FieldType type);

// A view of one column of a query's current row.
class TField {
public:
    TField(const TQuery* query, int index) : m_query(query), m_index(index) {}

    const QString& FieldName() const;
    FieldType DataType() const;
    int Index() const { return m_index; }
    // Declared length in characters for text fields, 0 otherwise.
    int Size() const;

    bool IsNull() const;
    QVariant Value() const;
    // Text of the value: numbers in the general form with "." as decimal
    // separator, dates as "DD.MM.YYYY" (with " hh:mm:ss" when a time is set),
    // empty for NULL.
    QString AsString() const;
    // Raise AppError when the value does not convert; NULL gives 0.
    qint64 AsInteger() const;
    double AsFloat() const;
    QDateTime AsDateTime() const; // invalid for NULL
    bool AsBoolean() const;

private:
    const TQuery* m_query;
    int m_index;
};

// A query: SQL text kept as a list of lines, a connection name, and after
// Open the result rows in memory with a current row. Statements run on the
// connection's own transaction per statement (or the active batch).
class TQuery {
public:
    struct FieldDef {
        QString name;
        FieldType type = FieldType::Unknown;
        int size = 0;
    };
    using Bookmark = int;

    explicit TQuery(QString connectionName = QStringLiteral("DB"));

    // The SQL text as lines; editing it closes nothing by itself.
    QStringList SQL;
    void SetSqlText(const QString& text); // splits at line breaks
    QString SqlText() const;               // the lines joined with "\n"

    const QString& ConnectionName() const { return m_connectionName; }
    void SetConnectionName(const QString& name) { m_connectionName = name; }

    // Positional parameters ("?") for the next Open or ExecSQL; a null
    // QVariant is NULL.
    void SetParams(std::vector<QVariant> values) { m_params = std::move(values); }
    void ClearParams() { m_params.clear(); }

    // Runs the statement and keeps its rows; the current row is the first.
    // Raises AppError with the engine's message.
    void Open();
    // Runs a statement without result rows; returns the rows it changed
    // (-1 when the engine does not tell).
    int ExecSQL();
    // Runs the statement and tells each result row as it comes, as the only
    // and current row; keeps no rows, so that a result larger than memory
    // can be passed on. Afterwards the fields stay known and the query holds
    // no row. Returns the rows changed, like ExecSQL.
    int ForEachRow(const std::function<void()>& onRow);
    // Checks the statement without running it; raises like Open.
    void Prepare();
    void Close();
    bool Active() const { return m_active; }

    // Navigation: Eof after Next on the last row, Bof after Prior on the first.
    void First();
    void Last();
    void Next();
    void Prior();
    void MoveBy(int distance);
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    bool IsEmpty() const { return m_rowCount == 0; }
    int RecordCount() const { return m_rowCount; }
    int RecNo() const { return m_row; } // 0-based; -1 without rows
    void SetRecNo(int row);

    // Listeners of the current row, as the grids and the detail queries
    // that follow a master need them: Reopened after Open and Close,
    // Scrolled when the current row moved. While the controls are disabled
    // nothing is told; enabling them again tells once what happened
    // meanwhile (Reopened when the query was reopened).
    enum class DataEvent { Reopened, Scrolled };
    using DataListener = std::function<void(DataEvent)>;
    int AddDataListener(DataListener listener);
    void RemoveDataListener(int handle);
    void DisableControls() { ++m_controlsDisabled; }
    void EnableControls();
    bool ControlsDisabled() const { return m_controlsDisabled > 0; }

    Bookmark GetBookmark() const { return m_row; }
    bool BookmarkValid(Bookmark bookmark) const { return bookmark >= 0 && bookmark < m_rowCount; }
    // Raises AppError "Datensatz nicht gefunden" for a bookmark that is no longer valid.
    void GotoBookmark(Bookmark bookmark);

    // Moves to the first row whose field equals the value (text comparison);
    // the options compare without regard to case and by the beginning of the
    // text. Stays on the current row and returns false when none matches.
    bool Locate(const QString& field, const QVariant& value, bool caseInsensitive = false, bool partialKey = false);

    int FieldCount() const { return static_cast<int>(m_fields.size()); }
    const FieldDef& FieldDefinition(int index) const { return m_fields.at(index); }
    // Case-insensitive; -1 when the query has no such field.
    int FieldIndex(const QString& name) const;
    bool HasField(const QString& name) const { return FieldIndex(name) >= 0; }
    // Raises AppError "Feld '<name>' nicht gefunden." for an unknown field.
    TField FieldByName(const QString& name) const;
    TField Fields(int index) const { return TField(this, index); }

    // Direct cell access for item models; NULL is an invalid QVariant.
    const QVariant& Value(int row, int column) const;

private:
    friend class TField;
    enum class Mode { Rows, Execute, PrepareOnly };
    int run(Mode mode, const std::function<void()>* onRow = nullptr);
    const QVariant& current(int index) const;
    void clear();
    void notify(DataEvent event);
    // Tells Scrolled when the row differs from the one given.
    void notifyMove(int previousRow);

    QString m_connectionName;
    std::vector<QVariant> m_params;
    std::vector<FieldDef> m_fields;
    std::vector<QVariant> m_values; // row after row
    int m_rowCount = 0;
    int m_row = -1;
    bool m_active = false;
    bool m_eof = true;
    bool m_bof = true;
    std::vector<std::pair<int, DataListener>> m_listeners;
    int m_nextListener = 1;
    int m_controlsDisabled = 0;
    int m_moving = 0;
    std::optional<DataEvent> m_missedEvent;
};

// Keeps the controls of a query disabled for a scope: the grids and detail
// queries that follow it hear once, at the end, what happened meanwhile,
// also when the scope is left by an exception.
class TControlsDisabled {
public:
    explicit TControlsDisabled(TQuery& query) : m_query(query) { m_query.DisableControls(); }
    ~TControlsDisabled() { m_query.EnableControls(); }
    TControlsDisabled(const TControlsDisabled&) = delete;
    TControlsDisabled& operator=(const TControlsDisabled&) = delete;

private:
    TQuery& m_query;
};
