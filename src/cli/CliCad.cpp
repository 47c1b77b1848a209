#include "cli/CliCad.h"

#include "base/AppError.h"
#include "base/Directories.h"
#include "base/Formatting.h"
#include "base/Optionen.h"
#include "cad/CadSprungziele.h"
#include "cad/MegaCadBefehl.h"
#include "cad/ShowInCAD_MCUtil.h"
#include "cad/StartBefehl.h"
#include "cli/CliAusgabe.h"
#include "cli/CliProjekt.h"
#include "db/Database.h"

#include <QFile>

const char* const CadUsage =
    "Aufruf: rohrwelt3-cli cad send ZEILE ...\n"
    "        rohrwelt3-cli cad command NAME ORDNER\n"
    "        rohrwelt3-cli cad show NAME AKTION ORDNER [--haltung ID ...] [--schacht ID ...]\n"
    "                                  [--gkr RECHTS --gkh HOCH] [--faktor N] [--zoomfenster M]\n"
    "\n"
    "send schickt dem laufenden Programm einen Startbefehl: START, SCHACHT name,\n"
    "HALTUNG name, OBJEKT kennung (z. B. 0100000012) oder SD98NACHRICHT nummer.\n"
    "command führt den MegaCAD Befehl MCCD.INI aus ORDNER im Projekt NAME aus\n"
    "(Übernahmen von Konstruktionen, Textknoten und Wasserleitungen, Punkt\n"
    "übergeben) und löscht MCCD.INI und MCCD.TXT; die Meldungen werden ausgegeben.\n"
    "show schreibt die Transferdatei TNMC.INI (und TNMC.TXT) für MegaCAD nach\n"
    "ORDNER: AKTION 1 Haltung, 2 Haltungen, 4 Schacht, 5 Schächte, 6\n"
    "Fließverfolgung, 9 Punkt.\n";

namespace {

void ProjektVerbinden(const QString& name)
{
    ConnectProject(name);
    CadSprungziele().projektOffen = [] { return true; };
}

int Senden(const QStringList& args, std::FILE* err)
{
    if (args.isEmpty())
        return Fail(err, QStringLiteral("cad send erwartet eine Befehlszeile (siehe cad --help)"));
    const QString name = StartBefehlName(DefaultProgramDir());
    if (!StartBefehlSenden(name, StartBefehlZeile(args)))
        return Fail(err, QStringLiteral("Rohrwelt 3 läuft nicht (kein Programm hört auf ") + name + QLatin1Char(')'));
    return 0;
}

int Befehl(const QStringList& args, std::FILE* out, std::FILE* err)
{
    if (args.size() != 2)
        return Fail(err, QStringLiteral("cad command erwartet NAME und ORDNER (siehe cad --help)"));
    if (!QFile::exists(MegaCadFertigdatei(args[1])) && !QFile::exists(MegaCadBefehlsdatei(args[1])))
        return Fail(err, QStringLiteral("Im Ordner liegt kein MegaCAD Befehl: ") + args[1]);
    ProjektVerbinden(args[0]);
    const QStringList meldungen = MegaCadBefehlAusfuehren(args[1]);
    for (const QString& m : meldungen)
        Print(out, m + QLatin1Char('\n'));
    Database::instance().DisconnectAll();
    return 0;
}

// The IDs after every "--name" and the remaining arguments.
std::vector<int> Ids(QStringList& args, const QString& name, bool& ok)
{
    std::vector<int> ids;
    for (qsizetype at = args.indexOf(name); at >= 0; at = args.indexOf(name)) {
        const std::optional<qint64> id = TypedInteger(args.value(at + 1));
        ok = ok && id && *id > 0;
        ids.push_back(id ? int(*id) : 0);
        args.remove(at, std::min<qsizetype>(2, args.size() - at));
    }
    return ids;
}

int Zeigen(QStringList args, std::FILE* err)
{
    bool ok = true;
    TMCQuelle quelle;
    quelle.haltungen = Ids(args, QStringLiteral("--haltung"), ok);
    quelle.schaechte = Ids(args, QStringLiteral("--schacht"), ok);
    TMCEinstellung e;
    const auto zahl = [&](const QString& option, int count, std::vector<double>& werte) {
        const qsizetype at = args.indexOf(option);
        if (at < 0)
            return false;
        for (int i = 1; i <= count; ++i) {
            const std::optional<double> w = TypedFloat(args.value(at + i));
            ok = ok && w.has_value();
            werte.push_back(w.value_or(0));
        }
        args.remove(at, std::min<qsizetype>(count + 1, args.size() - at));
        return true;
    };
    std::vector<double> punkt, faktor, fenster;
    if (zahl(QStringLiteral("--gkr"), 1, punkt) && zahl(QStringLiteral("--gkh"), 1, punkt))
        quelle.punkt = TMCPunkt{punkt[0], punkt[1]};
    if (zahl(QStringLiteral("--faktor"), 1, faktor))
        e.faktor = int(faktor[0]);
    if (zahl(QStringLiteral("--zoomfenster"), 1, fenster))
        e.zoomfenster = fenster[0];
    const std::optional<qint64> aktion = TypedInteger(args.value(1));
    if (!ok || args.size() != 3 || !aktion)
        return Fail(err, QStringLiteral("cad show erwartet NAME, AKTION, ORDNER und gültige Zahlen (siehe cad --help)"));
    ProjektVerbinden(args[0]);
    MCTransferSchreiben(args[2], MCAktion(int(*aktion), quelle), e);
    Database::instance().DisconnectAll();
    return 0;
}

} // namespace

int RunCad(const QStringList& arguments, std::FILE* out, std::FILE* err)
{
    const QString sub = arguments.value(0);
    const QStringList args = arguments.mid(1);
    if (sub == QLatin1String("send"))
        return Senden(args, err);
    if (sub == QLatin1String("command"))
        return Befehl(args, out, err);
    if (sub == QLatin1String("show"))
        return Zeigen(args, err);
    return Fail(err, QStringLiteral("cad erwartet send, command oder show (siehe cad --help)"));
}
