#include "cli/CliInspection.h"

#include "cli/CliAusgabe.h"
#include "cli/CliBerichtPruefung.h"

#include "cli/CliProjekt.h"

#include "base/AppError.h"
#include "base/Directories.h"
#include "db/Database.h"
#include "inspection/DMDBBefahrung.h"
#include "inspection/Kurzelliste.h"
#include "shell/Projekte.h"
#include "shell/StartPgm.h"

#include <QFileInfo>

const char* const InspectionUsage =
    "Aufruf: rohrwelt3-cli inspection list NAME [--staged]\n"
    "\n"
    "Zeigt die TV-Berichte des Projekts NAME (mit --staged die Berichte der\n"
    "Zwischenablage): je Bericht eine Zeile ID, Name, Datum, Zahl der\n"
    "Befahrungen, darunter je Befahrung eingerückt ID, Haltung, ab Schacht,\n"
    "zu Schacht, Richtung (in/gegen) und Zahl der Ereignisse; tabulatorgetrennt.\n"
    "\n"
    "       rohrwelt3-cli inspection check NAME BERICHT [--scope report|all] [--option SCHLÜSSEL=WERT ...]\n"
    "       rohrwelt3-cli inspection transfer NAME BERICHT [--force] [--scope report|all]\n"
    "                                         [--option SCHLÜSSEL=WERT ...]\n"
    "\n"
    "check prüft den Bericht BERICHT der Zwischenablage (Name oder ID; mit\n"
    "--scope all alle Berichte) gegen den Bestand und die Kürzelliste und zeigt\n"
    "den Prüfreport; Rückgabewert 1, wenn die Prüfung Fehler fand.\n"
    "transfer prüft und übernimmt den Bericht in die TV-Daten (\"Prüfen und\n"
    "übernehmen\") und zeigt die ID jedes neuen Berichts; --force übernimmt auch\n"
    "mit Fehlern (\"Auch mit Fehler importieren\").\n"
    "Es gelten die Optionen der Berichtsprüfung aus optionen.ini\n"
    "[IMPBERICHTZW_OPTIONEN]; --option setzt eine davon unter ihrem Schlüssel\n"
    "(etwa cbPruefeStrasse=0, EdtHaltLenProz=5, cmbBenutzeHaltLange=0).\n";

const char* const CodesUsage =
    "Aufruf: rohrwelt3-cli codes NAME\n"
    "\n"
    "Zeigt die Kürzelliste des Projekts NAME: je Kürzel eine Zeile Kürzel,\n"
    "Kürzel gegen die Fließrichtung, Typ und Langtext; tabulatorgetrennt.\n";

namespace {

int Run(const QStringList& args, const char* expected, std::FILE* out, std::FILE* err,
        const std::function<QStringList()>& lines)
{
    if (args.size() != 1)
        return Fail(err, QString::fromUtf8(expected));
    ConnectProject(args[0]);
    const QStringList result = lines();
    Database::instance().DisconnectAll();
    PrintLines(out, result);
    return 0;
}

} // namespace

int RunInspection(const QStringList& args, bool staged, std::FILE* out, std::FILE* err)
{
    if (args.value(0) == QLatin1String("check") || args.value(0) == QLatin1String("transfer"))
        return RunBerichtPruefung(args.mid(1), args.value(0) == QLatin1String("transfer"), out, err);
    if (args.value(0) != QLatin1String("list")) {
        std::fputs("Fehler: inspection erwartet list, check oder transfer (siehe inspection --help)\n", err);
        return 1;
    }
    return Run(args.mid(1), "inspection list erwartet NAME (siehe inspection --help)", out, err,
               [staged] { return BerichtUebersicht(staged); });
}

int RunCodes(const QStringList& args, std::FILE* out, std::FILE* err)
{
    return Run(args, "codes erwartet NAME (siehe codes --help)", out, err, [] { return KurzelZeilen(); });
}
