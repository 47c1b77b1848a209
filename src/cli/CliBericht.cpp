#include "cli/CliBericht.h"

#include "base/AppError.h"
#include "base/Directories.h"
#include "base/FileLookup.h"
#include "cli/CliAusgabe.h"
#include "cli/CliProjekt.h"
#include "db/Database.h"
#include "inspection/DMDBBefahrung.h"
#include "inspection/TVBerichtRTF_Util.h"

#include <QFileInfo>

const char* const ReportUsage =
    "Aufruf: rohrwelt3-cli report NAME BERICHT SCHABLONE AUSGABE.rtf [--run ID] [--staged]\n"
    "\n"
    "Füllt die RTF Schablone SCHABLONE für den TV-Bericht BERICHT des Projekts\n"
    "NAME wie die TV Berichtsausgabe: eine Seite je Befahrung des Berichts, mit\n"
    "--run nur für die Befahrung mit dieser ID; mit --staged aus der\n"
    "Zwischenablage. Eine SCHABLONE ohne Pfad wird im Ordner der globalen\n"
    "Schablonen gesucht. Die Seiten werden mit Seitenumbrüchen nach AUSGABE.rtf\n"
    "geschrieben.\n";

namespace {

// The value of "--run", taken out of the arguments; -1 without it.
int TakeRun(QStringList& args)
{
    const qsizetype i = args.indexOf(QStringLiteral("--run"));
    if (i < 0)
        return -1;
    bool ok = false;
    const int id = args.value(i + 1).toInt(&ok);
    if (!ok || id < 0)
        throw AppError(QStringLiteral("--run erwartet die ID einer Befahrung"));
    args.remove(i, 2);
    return id;
}

QString TemplatePath(const QString& name)
{
    if (name.contains(QLatin1Char('/')) || FileExistsNoCase(name))
        return ResolveFileName(name);
    return ResolveFileName(Dirs().GlobalTemplateDir + name);
}

void CloseQueries()
{
    for (TQuery* q : DMBefahrung().Queries())
        q->Close();
}

} // namespace

int RunReport(const QStringList& arguments, bool staged, std::FILE* out, std::FILE* err)
{
    QStringList args = arguments;
    try {
        const int run = TakeRun(args);
        if (args.size() != 4)
            return Fail(err, QStringLiteral("report erwartet NAME, BERICHT, SCHABLONE und AUSGABE (siehe report --help)"));
        ConnectProject(args[0]);
        TDMBefahrung& dm = DMBefahrung();
        TQuery& berichte = staged ? dm.QryZWBericht : dm.QryTVBericht;
        berichte.Open();
        if (!berichte.Locate(QStringLiteral("NAME"), args[1], true))
            throw AppError(QStringLiteral("Bericht nicht gefunden: ") + args[1]);
        TTVBerichtRTF bericht(!staged);
        if (run >= 0 && !bericht.Befahrungen().Locate(QStringLiteral("ID"), run))
            throw AppError(QStringLiteral("Befahrung nicht gefunden: ") + QString::number(run));
        bericht.Projekt = args[0];
        const QString ausgabe = QFileInfo(args[3]).absoluteFilePath();
        BerichtErstellen(bericht, TemplatePath(args[2]), run < 0, ausgabe);
        Print(out, QStringLiteral("Bericht erstellt: ") + ausgabe + QLatin1Char('\n'));
    } catch (const AppError& e) {
        CloseQueries();
        Database::instance().DisconnectAll();
        return Fail(err, e.message());
    }
    CloseQueries();
    Database::instance().DisconnectAll();
    return 0;
}
