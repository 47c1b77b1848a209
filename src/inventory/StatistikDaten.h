#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The section statistics: the lengths of all sections of the project (the
// whole HALTUNG table, not a window's filter), summed per value of one
// grouping attribute, with the number of sections per value.

// The sum fields in the order of their box: "Länge nach Deckel",
// "Länge nach Haltung", "Länge nach Schachthauptpunkt".
QStringList StatistikSummenfelder();
// The groupings in the order of their box: "Profilbreite", "Profilhohe",
// "Profil", "Material", "Straße", "Kanalart", "Baujahr", "Zustand".
QStringList StatistikGruppierungen();
// The index of a grouping by its entry or axis title (without regard to
// case); -1 when there is none.
int StatistikGruppierungIndex(const QString& name);

// The statistics query of the sum field and grouping (indices into the
// lists above) as its line pairs, each followed by an empty line. Its rows
// carry Y (the summed length in m), Y1 (the number of sections) and Wert1
// (the group value). Profile widths and heights of 0 or NULL are left out;
// the condition classes count only sections linked to an inspection run.
QStringList StatistikSql(int summe, int gruppierung);
// The translated axis title of the grouping ("Profilbreite", "Profilhöhe",
// "Haltungsprofil", "Rohrmaterial", "Straßen", "Kanalart", "Baujahr",
// "Zustandsklassen").
QString StatistikAchsenTitel(int gruppierung);
// "Statistische Auswertung zu Haltungslängen mit" + " " + the axis title.
QString StatistikTitel(int gruppierung);
// "Haltungslänge  [m]"
QString StatistikLaengenTitel();

struct TStatistikWert {
    QString wert1; // the group value as text; empty for NULL
    int y1 = 0;    // number of sections
    double y = 0;  // summed length in m (a group without lengths sums to 0)
};

// Runs the statistics query on "DB"; raises AppError with the engine's
// message.
std::vector<TStatistikWert> StatistikLesen(int summe, int gruppierung);

// The listing of "Als Liste ausgeben": the heading (axis title, "Anzahl",
// "Länge") and one line per value, in columns of 25 characters.
QStringList StatistikListe(const QString& achsenTitel, const std::vector<TStatistikWert>& werte);
// The text of a click on a bar: the axis title right-aligned in 17
// characters, ": ", the value; the number of sections; the length with one
// decimal; each on its own line.
QString StatistikKlickText(const QString& achsenTitel, const TStatistikWert& wert);

// The values of page seite (from 0) when proWert values go on a page
// (0 = all on one page); the number of pages is at least 1.
int StatistikSeiten(int anzahl, int proSeite);
std::vector<TStatistikWert> StatistikSeite(const std::vector<TStatistikWert>& werte, int proSeite, int seite);
