#include "cli/PlanProgramm.h"

#include "base/AppError.h"
#include "base/ConsoleMessages.h"
#include "base/Directories.h"
#include "cad/PlanAusgabe.h"
#include "cad/PlanWinkel.h"
#include "cli/CliAusgabe.h"
#include "cli/CliCommands.h"
#include "cli/CliPlan.h"
#include "db/Database.h"
#include "db/DatabaseParams.h"
#include "shell/StartPgm.h"

#include <QDir>
#include <QFileInfo>

const char* const PlanProgrammUsage =
    "Aufruf: rohrwelt3-plan /INI:SCHEMA.PE [--blatt A0..A4] [--massstab N] [--hoch|--quer]\n"
    "        rohrwelt3-plan SCHEMA.PE ...\n"
    "\n"
    "Zeichnet den Plan, den das Schema im Abschnitt PROGRAMM beschreibt\n"
    "(Datenbank, Benutzer, Passwort, Planart, Exp_Datei, Aktion), als PDF und\n"
    "DXF neben Exp_Datei; die Aktion \"Winkel\" berechnet die Textwinkel der Zu-\n"
    "und Abläufe neu. Ohne Passwort im Schema meldet es sich mit den Einstellungen\n"
    "der Installation an.\n";

namespace {

// The project's name for the title block: the folder of its database.
QString ProjektName(const QString& datenbank)
{
    QString server, pfad;
    SplitServerName(datenbank, server, pfad);
    return QFileInfo(pfad).dir().dirName();
}

// The plan's files: the output file of the schema with ".pdf" and ".dxf".
QStringList PlanDateien(const QString& expDatei)
{
    const QFileInfo info(expDatei);
    const QString basis = info.path() + QLatin1Char('/') + info.completeBaseName();
    return {basis + QStringLiteral(".pdf"), basis + QStringLiteral(".dxf")};
}

TPlanArt PlanArtDesSchemas(const QString& planart, const TPlanSchema& schema)
{
    if (!planart.trimmed().isEmpty())
        return PlanArtAusTitel(planart);
    if (schema.zeichneSchadensplan)
        return TPlanArt::Schaden;
    if (schema.zeichneStutzenplan)
        return TPlanArt::Stutzen;
    return TPlanArt::Bestand;
}

int Ausfuehren(QStringList args, std::FILE* out, std::FILE* err)
{
    TPlanAuftrag auftrag;
    QString error;
    if (!TakeSheetOptions(args, auftrag.kopf, error))
        return Fail(err, error);
    if (args.size() != 1)
        return Fail(err, QStringLiteral("rohrwelt3-plan erwartet die Schemadatei: /INI:SCHEMA.PE (siehe --help)"));
    QString datei = args[0];
    if (datei.startsWith(QLatin1String("/INI:"), Qt::CaseInsensitive))
        datei = datei.mid(5);
    if (!QFileInfo(datei).isFile())
        return Fail(err, QStringLiteral("Datei nicht gefunden: ") + datei);

    const TPlanUebergabe uebergabe = LesePlanUebergabe(datei);
    auftrag.schema = LesePlanSchema(datei);
    // The password leaves the file at once, whatever happens next.
    if (uebergabe.killPassword == 1 && !uebergabe.passwort.isEmpty())
        LoeschePlanPasswort(datei);

    const QString aktion = uebergabe.aktion.trimmed();
    const bool winkel = aktion.contains(QLatin1String("Winkel"), Qt::CaseInsensitive);
    const bool zeichnen = aktion.contains(QLatin1String("Zeichnen"), Qt::CaseInsensitive);
    if (!winkel && !zeichnen)
        return Fail(err, QStringLiteral("Unbekannte Aktion im Schema: ") + aktion);
    if (uebergabe.datenbank.trimmed().isEmpty())
        return Fail(err, QStringLiteral("Im Schema ist keine Datenbank angegeben (PROGRAMM, Datenbank)."));
    if (zeichnen && uebergabe.expDatei.trimmed().isEmpty())
        return Fail(err, QStringLiteral("Im Schema ist keine Ausgabedatei angegeben (PROGRAMM, Exp_Datei)."));

    QString server, pfad;
    SplitServerName(uebergabe.datenbank, server, pfad);
    if (server.isEmpty() && !QFileInfo::exists(pfad))
        return Fail(err, QStringLiteral("Daten nicht gefunden:") + uebergabe.datenbank);
    // A server without a handed-over password is logged in to with the
    // installation's settings; the engine inside the program needs none.
    if (!server.isEmpty() && uebergabe.passwort.isEmpty())
        PrepareStart(DefaultProgramDir());
    const DatabaseCredentials anmeldung{uebergabe.benutzer.isEmpty() ? QStringLiteral("SYSDBA") : uebergabe.benutzer,
                                        uebergabe.passwort};
    Database::instance().Connect(ConnectionDB, uebergabe.datenbank,
                                 uebergabe.passwort.isEmpty() ? nullptr : &anmeldung);

    if (winkel) {
        const TWinkelErgebnis w = BerechneHaltungswinkel();
        Print(
            out,
            QStringLiteral("Textwinkel berechnet\t%1\nohne Koordinaten\t%2\n").arg(w.berechnet).arg(w.ohneKoordinaten));
    }
    if (zeichnen) {
        auftrag.art = PlanArtDesSchemas(uebergabe.planart, auftrag.schema);
        auftrag.kopf.titel = PlanArtInfo(auftrag.art).titel;
        auftrag.kopf.projekt = ProjektName(uebergabe.datenbank);
        auftrag.dateien = PlanDateien(uebergabe.expDatei);
        PrintPlanResult(out, auftrag.dateien, ZeichnePlanDateien(auftrag));
    }
    Database::instance().DisconnectAll();
    return 0;
}

} // namespace

int RunPlanProgramm(const QStringList& args, std::FILE* out, std::FILE* err)
{
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("/?"))) {
        std::fputs(PlanProgrammUsage, out);
        return 0;
    }
    // Status texts and progress are shown on err, as the drawer has no window.
    ConsoleMessageHandler handler(ConsoleMessageHandler::Answers::Refuse, true, out, err);
    InstallMessageHandler(&handler);
    const int status = RunGuarded(err, [&] { return Ausfuehren(args, out, err); });
    InstallMessageHandler(nullptr);
    return status;
}
