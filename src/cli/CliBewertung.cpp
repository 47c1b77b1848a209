#include "cli/CliBewertung.h"

#include "assessment/ZBListe.h"
#include "assessment/Zustandsbewertung.h"
#include "base/AppError.h"
#include "base/LoginState.h"
#include "cli/CliProjekt.h"
#include "db/TQuery.h"

const char* const RateUsage =
    "Aufruf: rohrwelt3-cli rate NAME BEWERTUNG [--create] [--all-runs] [--report]\n"
    "\n"
    "Bewertet die Bewertungsliste der Zustandsbewertung BEWERTUNG (ID oder\n"
    "Name) im Projekt NAME, wie \"Bewertung starten\": Schadenspunkte und\n"
    "-klassen der Ereignisse, Zustandsklasse und Priorität der Befahrungen,\n"
    "der Report der Bewertung wird neu geschrieben.\n"
    "Ausgabe: Bewertete Befahrungen, Fehler, Warnungen und Reportzeilen mit\n"
    "ihrer Zahl; mit --report danach jede Reportzeile (Typ und Text).\n"
    "  --create    legt eine fehlende Bewertung dieses Namens an (Gruppen)\n"
    "  --all-runs  setzt die Bewertungsliste vorher auf alle Befahrungen des\n"
    "              Projekts (nach Bericht und Erfassungsnummer)\n"
    "Rückgabewert 1, wenn ein Datenbankfehler die Bewertung abbrach.\n";

namespace {

void AlleBefahrungen(int idZB)
{
    ZBListeLeeren(idZB);
    TQuery berichte;
    berichte.SetSqlText(QStringLiteral("SELECT ID FROM TVBERICHT WHERE ID > 0 ORDER BY NAME, ID"));
    berichte.Open();
    for (; !berichte.Eof(); berichte.Next())
        ZBListeBerichtZufuegen(idZB, int(berichte.Fields(0).AsInteger()));
}

} // namespace

int RunRate(const QStringList& arguments, const std::function<void(const QStringList& cells)>& row)
{
    QStringList args;
    bool anlegen = false, alle = false, report = false;
    for (const QString& a : arguments) {
        if (a == QLatin1String("--create"))
            anlegen = true;
        else if (a == QLatin1String("--all-runs"))
            alle = true;
        else if (a == QLatin1String("--report"))
            report = true;
        else
            args << a;
    }
    if (args.size() != 2)
        throw AppError(QStringLiteral("rate erwartet NAME und BEWERTUNG (siehe rate --help)"));
    ProjectScope project(args[0]);
    int idZB = ZBSuchen(args[1]);
    if (idZB < 0 && anlegen)
        idZB = ZBAnlegen(args[1], 1, Login().userName);
    if (idZB < 0)
        throw AppError(QStringLiteral("Bewertung nicht gefunden: ") + args[1]);
    if (alle)
        AlleBefahrungen(idZB);
    // An empty list is said and rates nothing.
    const bool leer = TZustandsbewertung::Listenlaenge(idZB) == 0;
    TZBErgebnis ergebnis;
    if (!BewertungStarten(idZB, &ergebnis) && !leer)
        throw AppError(QStringLiteral("Die Zustandsbewertung wurde abgebrochen."));
    row({QStringLiteral("Bewertete Befahrungen"), QString::number(ergebnis.bewertet)});
    row({QStringLiteral("Fehler"), QString::number(ergebnis.fehler)});
    row({QStringLiteral("Warnungen"), QString::number(ergebnis.warnungen)});
    row({QStringLiteral("Reportzeilen"), QString::number(ergebnis.zeilen)});
    if (report) {
        TQuery zeilen;
        zeilen.SetSqlText(QStringLiteral("SELECT TYP, TEXT FROM ZBREPORT WHERE IDZB = ? ORDER BY NR"));
        zeilen.SetParams({idZB});
        zeilen.Open();
        for (; !zeilen.Eof(); zeilen.Next())
            row({zeilen.Fields(0).AsString().trimmed(), zeilen.Fields(1).AsString()});
    }
    return 0;
}
