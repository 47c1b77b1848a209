#include "cli/CliCommands.h"

#include "base/AppError.h"
#include "base/ConsoleMessages.h"
#include "base/Directories.h"
#include "base/FileLookup.h"
#include "base/Formatting.h"
#include "shell/LoginCheck.h"
#include "base/LoginState.h"
#include "shell/StartPgm.h"
#include "shell/Projekte.h"
#include "shell/haupt_Util.h"
#include "db/Connection.h"
#include "db/Database.h"
#include "db/SqlFunctions.h"
#include "db/SqlScript.h"
#include "db/TQuery.h"

#include <QFileInfo>

namespace {

const char* const Usage =
    "Aufruf: rohrwelt3-cli [--yes] [--verbose] BEFEHL [ARGUMENTE]\n"
    "\n"
    "Befehle:\n"
    "  sql DATENBANK ANWEISUNG   führt eine SQL Anweisung aus; Ergebniszeilen\n"
    "                            werden tabulatorgetrennt ausgegeben\n"
    "  project list              zeigt die sichtbaren Projekte\n"
    "  project create NAME       legt ein Projekt an\n"
    "  project delete NAME       löscht ein Projekt mit seiner Datenbank und\n"
    "                            seinem Ordner (fragt nach; --yes bestätigt)\n"
    "  project open NAME [--user NAME] [--password PASSWORT]\n"
    "                            meldet an, öffnet das Projekt und prüft seine\n"
    "                            Datenstruktur (Protokoll auf der Ausgabe)\n"
    "  script NAME DATEI         führt ein SQL Skript auf der Datenbank des\n"
    "                            Projekts NAME aus\n"
    "\n"
    "Optionen:\n"
    "  --yes       beantwortet Rückfragen mit Ja (sonst: Nein)\n"
    "  --verbose   zeigt Statusmeldungen\n"
    "  --help      diese Hilfe; BEFEHL --help zeigt die Hilfe des Befehls\n"
    "\n"
    "Die Installation ist der Ordner des Programms oder ROHRWELT3_HOME.\n"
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

const char* const ProjectUsage =
    "Aufruf: rohrwelt3-cli [--yes] project list\n"
    "        rohrwelt3-cli [--yes] project create NAME\n"
    "        rohrwelt3-cli [--yes] project open NAME [--user NAME] [--password PASSWORT]\n"
    "        rohrwelt3-cli [--yes] project delete NAME\n"
    "\n"
    "Arbeitet mit der Installation im Ordner des Programms (oder ROHRWELT3_HOME).\n"
    "open meldet wie der Anmeldedialog an (ohne --user mit der Vorbelegung der\n"
    "Anmeldung, in einer neuen Installation \"gast\") und öffnet das Projekt;\n"
    "die Meldungen des Öffnens werden ausgegeben, Rückfragen mit --yes bejaht.\n"
    "delete löscht die Projektdatenbank, den Projektordner und den Eintrag in\n"
    "der Projektliste, nur mit --yes; eine Datenbank, die ein anderes Programm\n"
    "geöffnet hat, wird nicht gelöscht.\n";

// Logs in like the login dialog and chooses the project of that name.
bool LoginForProject(const QString& project, const QString& user, const QString& password, bool userGiven,
                     std::FILE* out)
{
    TLoginCheck check(TLoginCheck::ChooseProject);
    check.onAction = [out](const QString& text) { Print(out, text + QLatin1Char('\n')); };
    QString name;
    QString pass;
    check.Prefill(name, pass);
    if (userGiven) {
        name = user;
        pass = password;
    }
    if (!check.CheckUser(name, pass))
        return false;
    for (int i = 0; i < check.projects().size(); ++i) {
        if (check.projects()[i].name.compare(project, Qt::CaseInsensitive) == 0) {
            check.setCurrentProject(i);
            return check.Confirm(name, pass);
        }
    }
    Print(out, QStringLiteral("Projekt nicht gefunden: ") + project + QLatin1Char('\n'));
    return false;
}

int RunProject(const QStringList& arguments, std::FILE* out, std::FILE* err)
{
    QStringList args = arguments;
    if (args.contains(QStringLiteral("--help"))) {
        std::fputs(ProjectUsage, out);
        return 0;
    }
    QString user;
    QString password;
    bool userGiven = false;
    for (int i = 0; i < args.size();) {
        if ((args[i] == QLatin1String("--user") || args[i] == QLatin1String("--password")) && i + 1 < args.size()) {
            (args[i] == QLatin1String("--user") ? user : password) = args[i + 1];
            userGiven = userGiven || args[i] == QLatin1String("--user");
            args.remove(i, 2);
        } else {
            ++i;
        }
    }
    const QString verb = args.value(0);
    try {
        PrepareStart(DefaultProgramDir());
        if (verb == QLatin1String("list") && args.size() == 1) {
            DMAnwender().Connect();
            for (const ProjektRow& p : DMAnwender().VisibleProjects(true))
                Print(out, QString::number(p.id) + QLatin1Char('\t') + p.name + QLatin1Char('\n'));
            DMAnwender().Disconnect();
            return 0;
        }
        if (verb == QLatin1String("create") && args.size() == 2)
            return CreateProject(args[1]) ? 0 : Fail(err, QStringLiteral("Projekt kann nicht angelegt werden: ") + args[1]);
        if (verb == QLatin1String("delete") && args.size() == 2)
            return DeleteProject(args[1]) ? 0 : Fail(err, QStringLiteral("Projekt nicht gelöscht: ") + args[1]);
        if (verb == QLatin1String("open") && args.size() == 2) {
            const QString project = args[1];
            const bool opened = OpenProject(
                [&] { return LoginForProject(project, user, password, userGiven, out); });
            if (!opened) {
                Database::instance().DisconnectAll();
                return Fail(err, QStringLiteral("Projekt nicht geöffnet: ") + project);
            }
            Print(out, QStringLiteral("Projekt geöffnet: ") + Login().projectName + QLatin1Char('\n'));
            CloseProject();
            Database::instance().DisconnectAll();
            return 0;
        }
    } catch (const AppError& e) {
        Database::instance().DisconnectAll();
        return Fail(err, e.message());
    }
    return Fail(err, QStringLiteral("project erwartet list, create NAME, open NAME oder delete NAME (siehe project --help)"));
}

const char* const ScriptUsage =
    "Aufruf: rohrwelt3-cli script NAME DATEI\n"
    "\n"
    "Führt das SQL Skript DATEI auf der Datenbank des Projekts NAME aus (ein\n"
    "NAME mit \"/\" ist der Pfad einer Datenbank), wie \"SQL- Skript einlesen\":\n"
    "SET TERM, SET ECHO und SET INCLUDE gelten; die Fehlermeldungen werden\n"
    "ausgegeben und das Skript läuft weiter. Rückgabewert 1, wenn eine\n"
    "Anweisung fehlschlug.\n";

int RunScript(const QStringList& args, std::FILE* out, std::FILE* err)
{
    if (args.contains(QStringLiteral("--help"))) {
        std::fputs(ScriptUsage, out);
        return 0;
    }
    if (args.size() != 2)
        return Fail(err, QStringLiteral("script erwartet NAME und DATEI (siehe script --help)"));
    try {
        QString database = args[0];
        if (!database.contains(QLatin1Char('/'))) {
            PrepareStart(DefaultProgramDir());
            database = ProjectDatabaseOf(args[0]);
        }
        QString server, path;
        SplitServerName(database, server, path);
        if (!QFileInfo::exists(path))
            return Fail(err, QStringLiteral("Daten nicht gefunden:") + database);
        if (!FileExistsNoCase(args[1]))
            return Fail(err, QStringLiteral("Die Datei existiert nicht: ") + args[1]);
        Database::instance().Connect(ConnectionDB, database);
        const int failures = RunSqlScript(args[1], WorkQuery());
        Database::instance().DisconnectAll();
        if (failures > 0)
            return Fail(err, QStringLiteral("%1 Anweisung(en) des Skripts fehlgeschlagen").arg(failures));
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
    else if (command == QLatin1String("project"))
        status = RunProject(args, out, err);
    else if (command == QLatin1String("script"))
        status = RunScript(args, out, err);
    else
        status = Fail(err, QStringLiteral("Unbekannter Befehl: ") + command + QStringLiteral(" (siehe --help)"));
    InstallMessageHandler(nullptr);
    return status;
}
