#include "db/SqlScript.h"

#include "base/AppError.h"
#include "base/FileLookup.h"
#include "base/Messages.h"
#include "base/TextFiles.h"
#include "db/BatchTransaction.h"
#include "db/SqlStatementSplitter.h"
#include "db/TQuery.h"

#include <QFileInfo>

#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int MaxIncludeDepth = 10;

QString Word(const QString& line, int index)
{
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return index < words.size() ? words[index] : QString();
}

enum class StatementKind { Commit, Rollback, StructureChange, Other };

// Tells by the first words of the code.
StatementKind KindOf(const QString& code)
{
    const QStringView text = QStringView(code).trimmed();
    qsizetype length = 0;
    while (length < text.size() && text[length].isLetter())
        ++length;
    const QStringView first = text.first(length);
    auto is = [](QStringView word, const char* keyword) {
        return word.compare(QLatin1StringView(keyword), Qt::CaseInsensitive) == 0;
    };
    if (is(first, "COMMIT") || is(first, "ROLLBACK")) {
        const QString words = text.toString().simplified().toUpper();
        if (words == QLatin1String("COMMIT") || words == QLatin1String("COMMIT WORK"))
            return StatementKind::Commit;
        if (words == QLatin1String("ROLLBACK") || words == QLatin1String("ROLLBACK WORK"))
            return StatementKind::Rollback;
    }
    for (const char* keyword : {"CREATE", "ALTER", "DROP", "RECREATE", "DECLARE", "COMMENT", "GRANT", "REVOKE"}) {
        if (is(first, keyword))
            return StatementKind::StructureChange;
    }
    if (is(first, "SET")) {
        const QString words = text.left(20).toString().simplified().toUpper();
        if (words.startsWith(QLatin1String("SET GENERATOR ")) || words.startsWith(QLatin1String("SET STATISTICS ")))
            return StatementKind::StructureChange;
    }
    return StatementKind::Other;
}

// Runs the statements of one script in batch transactions on the query's
// connection and counts the failures.
class ScriptRun {
public:
    explicit ScriptRun(TQuery& query) : m_query(query) { m_batch.emplace(query.ConnectionName()); }

    bool echo = true;
    int failures = 0;

    void execute(const SqlStatementSplitter::Statement& statement)
    {
        switch (KindOf(statement.code)) {
        case StatementKind::Commit:
            commit();
            return;
        case StatementKind::Rollback:
            commit();
            LogAdd(QStringLiteral("ROLLBACK ohne Wirkung: jede Anweisung des Skripts ist bereits festgeschrieben"));
            return;
        case StatementKind::StructureChange:
            // The connection commits the change itself as soon as it ran.
            commit();
            break;
        case StatementKind::Other:
            break;
        }
        m_query.SetSqlText(statement.sql);
        try {
            m_query.ExecSQL();
        } catch (const AppError& e) {
            ++failures;
            if (echo) {
                QString message = e.message() + CrLf + QStringLiteral("in Datei: ");
                for (int i = 0; i < statement.lines.size(); ++i)
                    message += QString::number(i + 1) + QLatin1Char(' ') + statement.lines[i] + CrLf;
                ShowInfo(message);
            }
        }
        m_query.Close();
        m_query.SQL.clear();
    }

private:
    void commit()
    {
        m_batch.reset();
        m_batch.emplace(m_query.ConnectionName());
    }

    TQuery& m_query;
    std::optional<BatchTransaction> m_batch;
};

} // namespace

int RunSqlScript(const QString& file, TQuery& query)
{
    query.Close();
    query.ClearParams();
    query.SQL.clear();
    const QString baseFolder = QFileInfo(ResolveFileName(file)).absolutePath() + QLatin1Char('/');

    std::vector<std::unique_ptr<TextFileReader>> files;
    auto reader = std::make_unique<TextFileReader>();
    if (!OpenTextForReading(*reader, file))
        return 1;
    files.push_back(std::move(reader));

    ScriptRun run(query);
    SqlStatementSplitter splitter;
    while (!files.empty()) {
        QString line;
        if (!files.back()->readLine(line)) {
            files.pop_back();
            if (const auto last = splitter.finish()) {
                LogAdd(QStringLiteral("Letzte Anweisung ohne Abschlusszeichen ausgeführt: ") + last->firstCodeLine);
                run.execute(*last);
            }
            continue;
        }
        const QString command = splitter.insideLiteralOrComment() ? QString() : line.trimmed().toUpper();
        if (command == QLatin1String("SET ECHO ON")) {
            run.echo = true;
        } else if (command == QLatin1String("SET ECHO OFF")) {
            run.echo = false;
        } else if (command.startsWith(QLatin1String("SET INCLUDE"))) {
            const QString path = baseFolder + Word(line.trimmed(), 2);
            auto included = std::make_unique<TextFileReader>();
            if (!FileExistsNoCase(path) || !included->open(path)) {
                if (run.echo)
                    ShowInfo(QStringLiteral("Datei nicht gefunden: ") + path);
            } else if (int(files.size()) > MaxIncludeDepth) {
                // Also ends a script that includes itself.
                if (run.echo)
                    ShowInfo(QStringLiteral("Zu viele verschachtelte Skriptdateien: ") + path);
            } else {
                files.push_back(std::move(included));
            }
        } else if (command.startsWith(QLatin1String("SET TERM"))) {
            const QString word = Word(line.trimmed(), 3);
            if (!word.isEmpty())
                splitter.setTerminator(word);
        } else {
            for (const SqlStatementSplitter::Statement& statement : splitter.addLine(line))
                run.execute(statement);
        }
    }
    return run.failures;
}
