#pragma once

#include <QString>
#include <QStringList>

// The check report (ZWTVFEHLER) as the import check writes it: lines are
// appended with AddZWFehler and numbered on, from the largest ID and NR in
// the table when the report was started. A pending heading (one per run)
// is written, with the type of the line that follows it, just before that
// line, and not at all when no line follows; so runs without findings
// leave no trace. Error ("F") and warning ("W") lines are counted; the
// heading is not.
class TZWFehlerBericht {
public:
    // Reads the largest ID and NR of the table; the counts start at 0.
    void Start();

    void SetHeading(const QString& text) { m_heading = text; }
    const QString& PendingHeading() const { return m_heading; }

    // Empty IDs of the staged observation, run and report become NULL.
    void AddZWFehler(const QString& typ, const QString& text, const QString& idZWEreignis = QString(),
                     const QString& idZWBefahrung = QString(), const QString& idZWBericht = QString());

    int Fehler() const { return m_fehler; }
    int Warnungen() const { return m_warnungen; }

    // Deletes every line ("DELETE FROM ZWTVFehler ") and sets both counts
    // to 0; raises AppError with the engine's message.
    void DeleteAll();

    // The texts of all lines in NR order.
    static QStringList Texte();
    // The name proposed for saving: the first line's text with ":" as a
    // blank, and ".TXT".
    static QString VorgeschlagenerName(const QStringList& texte);
    // Writes the texts one per line (UTF-8); raises AppError when the file
    // cannot be written.
    static void Speichern(const QString& file, const QStringList& texte);
    // A new file "ZWRep_" + number + ".TXT" in the folder with the texts;
    // its path.
    static QString TemporaereDatei(const QString& folder, const QStringList& texte);

private:
    void Write(const QString& typ, const QString& text, const QString& idEreignis, const QString& idBefahrung,
               const QString& idBericht);

    int m_nextId = 1;
    int m_nextNr = 1;
    int m_fehler = 0;
    int m_warnungen = 0;
    QString m_heading;
};

// The check report of the program.
TZWFehlerBericht& ZWFehlerBericht();
