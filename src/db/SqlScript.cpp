#include "db/SqlScript.h"

#include "base/AppError.h"
#include "base/FileLookup.h"
#include "base/Messages.h"
#include "base/TextFiles.h"
#include "db/TQuery.h"

#include <QFileInfo>

#include <memory>
#include <vector>

namespace {

constexpr int MaxIncludeDepth = 10;

QString Word(const QString& line, int index)
{
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return index < words.size() ? words[index] : QString();
}

} // namespace

int RunSqlScript(const QString& file, TQuery& query)
{
    query.Close();
    query.ClearParams();
    query.SQL.clear();
    const QString baseFolder = QFileInfo(ResolveFileName(file)).absolutePath() + QLatin1Char('/');
    QString terminator = QStringLiteral(";");
    bool echo = true;
    int failures = 0;

    std::vector<std::unique_ptr<TextFileReader>> files;
    auto reader = std::make_unique<TextFileReader>();
    if (!OpenTextForReading(*reader, file))
        return 1;
    files.push_back(std::move(reader));

    while (!files.empty()) {
        QString line;
        if (!files.back()->readLine(line)) {
            files.pop_back();
            continue;
        }
        const QString command = line.trimmed().toUpper();
        if (command == QLatin1String("SET ECHO ON")) {
            echo = true;
        } else if (command == QLatin1String("SET ECHO OFF")) {
            echo = false;
        } else if (command.startsWith(QLatin1String("SET INCLUDE"))) {
            const QString path = baseFolder + Word(line.trimmed(), 2);
            auto included = std::make_unique<TextFileReader>();
            if (!FileExistsNoCase(path) || !included->open(path)) {
                if (echo)
                    ShowInfo(QStringLiteral("Datei nicht gefunden: ") + path);
            } else if (int(files.size()) > MaxIncludeDepth) {
                // Also ends a script that includes itself.
                if (echo)
                    ShowInfo(QStringLiteral("Zu viele verschachtelte Skriptdateien: ") + path);
            } else {
                files.push_back(std::move(included));
            }
        } else if (command.startsWith(QLatin1String("SET TERM"))) {
            const QString word = Word(line.trimmed(), 3);
            if (!word.isEmpty())
                terminator = word;
        } else if (!line.contains(terminator)) {
            query.SQL << line;
        } else {
            QString last = line;
            last.replace(terminator, QStringLiteral(";"));
            query.SQL << last;
            try {
                query.ExecSQL();
            } catch (const AppError& e) {
                ++failures;
                if (echo) {
                    QString message = e.message() + CrLf + QStringLiteral("in Datei: ");
                    for (int i = 0; i < query.SQL.size(); ++i)
                        message += QString::number(i + 1) + QLatin1Char(' ') + query.SQL[i] + CrLf;
                    ShowInfo(message);
                }
            }
            query.Close();
            query.SQL.clear();
        }
    }
    return failures;
}
