#include "cli/CliVerwaltung.h"

#include "cli/CliAusgabe.h"

#include "base/AppError.h"
#include "base/LoginState.h"
#include "shell/AnwenderVerwaltung.h"
#include "shell/DMDBAnwender.h"
#include "shell/PrjInformation.h"
#include "shell/Projekte.h"
#include "shell/ProjektVerwaltung.h"
#include "shell/haupt_Util.h"

const char* const UserUsage =
    "Aufruf: rohrwelt3-cli user list\n"
    "        rohrwelt3-cli user add NAME [--password PASSWORT] [--group GRUPPE]\n"
    "        rohrwelt3-cli user passwd NAME [--password PASSWORT]\n"
    "        rohrwelt3-cli [--yes] user delete NAME\n"
    "\n"
    "Die Anwenderverwaltung der Installation. list gibt ID, Name und Gruppe\n"
    "tabulatorgetrennt aus. Passwörter werden in Großbuchstaben gespeichert\n"
    "(ohne --password leer); GRUPPE ist Gast, Anwender (Vorgabe) oder\n"
    "Entwickler. passwd setzt das Passwort des ersten Anwenders dieses Namens;\n"
    "delete löscht ihn nach der Rückfrage, die --yes bejaht.\n";

namespace {

std::optional<AnwenderRow> UserNamed(const QString& name)
{
    RegistryConnection registry;
    for (const AnwenderRow& row : DMAnwender().Users()) {
        if (row.name.trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return row;
    }
    return std::nullopt;
}

int GroupIndex(const std::optional<QString>& group)
{
    if (!group)
        return 1;
    const QStringList groups = AnwenderGruppen();
    for (int i = 0; i < groups.size(); ++i) {
        if (groups[i].compare(*group, Qt::CaseInsensitive) == 0)
            return i;
    }
    throw AppError(QStringLiteral("Unbekannte Gruppe: ") + *group + QStringLiteral(" (Gast, Anwender oder Entwickler)"));
}

void PrintPage(std::FILE* out, const char* caption, const QStringList& lines)
{
    Print(out, QStringLiteral("[") + QString::fromUtf8(caption) + QStringLiteral("]\n"));
    for (const QString& line : lines)
        Print(out, line + QLatin1Char('\n'));
}

} // namespace

int RunUser(const QStringList& args, const std::optional<QString>& password, const std::optional<QString>& group,
            std::FILE* out)
{
    const QString verb = args.value(0);
    if (verb == QLatin1String("list") && args.size() == 1) {
        RegistryConnection registry;
        const QStringList groups = AnwenderGruppen();
        for (const AnwenderRow& row : DMAnwender().Users())
            Print(out, QString::number(row.id) + QLatin1Char('\t') + row.name + QLatin1Char('\t') +
                           groups.value(row.gruppe) + QLatin1Char('\n'));
        return 0;
    }
    if (verb == QLatin1String("add") && args.size() == 2) {
        AnwenderRow row;
        row.name = args[1];
        row.gruppe = GroupIndex(group);
        const QString typed = password.value_or(QString());
        if (!SaveUser(row, typed, typed))
            throw AppError(QStringLiteral("Anwender nicht angelegt: ") + args[1]);
        Print(out, QString::number(row.id) + QLatin1Char('\n'));
        return 0;
    }
    if ((verb == QLatin1String("passwd") || verb == QLatin1String("delete")) && args.size() == 2) {
        std::optional<AnwenderRow> row = UserNamed(args[1]);
        if (!row)
            throw AppError(QStringLiteral("Anwender nicht gefunden: ") + args[1]);
        if (verb == QLatin1String("delete")) {
            if (!DeleteUserAsked(row->id))
                throw AppError(QStringLiteral("Anwender nicht gelöscht: ") + args[1]);
            return 0;
        }
        if (group)
            row->gruppe = GroupIndex(group);
        const QString typed = password.value_or(QString());
        if (!SaveUser(*row, typed, typed))
            throw AppError(QStringLiteral("Passwort nicht geändert: ") + args[1]);
        return 0;
    }
    throw AppError(QStringLiteral("user erwartet list, add NAME, passwd NAME oder delete NAME (siehe user --help)"));
}

std::optional<int> RunProjectManagement(const QStringList& args, const std::function<bool(const QString&)>& login,
                                        std::FILE* out)
{
    const QString verb = args.value(0);
    if (verb == QLatin1String("rename") && args.size() == 3) {
        if (!RenameProject(args[1], args[2]))
            throw AppError(QStringLiteral("Projekt nicht umbenannt: ") + args[1]);
        return 0;
    }
    if (verb == QLatin1String("hide") && args.size() == 2) {
        bool visible = false;
        {
            RegistryConnection registry;
            visible = DMAnwender().IsVisibleProject(args[1]);
        }
        if (!visible)
            throw AppError(QStringLiteral("Projekt nicht gefunden: ") + args[1]);
        if (!HideProject(args[1]))
            throw AppError(QStringLiteral("Projekt nicht ausgeblendet: ") + args[1]);
        return 0;
    }
    if (verb == QLatin1String("show") && args.size() == 2) {
        const QStringList candidates = ProjectsToShow();
        if (candidates.isEmpty())
            throw AppError(QStringLiteral("Keine Projekte zum Einblenden gefunden."));
        for (const QString& name : candidates) {
            if (name.compare(args[1], Qt::CaseInsensitive) == 0) {
                if (!ShowProject(name))
                    throw AppError(QStringLiteral("Projekt nicht eingeblendet: ") + name);
                return 0;
            }
        }
        throw AppError(QStringLiteral("Kein ausgeblendetes Projekt mit Projektdatenbank: ") + args[1]);
    }
    if (verb == QLatin1String("info") && args.size() == 2) {
        if (!OpenProject([&] { return login(args[1]); }))
            throw AppError(QStringLiteral("Projekt nicht geöffnet: ") + args[1]);
        PrintPage(out, "Status", InformationStatus());
        PrintPage(out, "Pfade", InformationPathLines());
        PrintPage(out, "Tabellen", InformationTables());
        PrintPage(out, "Datenbankerweiterung", InformationProcedures());
        CloseProject();
        return 0;
    }
    return std::nullopt;
}
