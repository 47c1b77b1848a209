#include "cli/CliInspection.h"

#include "cli/CliAusgabe.h"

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
    "zu Schacht, Richtung (in/gegen) und Zahl der Ereignisse; tabulatorgetrennt.\n";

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
    if (args.value(0) != QLatin1String("list")) {
        std::fputs("Fehler: inspection erwartet list NAME (siehe inspection --help)\n", err);
        return 1;
    }
    return Run(args.mid(1), "inspection list erwartet NAME (siehe inspection --help)", out, err,
               [staged] { return BerichtUebersicht(staged); });
}

int RunCodes(const QStringList& args, std::FILE* out, std::FILE* err)
{
    return Run(args, "codes erwartet NAME (siehe codes --help)", out, err, [] { return KurzelZeilen(); });
}
