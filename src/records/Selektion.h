#pragma once

#include "records/BrowseSettings.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// The work of the filter dialog "Selektion bearbeiten" without its widgets:
// the fields of a table, the simple conditions (field, operator, value) a
// filter's condition line is built from and read back from, and the list
// of stored filters of a window.
//
// A simple condition is written
//   "(" "|" prefix "." field " " "|" operator " " "|" value part end mark ")"
// and conditions are joined by "AND" or "OR" right after their ")"; the
// whole line is "(" conditions ") AND ". The "|" mark the parts for reading
// the line back; the browse window removes them before use.

// A field of a table as the filter and overwrite dialogs offer it.
struct TSelektFeld {
    QString name;
    QString typ;     // the dictionary's type letter
    QString anzeige; // the label (description, caption or name), translated
    QString lookupS; // the referenced table
    QString lookupF; // the referenced table's display field

    // A reference: the name begins with "ID" and is longer than two characters.
    bool IsReference() const;
    // Values of the field stand between single quotes in SQL: text, logical,
    // date, date-time and blob fields.
    bool Quoted() const;
};

// The fields of the table in dictionary order, and its prefix. A table
// missing in the dictionary raises AppError "Interner Fehler:
// Referenztabelle nicht gefunden: " + table. The display field of a
// reference is LookupF, or when the dictionary gives none, the referenced
// table's NAME or else its BEZEICH field.
std::vector<TSelektFeld> SelektFelder(const QString& table, QString& prefix);

// An entry of a reference field's value list.
struct TReferenzWert {
    QString id;
    QString text;
};
// "SELECT" / "ID," + LookupF / "FROM" / LookupS / "ORDER BY" / LookupF (no
// order with ordered false). Raises AppError "Fehler: Dieses Feld ist nicht
// zur Selektion geeignet ..." when the field has no referenced table or
// display field, and the engine's error when the statement fails.
std::vector<TReferenzWert> ReferenzWerte(const TSelektFeld& feld, bool ordered = true);

// The eight operators: caption of the button and the sign in SQL; code 1 to 8.
struct TOperator {
    QString caption;
    QString sign;
};
const std::array<TOperator, 8>& Operatoren();
// The code of a sign read back ("=" 1 ... "IN" 7, "LIKE" 8; trimmed, case
// ignored); 0 for any other.
int OperatorCode(const QString& sign);

// A date as the user types it into the filter: two or three numbers
// separated by points (day, month, year; without a year the current one,
// years 0 to 99 in the current century). Invalid for anything else.
QDate FilterDatum(const QString& text);
// The text that stays in the value box when it is left: for a date field
// the date in the form DD.MM.YYYY; other texts unchanged. Raises AppError
// with the message for a text that is no date.
QString WertBeimVerlassen(const TSelektFeld& feld, const QString& text);

// The literal of one typed value in the condition: quoted fields (and every
// value of "LIKE") between single quotes with inner quotes doubled, dates
// in the form DD.MM.YYYY; numbers must be numbers and are written with a
// point. Raises AppError with the message for a value that cannot stand in
// the condition (no number, no date, or the character "|").
QString WertLiteral(const TSelektFeld& feld, int operatorCode, const QString& text);

// One simple condition of the dialog.
struct TBedingung {
    QString feld;     // field name
    QString anzeige;  // the field's label
    int op = 1;       // operator code
    QString opText;   // the operator as shown: caption, or the sign when read back
    QString wert;     // the value text (a reference: the entry's text)
    QString wertId;   // a reference: the chosen entry's ID
    QStringList gewaehlt;    // "in": the chosen values as shown
    QStringList gewaehltIds; // "in": their IDs (a reference) or their texts
    QString verbindung;      // "AND", "OR" or empty

    void Reset();
};

