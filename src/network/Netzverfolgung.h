#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The network tracing: from a start manhole section by section with the
// flow (through the manholes' outlets to the lower manholes) or against it
// (through the inlets to the upper manholes).
//
// Where a manhole has several outlets (inlets), either only the main
// connection (the lowest NR) is followed, or every branch depth-first: the
// highest NR is taken at once and labelled with its NR as the strand; the
// others wait on a stack so that after that branch the lowest NR comes
// next, then the next higher one. A branch ends at a manhole without
// outlets, at an outlet without a section, and at a section without a
// lower (upper) manhole. Nothing marks visited manholes: a loop is
// followed until the maximum number of rows stops the tracing.

enum class TRichtung { InFliessrichtung, GegenFliessrichtung };

// One result row: a section leaving (against the flow: entering) a manhole.
// For an outlet whose section does not exist the section columns stay
// empty; an outlet not linked to any section shows the system row 0.
struct TNetzZeile {
    int strang = 0;
    QString schacht;
    QString haltung;
    std::optional<double> laenge;
    std::optional<int> anzStutzen;
    int idSchacht = 0;
    std::optional<int> idHaltung;
};

struct TNetzErgebnis {
    std::vector<TNetzZeile> zeilen;
    bool maxErreicht = false;
    // The sum of the lengths of all rows (empty counts 0).
    double Gesamtlaenge() const;
};

// The part of the inventory the tracing walks, read in one pass per table:
// the inlets or outlets (by direction) grouped by manhole, the sections, the
// manhole designations and the junction counts per section.
class TNetz {
public:
    struct Verknuepfung {
        int id = 0;
        int nr = 0;
        int idSchacht = 0;
        int idHaltung = 0;
    };
    struct Haltung {
        QString bezeich;
        int idSchO = 0;
        int idSchU = 0;
        std::optional<double> laenge;
    };

    // Reads the network of the connection; raises AppError with the
    // engine's message.
    static TNetz Lesen(TRichtung richtung, const QString& connection = QStringLiteral("DB"));

    TRichtung richtung = TRichtung::InFliessrichtung;
    // Per manhole its outlets (inlets), highest NR first.
    QHash<int, std::vector<Verknuepfung>> verknuepfungen;
    QHash<int, Verknuepfung> verknuepfungNachId;
    QHash<int, Haltung> haltungen;
    QHash<int, QString> schaechte;
    QHash<int, int> stutzen;

    // Sorts every manhole's list highest NR first (equal NRs by ID); the
    // reader calls it, a network built by hand calls it once it is filled.
    void Ordnen();
};

struct TVerfolgungsOptionen {
    int maxAnzahl = 50;
    bool nurHaupt = true;
};

// Traces from the manhole. A start manhole 0 gives no rows.
TNetzErgebnis Verfolgen(const TNetz& netz, int startSchacht, const TVerfolgungsOptionen& optionen);

// The headings of the result grid ("Strang" ... "IDHaltung").
QStringList NetzSpalten();
// The texts of the grid's seven cells; the length with 3 decimals, empty
// values empty. The same texts go into the grid, the file, the print and
// the command-line output.
QStringList NetzZellen(const TNetzZeile& zeile);
// "46,304 m"
QString GesamtlaengeText(double laenge);
// The lines of print and file: the heading and every row, columns 0 to 4
// joined by " | ".
QStringList NetzTextZeilen(const std::vector<TNetzZeile>& zeilen);
// Writes those lines to the file (UTF-8, CRLF), replacing it in one step;
// raises AppError when it cannot be written.
void NetzDateiSchreiben(const QString& datei, const std::vector<TNetzZeile>& zeilen);

// Writes the marker text, exactly as given, into MARKIERUNG of every listed
// section (haltungen) or manhole, row after row with the progress display
// and the wait window. Rows without an ID or with the system row (ID 0 or
// below) are not written. Raises AppError with the engine's message at the
// first row that fails; the rows before stay marked. Returns the number of
// rows written.
int MarkierungSetzen(const std::vector<TNetzZeile>& zeilen, bool haltungen, const QString& text);

// The window's texts by direction.
QString NetzCaption(TRichtung richtung);
QString NetzBereitsAktiv(TRichtung richtung);
