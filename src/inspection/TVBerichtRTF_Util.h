#pragma once

#include "richtext/RtfDokument.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class TQuery;

// Inspection report documents from RTF templates ("Schablonen"). A
// template's visible text holds variables in brackets: "[SEITE]",
// "[SCHABLONE]", "[DATUM]", "[UHRZEIT]", "[PROJEKT]", "[BLOCK]" and column
// variables ALIAS.COLUMN%FORMAT of the current report ("BER", "ZWBER"),
// run ("TVBEF", "ZWBEF") and observation ("TVER", "ZWER") of the
// inspection data module. A line beginning with "[BLOCK]" is repeated for
// every observation of the run, red where the observation's class is above
// 0. The values come from the current rows of the inspection data module.
class TTVBerichtRTF {
public:
    // final: the final tables (runs of the run window); otherwise the
    // staging tables.
    explicit TTVBerichtRTF(bool final) : m_final(final) {}

    bool Final() const { return m_final; }
    QString Schablone; // full path of the template, for "[SCHABLONE]"
    QString Projekt;   // name of the open project, for "[PROJEKT]"
    int Seite = 0;     // number of the page being produced
    // The clock of "[DATUM]" and "[UHRZEIT]".
    std::function<QDateTime()> Jetzt = [] { return QDateTime::currentDateTime(); };

    // The value of a variable (the text between the brackets). Errors are
    // values: "Fehler in Variable: " + variable for an unknown alias,
    // "Fehler: " + message for a missing column or a format that does not fit.
    QString ResolveTemplateVariable(const QString& variable) const;
    // Fills one page for the current run: raises the page number first.
    void ProcessTemplate(TRtfDokument& page);

    // The queries of the current run and of its observations.
    TQuery& Befahrungen() const;
    TQuery& Ereignisse() const;

private:
    void FillLine(TRtfDokument& page, int line) const;
    bool Rot() const;

    bool m_final;
};

// A printf-style value: format is the text after "%" (e.g. "8.2f", "s",
// "5d"); its last letter, upper-cased, decides how the value is read ("F"
// floating-point, "D" integer, "S" text, any other by the conversion).
// read gives the value in the wanted form. Raises AppError with the
// formatting error.
struct TVariablenWert {
    std::function<double()> zahl;
    std::function<qint64()> ganzzahl;
    std::function<QString()> text;
};
QString FormatTemplateValue(const QString& format, const TVariablenWert& value);

// Producing a document: the template, for the current run only or for
// every run of the current report (run window or staged run window), into
// the output file. With printPage, every page is handed to it instead
// ("direkt drucken") and no file is written. The run that was current stays
// current. Raises AppError "Fehler beim Öffnen der Schablonendatei: " + path
// when the template cannot be loaded.
void BerichtErstellen(TTVBerichtRTF& bericht, const QString& schablone, bool ganzerBericht, const QString& ausgabe,
                      const std::function<void(const TRtfDokument& page, int seite)>& printPage = {});

// The post-processing of a saved report, line by line of its RTF text: the
// first "-NEUESEITE-" of a line becomes "\page ", otherwise the first
// "-FUSSNOTE-" turns the rest of the line into a footnote, as far as the
// groups opened in it close on the line and before a paragraph end, so
// that the nesting stays valid. The file is replaced in one step; when
// that fails it stays as saved (AppError).
QByteArray PostProcessRtfLine(const QByteArray& line);
void PostProcessRtf(const QString& file);

// The templates ("*.RTF" in any case) of a folder, file names only, sorted.
QStringList TemplateFiles(const QString& folder);