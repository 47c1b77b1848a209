#pragma once

#include "base/Optionen.h"
#include "export/BestandFormate.h"

#include <QString>

#include <vector>

// The inventory export ("Export" -> "Bestand"): its formats, the
// settings it keeps and the export itself with its questions and messages.

struct TExportFormat {
    int index;
    const char* item;      // the entry of the format box
    const char* endung;    // default extension without the dot
    const char* kurzname;  // the name on the command line
};
// "DXF 2D", "DXF 3D", "ASCII", "ISYBAU 96 K", "ISYBAU 96 LK", "TKV" in this
// order, then "GeoPackage" for GIS programs.
const std::vector<TExportFormat>& ExportFormate();
constexpr int GeoPackageFormat = 6;
// The format of a command-line name (case-insensitive); nullptr for none.
const TExportFormat* ExportFormatByName(const QString& kurzname);

struct TBestandExportOptionen {
    int format = 0;
    TDumpOptionen dump;
    TIsybauKopf kopfK;
    TIsybauKopf kopfLK;
    QString projekt; // the project's name in the TKV cover lines
    int epsgCode = Options().EPSGCode; // the GeoPackage's coordinate system
    TBestandAuswahl auswahl;
};

// letztepfade.ini [EXPORT]: FORMAT, Datei, ASCIITrennzeichen,
// ASCIIMitListen.
struct TExportEinstellung {
    int format = 0;
    QString datei; // default: the user's documents folder
    QString trennzeichen = QStringLiteral("|");
    bool mitListen = true;
};
TExportEinstellung ExportEinstellungLaden();
void ExportEinstellungSpeichern(const TExportEinstellung& e);

// Empty when the separator can be written into the dump and read back,
// else the message that refuses it (empty or only blanks).
QString TrennzeichenFehler(const QString& trennzeichen);

// The export: asks about a file name without the format's extension and
// about an existing file (No ends it), shows "Exportiere ...", writes the
// file under a temporary name and puts it in place, and reports
// "Exportdatei erzeugt: " + path; objects left out or numbers not fitting
// their columns are named in the log. Any failure shows
// "Fehler beim Export." with the reason and leaves no file behind (an
// existing file stays as it was). True when the file was written.
bool BestandExportieren(const QString& datei, const TBestandExportOptionen& optionen);

// The writer of the format into the file, without questions; raises
// AppError.
TExportZaehler BestandDateiSchreiben(const QString& datei, const TBestandExportOptionen& optionen);
