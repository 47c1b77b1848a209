#include "base/TextFiles.h"
#include "import/RehmDatLesen.h"

#include <utility>

namespace {

constexpr int Spalten = 48;

// Characters (from 1) of grid columns 0 to 35.
const std::pair<int, int> Felder[] = {
    {1, 5},     {6, 11},    {24, 27},   {28, 37},   {38, 47},   {48, 55},   {56, 63},   {64, 68},   {69, 70},
    {71, 74},   {75, 75},   {76, 78},   {79, 85},   {86, 91},   {92, 97},   {98, 103},  {104, 109}, {110, 115},
    {116, 117}, {118, 121}, {122, 124}, {125, 128}, {129, 132}, {133, 136}, {137, 140}, {141, 144}, {145, 146},
    {147, 149}, {150, 150}, {151, 152}, {153, 155}, {156, 156}, {157, 157}, {158, 159}, {160, 163}, {164, 173},
};

} // namespace

void DatLesen(const QString& datei, std::vector<QStringList>& zeilen)
{
    zeilen.clear();
    TextFileReader f;
    if (!OpenTextForReading(f, datei))
        return;
    QString zeile;
    while (ReadTextLine(f, zeile)) {
        if (zeile.trimmed().isEmpty())
            continue;
        QStringList z;
        for (const auto& [von, bis] : Felder)
            z << zeile.mid(von - 1, bis - von + 1).trimmed();
        while (z.size() < Spalten)
            z << QString();
        zeilen.push_back(z);
    }
}
