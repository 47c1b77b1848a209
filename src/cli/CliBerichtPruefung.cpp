#include "cli/CliBerichtPruefung.h"

#include "cli/CliAusgabe.h"
#include "cli/CliProjekt.h"

#include "base/AppError.h"
#include "inspection/BerichtPruefung.h"
#include "inspection/DMDBBefahrung.h"
#include "inspection/ZWFehlerBericht.h"

int RunBerichtPruefung(const QStringList& args, bool uebernehmen, std::FILE* out, std::FILE* err)
{
    QStringList positional;
    TBerichtPruefungOptionen optionen;
    QStringList gesetzt;
    bool force = false;
    QString scope = QStringLiteral("report");
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--force") && uebernehmen) {
            force = true;
        } else if (a == QLatin1String("--scope") && i + 1 < args.size()) {
            scope = args[++i];
        } else if (a == QLatin1String("--option") && i + 1 < args.size()) {
            gesetzt << args[++i];
        } else if (a.startsWith(QLatin1String("--"))) {
            return Fail(err, QStringLiteral("Unbekannte Option: ") + a + QStringLiteral(" (siehe inspection --help)"));
        } else {
            positional << a;
        }
    }
    if (positional.size() != 2)
        return Fail(err, QStringLiteral("inspection check und transfer erwarten NAME BERICHT (siehe inspection --help)"));
    if (scope != QLatin1String("report") && scope != QLatin1String("all"))
        return Fail(err, QStringLiteral("--scope erwartet report oder all"));
    try {
        ProjectScope projekt(positional[0]);
        optionen = LeseBerichtPruefungOptionen();
        for (const QString& g : gesetzt) {
            const int gleich = g.indexOf(QLatin1Char('='));
            if (gleich <= 0)
                return Fail(err, QStringLiteral("Option --option erwartet SCHLÜSSEL=WERT"));
            optionen.Setzen(g.left(gleich), g.mid(gleich + 1));
        }
        optionen.cmbPruefmenge = scope == QLatin1String("all") ? TBerichtPruefungOptionen::AlleBerichte
                                                               : TBerichtPruefungOptionen::AktuellerBericht;
        optionen.cbImportInAnyCase = optionen.cbImportInAnyCase || force;
        const int bericht = TBerichtPruefung::ZWBerichtVon(positional[1]);
        if (bericht <= 0)
            return Fail(err, QStringLiteral("Kein Bericht in der Zwischenablage: ") + positional[1]);
        TBerichtPruefung pruefung(optionen);
        if (!uebernehmen) {
            const bool fehlerfrei = pruefung.CheckStaged(bericht, 0, false);
            PrintLines(out, TZWFehlerBericht::Texte());
            return fehlerfrei ? 0 : 1;
        }
        const std::vector<int> neue = pruefung.PruefenUndUebernehmen(bericht, false, [](int id) {
            DeleteZWBerichtRows(id);
            return true;
        });
        PrintLines(out, TZWFehlerBericht::Texte());
        for (int id : neue)
            Print(out, QStringLiteral("Bericht übernommen: %1\n").arg(id));
        return neue.empty() ? 1 : 0;
    } catch (const AppError& e) {
        return Fail(err, e.message());
    }
}
