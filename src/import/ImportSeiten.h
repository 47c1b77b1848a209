#pragma once

#include "import/ImportLauf.h"

#include <QString>

#include <map>
#include <vector>

// The option pages of the import dialog without their widgets: which
// options each format's page has, their defaults, which of them stand for
// the shared run options, and their keeping in "letztepfade.ini" section
// "IMPORT" together with the last file of every format ("Datei_" + index).
// A later format describes its page here and the dialog builds it.

struct TImportOption {
    // Anzeige and Kennzeichen show what the file's header says (a text, a
    // tick); a Knopf runs a check of the page. Only the other kinds are
    // options of the run.
    enum class Art { Schalter, Zahl, Text, Anzeige, Kennzeichen, Knopf };
    // The run option that the control sets.
    enum class Rolle { Keine, NurPruefen, StopNachFehlern, MaxFehler, Startbezeichnung, Ausfuehrlich };
    QString name; // control name and settings key
    Art art;
    QString caption;
    QString vorgabe;
    Rolle rolle = Rolle::Keine;
    int min = 0;
    int max = 0;
    // The frame of the page it stands in; empty: "Dateiinfo" for what the
    // header says, "Optionen" for the rest.
    QString gruppe{};

    bool IstWert() const { return art == Art::Schalter || art == Art::Zahl || art == Art::Text; }
};

struct TImportSeite {
    QString name;             // object name of the page
    std::vector<int> formate; // the format indexes that show it
    bool gespeichert = true;  // options kept in letztepfade.ini
    std::vector<TImportOption> optionen;
};

const std::vector<TImportSeite>& ImportSeiten();
// The page of the format (ISYBAU 96 sections and laterals share one).
const TImportSeite& ImportSeiteFuer(int formatIndex);

// The option values by control name: the saved values of the pages that
// are kept, the defaults of all others.
using TImportWerte = std::map<QString, QString>;
TImportWerte ImportWerteLaden();
void ImportWerteSpeichern(const TImportWerte& werte);

// The run options of the format's page.
TImportOptionen ImportOptionenFuer(int formatIndex, const TImportWerte& werte);

// A further option of the run by its control name; the default of the
// format's page when the run does not set it.
QString ImportOption(const TImportOptionen& optionen, int formatIndex, const QString& name);
bool ImportSchalter(const TImportOptionen& optionen, int formatIndex, const QString& name);

QString LetzteImportDatei(int formatIndex);
void LetzteImportDateiSpeichern(int formatIndex, const QString& datei);

// The same for the pages of another import dialog, kept in its own section
// of letztepfade.ini.
TImportWerte ImportWerteLaden(const QString& sektion, const std::vector<TImportSeite>& seiten);
void ImportWerteSpeichern(const QString& sektion, const std::vector<TImportSeite>& seiten, const TImportWerte& werte);
TImportOptionen ImportOptionenFuer(const TImportSeite& seite, const TImportWerte& werte);
QString LetzteImportDatei(const QString& sektion, int formatIndex);
void LetzteImportDateiSpeichern(const QString& sektion, int formatIndex, const QString& datei);
