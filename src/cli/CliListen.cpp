#include "cli/CliListen.h"
#include "cli/CliProjekt.h"

#include "base/AppError.h"
#include "base/Directories.h"
#include "base/Formatting.h"
#include "base/Messages.h"
#include "db/DMDBDatadict.h"
#include "db/DMDBListe.h"
#include "db/Database.h"
#include "db/TQuery.h"
#include "records/BrowseSettings.h"
#include "records/Selektion.h"
#include "shell/Projekte.h"
#include "shell/StartPgm.h"
#include "shell/haupt_Util.h"

#include <QFileInfo>

const char* const FilterUsage =
    "Aufruf: rohrwelt3-cli filter NAME TABELLE BEDINGUNG\n"
    "\n"
    "Gibt die Zeilen der Tabelle in der Datenbank des Projekts NAME aus (ein NAME\n"
    "mit \"/\" ist der Pfad einer Datenbank), die die Bedingung auswählt:\n"
    "Spaltennamen und Zeilen tabulatorgetrennt, nach ID geordnet (nach den\n"
    "Meldungen beim Öffnen des Datadictionarys).\n"
    "BEDINGUNG ist FELD OPERATOR WERT, mit und / oder an weitere Bedingungen\n"
    "gehängt; ein WERT mit Leerzeichen steht in doppelten Anführungszeichen.\n"
    "Operatoren: = <> < <= > >= in LIKE (oder gleich, ungleich, ...); in nimmt\n"
    "Werte mit Komma getrennt. Ein Verweisfeld (IDMATERIAL ...) nimmt den Namen\n"
    "des Listeneintrags. Die Filterzeile wird wie im Dialog \"Selektion\n"
    "bearbeiten\" gebildet; --verbose zeigt sie.\n"
    "Beispiel: filter Demo HALTUNG \"BEZEICH LIKE H% und IDMATERIAL in Beton,Steinzeug\"\n";

const char* const ListsUsage =
    "Aufruf: rohrwelt3-cli lists NAME\n"
    "\n"
    "Gibt jede Auswahlliste der Datenbank des Projekts NAME (oder des Pfads NAME)\n"
    "aus: Tabelle, Bezeichnung und Zahl der Einträge (ID >= 0), tabulatorgetrennt.\n";


int RunFilter(const QStringList& args, const std::function<void(const QStringList& cells)>& row)
{
    if (args.size() != 3)
        throw AppError(QStringLiteral("filter erwartet NAME, TABELLE und BEDINGUNG (siehe filter --help)"));
    ProjectScope project(args[0], true);
    const QString table = args[1].trimmed().toUpper();
    const QString line = ZeileAusText(table, args[2]);
    ShowStatus(line, 0);
    const QString prefix = DMDatadict().FindPraefixInDictionary(table);
    TQuery query(ConnectionDB);
    query.SQL = {QStringLiteral("SELECT ") + prefix + QStringLiteral(".*"), QStringLiteral("FROM"),
                 table + QLatin1Char(' ') + prefix, QStringLiteral("WHERE"), FilterLineForQuery(line),
                 QStringLiteral("1=1"), QStringLiteral("ORDER BY"), prefix + QStringLiteral(".ID")};
    bool header = false;
    const auto printHeader = [&] {
        QStringList names;
        for (int c = 0; c < query.FieldCount(); ++c)
            names << query.FieldDefinition(c).name;
        row(names);
        header = true;
    };
    query.ForEachRow([&] {
        if (!header)
            printHeader();
        QStringList cells;
        for (int c = 0; c < query.FieldCount(); ++c)
            cells << VariantToText(query.Value(0, c));
        row(cells);
    });
    if (!header)
        printHeader();
    return 0;
}

int RunLists(const QStringList& args, const std::function<void(const QStringList& cells)>& row)
{
    if (args.size() != 1)
        throw AppError(QStringLiteral("lists erwartet NAME (siehe lists --help)"));
    ProjectScope project(args[0], false);
    TQuery count(ConnectionDB);
    for (const TListTable& list : ListTables()) {
        count.SQL = {QStringLiteral("SELECT COUNT(*) FROM ") + list.table + QStringLiteral(" WHERE ID >= 0")};
        count.Open();
        row({list.table, Translate(list.caption), count.Fields(0).AsString()});
    }
    return 0;
}
