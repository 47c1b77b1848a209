#pragma once

#include "export/BestandAuswahl.h"

#include <QString>

class QIODevice;
class TextFileWriter;

// The writers of the inventory export. Each walks its records from first
// to last and writes into the file opened by the caller; a database error
// raises AppError. Numbers that do not fit their fixed column are written
// as blanks and counted, since a wider number would shift every column
// after it.

// What a writer wrote: objects, and those it left out or could not fit.
struct TExportZaehler {
    int objekte = 0;
    int ohneKoordinaten = 0; // DXF: sections and manholes without coordinates, left out
    int zuBreit = 0;         // numbers wider than their column, written as blanks
    int namenGekuerzt = 0;   // ISYBAU: object names longer than their column, cut
    int mitTrennzeichen = 0; // dump: values holding the separator or a line break
};

// DXF: per section a line from its inlet to its outlet point, per manhole
// a circle of radius 5 and its name; layer "1", lines and circles in colour
// 3, names in colour 2. In two dimensions every z is 0; in three (dreiD)
// the heights (GKHOEHE) of the inlet, the outlet and the manhole are z.
TExportZaehler DxfSchreiben(QIODevice& ziel, const TBestandAuswahl& auswahl, bool dreiD);

// The table dump: the header with the separator and the remark, then
// every table of the data dictionary but the system tables (kind "SYS"),
// the list tables (kinds "NL" and "LST") only with mitListen, each with its
// field names and rows, as the ASCII table import reads them.
struct TDumpOptionen {
    QString trennzeichen = QStringLiteral("|");
    bool mitListen = true;
    QString anmerkung;
};
TExportZaehler DumpSchreiben(TextFileWriter& ziel, const TDumpOptionen& optionen);
// The component name the dump writes for a column of a table: the query
// name of as many characters as the import drops, then the column.
QString DumpFeldname(const QString& tabelle, const QString& spalte);

// The header texts of the ISYBAU 96 files.
struct TIsybauKopf {
    QString liegenschaftsbezeichnung, liegenschaftsnummer, aktenzeichen, zustaendigkeitsbereich, erstellungsdatum;
    QString hausverwaltendeDienststelle, liegenschaftskennummer, bearbeitung, technischeAufsichtsbehoerde,
        bearbeitendeDienststelle, bauamtsnummer, anmerkung;
};
// The two header lines; lk chooses "LK0196" and "LK" over "K 0196" and "K ".
QStringList IsybauKopfzeilen(const TIsybauKopf& kopf, bool lk);
// ISYBAU 96 K: the manholes (KS 1 to 3) and sections (KH 1 to 3) with ID
// above 0.
TExportZaehler IsybauKSchreiben(TextFileWriter& ziel, const TBestandAuswahl& auswahl, const TIsybauKopf& kopf);
// ISYBAU 96 LK: every connection point (AP 1, 2) and lateral (AL 1, 2)
// with ID above 0, whatever the windows' filters.
TExportZaehler IsybauLKSchreiben(TextFileWriter& ziel, const TBestandAuswahl& auswahl, const TIsybauKopf& kopf);

// TKV 1.0: per manhole with ID above 0 its covers, inlets, outlets and
// corners; projekt names the project in the cover lines.
TExportZaehler TkvSchreiben(TextFileWriter& ziel, const TBestandAuswahl& auswahl, const QString& projekt);
// The point code of a corner: "E" + ZUG + "." + NR, or "E" + NR for ZUG 0
// (the letter is the corner's kind when it is "B" or "K").
QString TkvEckenCode(const QString& art, qint64 zug, qint64 nr);
