#include "inventory/StatistikDaten.h"

#include "base/Formatting.h"
#include "base/Messages.h"
#include "db/TQuery.h"

#include <algorithm>

namespace {

struct Gruppierung {
    const char* eintrag;
    const char* wert;
    const char* from;
    const char* where;
    const char* gruppe;
    const char* achse;
};

// The condition classes join the inspection runs; the run row 0
// ("unbekannt") stands for a section that was never inspected and is not
// counted.
const Gruppierung Gruppierungen[] = {
    {"Profilbreite", "H.PROFILBREITE", "Haltung H", "H.PROFILBREITE > 0", "H.PROFILBREITE", "Profilbreite"},
    {"Profilhohe", "H.PROFILHOEHE", "Haltung H", "H.PROFILHOEHE > 0", "H.PROFILHOEHE", "Profilhöhe"},
    {"Profil", "Prof.Name", "Haltung H, PROFIL Prof", "H.IDPROFIL =  PROF.ID", "Prof.Name", "Haltungsprofil"},
    {"Material", "Mat.Name", "Haltung H, MATERIAL Mat", "H.IDMATERIAL =  Mat.ID", "Mat.Name", "Rohrmaterial"},
    {"Straße", "Str.Name", "Haltung H, STRASSE Str", "H.IDSTRASSE =  Str.ID", "Str.Name", "Straßen"},
    {"Kanalart", "Art.Name", "Haltung H, KANALART Art", "H.IDKANALART =  Art.ID", "Art.Name", "Kanalart"},
    {"Baujahr", "H.DBaujahr", "Haltung H", "H.ID >  0", "H.DBaujahr", "Baujahr"},
    {"Zustand", "TVBEF.ZBKlasse", "Haltung H, TVBEFAHRUNG TVBEF", "H.IDBEFAHRUNG = TVBEF.ID AND TVBEF.ID > 0",
     "TVBef.ZBKlasse", "Zustandsklassen"},
};

const char* const Summenfelder[][2] = {
    {"Länge nach Deckel", "H.LANGEDECKEL"},
    {"Länge nach Haltung", "H.LANGEHALTUNG"},
    {"Länge nach Schachthauptpunkt", "H.LANGESCHACHT"},
};

const Gruppierung& GruppierungAt(int index)
{
    return Gruppierungen[std::clamp(index, 0, int(std::size(Gruppierungen)) - 1)];
}

QString Padded(const QString& text, int width) { return text.leftJustified(width, QLatin1Char(' ')); }

} // namespace

QStringList StatistikSummenfelder()
{
    QStringList result;
    for (const auto& feld : Summenfelder)
        result << Translate(QString::fromUtf8(feld[0]));
    return result;
}

QStringList StatistikGruppierungen()
{
    QStringList result;
    for (const Gruppierung& g : Gruppierungen)
        result << Translate(QString::fromUtf8(g.eintrag));
    return result;
}

int StatistikGruppierungIndex(const QString& name)
{
    for (int i = 0; i < int(std::size(Gruppierungen)); ++i) {
        for (const char* text : {Gruppierungen[i].eintrag, Gruppierungen[i].achse}) {
            if (name.compare(QString::fromUtf8(text), Qt::CaseInsensitive) == 0)
                return i;
        }
    }
    return -1;
}

QStringList StatistikSql(int summe, int gruppierung)
{
    const Gruppierung& g = GruppierungAt(gruppierung);
    const QString f = QString::fromLatin1(Summenfelder[std::clamp(summe, 0, int(std::size(Summenfelder)) - 1)][1]);
    const QString gruppe = QString::fromUtf8(g.gruppe);
    return {QStringLiteral("SELECT"),
            QStringLiteral("SUM(") + f + QStringLiteral(") Y, Count(*) Y1, ") + QString::fromUtf8(g.wert) +
                QStringLiteral(" Wert1"),
            QString(),
            QStringLiteral("FROM"),
            QString::fromUtf8(g.from),
            QString(),
            QStringLiteral("WHERE"),
            QString::fromUtf8(g.where),
            QString(),
            QStringLiteral("GROUP BY"),
            gruppe,
            QString(),
            QStringLiteral("ORDER BY"),
            gruppe,
            QString()};
}

QString StatistikAchsenTitel(int gruppierung) { return Translate(QString::fromUtf8(GruppierungAt(gruppierung).achse)); }

QString StatistikTitel(int gruppierung)
{
    return Translate(QStringLiteral("Statistische Auswertung zu Haltungslängen mit")) + QLatin1Char(' ') +
           StatistikAchsenTitel(gruppierung);
}

QString StatistikLaengenTitel() { return Translate(QStringLiteral("Haltungslänge  [m]")); }

std::vector<TStatistikWert> StatistikLesen(int summe, int gruppierung)
{
    TQuery q;
    q.SQL = StatistikSql(summe, gruppierung);
    q.Open();
    std::vector<TStatistikWert> result;
    for (; !q.Eof(); q.Next()) {
        TStatistikWert w;
        w.y = q.FieldByName(QStringLiteral("Y")).AsFloat();
        w.y1 = int(q.FieldByName(QStringLiteral("Y1")).AsInteger());
        w.wert1 = q.FieldByName(QStringLiteral("Wert1")).AsString().trimmed();
        result.push_back(w);
    }
    return result;
}

QStringList StatistikListe(const QString& achsenTitel, const std::vector<TStatistikWert>& werte)
{
    QStringList lines{Padded(achsenTitel, 25) + QLatin1Char(' ') + Padded(Translate(QStringLiteral("Anzahl")), 25) +
                      QLatin1Char(' ') + Padded(Translate(QStringLiteral("Länge")), 25) + QLatin1Char(' ')};
    for (const TStatistikWert& w : werte)
        lines << Padded(w.wert1, 25) + QLatin1Char(' ') + Padded(QString::number(w.y1), 25) + QLatin1Char(' ') +
                     DisplayNumber(w.y, 1, true) + QLatin1Char(' ');
    return lines;
}

QString StatistikKlickText(const QString& achsenTitel, const TStatistikWert& wert)
{
    return achsenTitel.rightJustified(17, QLatin1Char(' ')) + QStringLiteral(": ") + wert.wert1 + CrLf +
           Translate(QStringLiteral("Anzahl Haltungen :")) + QLatin1Char(' ') + QString::number(wert.y1) + CrLf +
           Translate(QStringLiteral("Länge  Haltungen :")) + QLatin1Char(' ') + DisplayNumber(wert.y, 1, true) + CrLf;
}

int StatistikSeiten(int anzahl, int proSeite)
{
    if (proSeite <= 0 || anzahl <= 0)
        return 1;
    return (anzahl + proSeite - 1) / proSeite;
}

std::vector<TStatistikWert> StatistikSeite(const std::vector<TStatistikWert>& werte, int proSeite, int seite)
{
    if (proSeite <= 0)
        return werte;
    const int anfang = std::clamp(seite, 0, StatistikSeiten(int(werte.size()), proSeite) - 1) * proSeite;
    const int ende = std::min(int(werte.size()), anfang + proSeite);
    return {werte.begin() + anfang, werte.begin() + std::max(anfang, ende)};
}