// The text of one condition (without its connective). Raises AppError as
// WertLiteral does, and "Bitte erst einen Wert anwählen." when there is
// no value to write.
QString BedingungText(const QString& prefix, const TSelektFeld& feld, const TBedingung& b);
// The condition line of several conditions, each followed by its connective.
QString BedingungsZeile(const QStringList& texte, const QStringList& verbindungen);

// The parts of a stored line: the line split at "|", each part trimmed.
// Condition i has its field in part 4i+1, its operator in 4i+2 and its
// value in 4i+3.
QStringList ZeilenTeile(const QString& line);
// The values of an "in" list "(a,b,...)": commas inside quotes do not
// split, quotes are removed (doubled ones become one).
QStringList InWerte(const QString& valuePart);
// A single value read back: its quotes removed.
QString OhneQuotes(const QString& value);

// The state of the dialog: the stored filters of the window, the fields of
// its table and up to eleven conditions being built.
class TSelektion {
public:
    static constexpr int MaxBedingungen = 11;

    // Reads the fields and the stored filters of the window; without a
    // stored filter the list holds "alles" = prefix + ".ID >=0 AND". The
    // first filter is selected.
    void Init(const QString& table, const QString& windowName);
    // Rewrites [<W>_SELECTVALUES] with every title and line in list order.
    void SaveFilters() const;

    const QString& Table() const { return m_table; }
    const QString& Prefix() const { return m_prefix; }
    const std::vector<TSelektFeld>& Felder() const { return m_felder; }
    int FeldIndex(const QString& name) const;

    TNamedList& Filters() { return m_filters; }
    const TNamedList& Filters() const { return m_filters; }
    bool StandardSelected() const { return m_filters.index <= 0; }

    // Filter list operations; each gives the text to show when it is
    // refused, empty when done.
    QString TitelAbgelehnt(const QString& title) const; // a duplicate or a title the file cannot keep
    void NeuerFilter(const QString& title);           // appended with an empty line and selected
    QString Umbenennen(const QString& title);
    QString Loeschen(); // without asking; the first entry becomes selected

    TBedingung& Current() { return m_bed[m_current]; }
    const TBedingung& Bedingung(int i) const { return m_bed[i]; }
    int CurrentIndex() const { return m_current; }
    // Back to the start: index 0, record 0 empty with "gleich".
    void Neustart();
    // "und" / "oder": the current condition is built (raises as
    // BedingungText), gets its connective, the index moves on and the
    // stored line is read into the new record (the message of Einlesen is
    // returned). Raises "Fehler: ungültige Definition." without a field or
    // at the eleventh condition.
    QString Weiter(const QString& verbindung);
    // "speichern": the line of the conditions 0 to the current one
    // replaces the selected filter's line (raises as BedingungText).
    void Speichern();
    // Reads condition i of the selected filter's stored line into the record
    // i (or resets it for the standard filter, an empty line or a line with
    // fewer conditions). Gives the message for a definition that cannot be
    // read back, empty when it could; what could be set stays set.
    QString Einlesen(int i);
    // The lines of the description pane.
    QStringList Beschreibung() const;

    // The field of the current record, nullptr when none is chosen.
    const TSelektFeld* CurrentFeld() const;
    void SetFeld(int fieldIndex);

private:
    QString m_table, m_window, m_prefix;
    std::vector<TSelektFeld> m_felder;
    TNamedList m_filters;
    std::array<TBedingung, MaxBedingungen> m_bed;
    int m_current = 0;
};

// The condition line of a condition written as text, as the command line
// takes it: "FIELD OPERATOR VALUE", joined by "und" / "oder" (or AND / OR)
// to further conditions; words are separated by blanks, a value with
// blanks stands in double quotes. The operator is a sign ("=", "<>", "<",
// "<=", ">", ">=", "in", "LIKE") or a button caption; an "in" value lists
// its values separated by ",". A reference field takes the display text of
// the entry (or its ID). The line is built as the dialog builds it; raises
// AppError for what the dialog would refuse or what is not a condition.
QString ZeileAusText(const QString& table, const QString& text);
