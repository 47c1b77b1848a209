#pragma once

#include <QString>
#include <QStringList>

struct TOptionen;

// What the options window works out without a screen.

// The folder of the MegaCAD program (GrafikPfad), with its separator.
QString MegaCadFolder(const TOptionen& options);

// The MegaCAD installation check: for each missing item (the program
// file, the coupling folder, "KANAL.CIP" and "MARK.CIP" in the folder
// "MODULE/KANAL/CIP/" of MegaCAD) its heading, the path and what to do,
// each item ending in two line breaks; empty when everything is there.
QString CheckMegaCadInstallation(const TOptionen& options);

// The file names (without folder) of the files "*.PRT" of the folder, in
// any letter case, sorted.
QStringList StandardPlanFiles(const QString& folder);

// The font height in pixels of a status bar of the given height: two
// thirds, the third rounded down ("24" gives 16).
int StatusFontHeight(int height);

// The folder chosen below the base folder, written without the base
// folder; false when it does not lie below it.
bool RelativeFolder(const QString& base, const QString& chosen, QString& relative);

// A filter of the file dialog in the system's form ("Programme
// (*.EXE)|*.EXE|alle Dateien (*.*)|*.*") in Qt's form ("Programme
// (*.EXE);;alle Dateien (*.*)"); a description that does not end in its
// patterns gets them in brackets, as Qt takes the patterns from there.
QString DialogFilter(const QString& filter);
