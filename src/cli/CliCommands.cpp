#include "cli/CliCommands.h"

#include "app/AppError.h"
#include "app/ConsoleMessages.h"
#include "app/Formatting.h"
#include "db/Database.h"
#include "db/TQuery.h"

namespace {

const char* const Usage =
    "Aufruf: rohrwelt3-cli [--yes] [--verbose] BEFEHL [ARGUMENTE]\n"
    "\n"
    "Befehle:\n"
    "  sql DATENBANK ANWEISUNG   führt eine SQL Anweisung aus; Ergebniszeilen\n"
    "                            werden tabulatorgetrennt ausgegeben\n"
    "\n"
    "Optionen:\n"
    "  --yes       beantwortet Rückfragen mit Ja (sonst: Nein)\n"
    "  --verbose   zeigt Statusmeldungen\n"
    "  --help      diese Hilfe; BEFEHL --help zeigt die Hilfe des Befehls\n"
    "\n"
    "DATENBANK ist ein Dateipfad (eingebettete Firebird Engine) oder host:pfad\n"
    "(Firebird Server).\n";

const char* const SqlUsage =
    "Aufruf: rohrwelt3-cli sql DATENBANK ANWEISUNG\n"
    "\n"
    "Führt die Anweisung auf der Datenbank aus. Eine Abfrage gibt die Spaltennamen\n"
    "und jede Zeile tabulatorgetrennt aus; andere Anweisungen die Zahl der\n"
    "geänderten Zeilen. Bei einem Fehler: Fehlermeldung und Rückgabewert 1.\n";

void Print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toUtf8().constData(), stream);
}

int Fail(std::FILE* err, const QString& message)
{
    QString line = message;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    Print(err, QStringLiteral("Fehler: ") + line + QLatin1Char('\n'));
    return 1;
}

QString CellText(const QVariant& value)
{
    QString text = VariantToText(value);
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.remove(QLatin1Char('\r'));
    return text;
}

int RunSql(const QStringList& args, std::FILE* out, std::FILE* err)
{
    if (args.contains(QStringLiteral("--help"))) {
        std::fputs(SqlUsage, out);
        return 0;
    }
    if (args.size() != 2)
        return Fail(err, QStringLiteral("sql erwartet DATENBANK und ANWEISUNG (siehe sql --help)"));
    const QString name = QStringLiteral("DB");
    try {
        Database::instance().Connect(name, args[0]);
        TQuery query(name);
        query.SetSqlText(args[1]);
        query.Open();
        if (query.FieldCount() > 0) {
            QStringList header;
            for (int c = 0; c < query.FieldCount(); ++c)
                header << query.FieldDefinition(c).name;
            Print(out, header.join(QLatin1Char('\t')) + QLatin1Char('\n'));
            for (int r = 0; r < query.RecordCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < query.FieldCount(); ++c)
                    cells << CellText(query.Value(r, c));
                Print(out, cells.join(QLatin1Char('\t')) + QLatin1Char('\n'));
            }
        }
        query.Close();
        Database::instance().DisconnectAll();
        return 0;
    } catch (const AppError& e) {
        Database::instance().DisconnectAll();
        return Fail(err, e.message());
    }
}

} // namespace

int RunCli(const QStringList& arguments, std::FILE* out, std::FILE* err)
{
    QStringList args = arguments;
    bool yes = false;
    bool verbose = false;
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--yes"))
            yes = true;
        else if (option == QLatin1String("--verbose"))
            verbose = true;
        else if (option == QLatin1String("--help")) {
            std::fputs(Usage, out);
            return 0;
        } else
            return Fail(err, QStringLiteral("Unbekannte Option: ") + option);
    }
    if (args.isEmpty()) {
        std::fputs(Usage, err);
        return 1;
    }
    ConsoleMessageHandler handler(yes ? ConsoleMessageHandler::Answers::Yes : ConsoleMessageHandler::Answers::Refuse,
                                  verbose, out, err);
    InstallMessageHandler(&handler);
    const QString command = args.takeFirst();
    int status;
    if (command == QLatin1String("sql"))
        status = RunSql(args, out, err);
    else
        status = Fail(err, QStringLiteral("Unbekannter Befehl: ") + command + QStringLiteral(" (siehe --help)"));
    InstallMessageHandler(nullptr);
    return status;
}
