#include "base/TextFiles.h"
#include "import/RehmDatLesen.h"

namespace {

const QString ProgrammKopf = QStringLiteral("    PROGRAMM REHM/KAREL/VERSION 6.0");
constexpr int KopfZeilen = 6;
constexpr int Spalten = 35;

struct TFeld {
    int spalte, von, bis;
};

// The fields of the four tables: grid column and characters (from 1).
const std::vector<TFeld> Tabellen[4] = {
    {{0, 1, 17}, {1, 32, 35}, {2, 37, 43}, {3, 50, 59}, {4, 62, 73}},
    {{5, 7, 18}, {6, 22, 29}, {7, 32, 39}, {8, 42, 51}, {9, 55, 66}},
    {{10, 7, 18}, {11, 22, 29}, {12, 32, 39}, {13, 42, 49}, {14, 51, 58}, {15, 60, 62}, {16, 65, 68}, {17, 71, 75}},
    {{18, 8, 11}, {19, 14, 18}, {20, 22, 26}, {21, 29, 33}, {22, 36, 43}, {23, 51, 53}, {24, 57, 59}},
};

// The data lines of every page: the lines after its header up to the line
// that ends in a form feed, without blank lines.
std::vector<QStringList> Seiten(const QStringList& zeilen)
{
    std::vector<QStringList> seiten;
    QStringList seite;
    int kopf = 0;
    for (const QString& zeile : zeilen) {
        if (zeile.endsWith(QLatin1Char('\f'))) {
            seiten.push_back(seite);
            seite.clear();
            kopf = 0;
            continue;
        }
        if (kopf < KopfZeilen) {
            ++kopf;
            continue;
        }
        if (!zeile.trimmed().isEmpty())
            seite << zeile;
    }
    if (!seite.isEmpty())
        seiten.push_back(seite);
    return seiten;
}

} // namespace

bool RehmLesen(const QString& datei, std::vector<QStringList>& zeilen, QString& fehler)
{
    zeilen.clear();
    TextFileReader f;
    if (!OpenTextForReading(f, datei))
        return true;
    QStringList text;
    QString zeile;
    while (ReadTextLine(f, zeile))
        text << zeile;
    if (!text.value(0).startsWith(ProgrammKopf)) {
        fehler = text.value(0);
        return false;
    }
    const std::vector<QStringList> seiten = Seiten(text);
    std::size_t anfang = 0;
    std::size_t anzahl = 0;
    for (std::size_t p = 0; p < seiten.size(); ++p) {
        const std::size_t tabelle = p % 4;
        const QStringList& seite = seiten[p];
        if (tabelle == 0) {
            anfang = zeilen.size();
            anzahl = std::size_t(seite.size());
            for (qsizetype i = 0; i < seite.size(); ++i) {
                QStringList leer;
                for (int c = 0; c < Spalten; ++c)
                    leer << QString();
                zeilen.push_back(leer);
            }
        }
        for (std::size_t i = 0; i < anzahl && i < std::size_t(seite.size()); ++i) {
            for (const TFeld& f : Tabellen[tabelle])
                zeilen[anfang + i][f.spalte] = seite[qsizetype(i)].mid(f.von - 1, f.bis - f.von + 1).trimmed();
        }
    }
    return true;
}
