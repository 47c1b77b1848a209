#pragma once

#include "base/FontText.h"

#include <QString>

// One external program started from the main window (longitudinal
// sections, data logger, ...): its file, the beginning of the window title
// by which a running copy is recognised, and the two switches of the
// program starter.
struct TModulProgramm {
    QString Pfad;
    QString Titel;
    bool NeuStarten = false;
    bool ErsteKopie = true;
};

// How the login dialog fills in name and password: exactly one of the
// four switches of [DBLOGIN] in system.ini.
enum class TLoginVorschlag { LetzterAnwender, LetzterAnwenderPW, Keine, NameUntenVerwenden };

// The program options. Member names are the keys in optionen.ini (section
// in the comments); the whole program reads the current options
// here. The members start with the design defaults; those that depend on
// directories are set by ResetOptionsToDefaults.
struct TOptionen {
    // DESKTOP
    bool BEFEHLSLEISTE = true;
    bool MODULLEISTE = true;
    bool AUSWAHLLISTE = true;

    // OPTION_ALLGEMEIN
    bool cbHauptprogrammSchliessenFragen = true;
    bool cbBestandsmodulSchliessen = true;
    bool cbTVmodulSchliessen = true;
    bool cbWassermodulSchliessen = true;
    bool cbListenmoduleSchliessen = false;
    int HintAnzeigezeit = 2500;
    int HintBisAnzeigezeit = 500;
    int HintZwischenAnzeigezeit = 50;
    bool HintAnzeigen = true;
    bool HintInStatusSchreiben = true;
    int HintColor = 16776960; // aqua
    bool UbersetzungsfensterZeigen = true;
    bool EigeneHintLeiste = false;
    QString HintFont = DefaultOptionFontText;
    QString HauptfensterFont = DefaultOptionFontText;
    QString ViewerPfad = QStringLiteral("Wordview");
    QString ViewerTitel = QStringLiteral("Word Viewer");
    QString EditorPfad = QStringLiteral("Word");
    QString EditorTitel = QStringLiteral("Word");
    QString StdExtension = QStringLiteral("DOC");
    int Statuszeilenhohe = 24;
    bool cbModulAssistent = true;
    bool cbStatusleisteAnzeigen = true;

    // OPTION_DATENBANK
    QString IBServerPfad = QStringLiteral("unbekannt");

    // OPTION_PROGRAMMABLAUF
    int GRIDDBLCLICK = 1; // 0 view window, 1 edit window, 2 new record, 3 nothing
    bool GridLaden = true;

    // OPTION_IMPPRAEFIX
    int IMPPRAEFIXSTELLEN = 4; // 0 to 10
    bool IMPPRAEFIXERSTELLEN = true;

    // OPTION_FOTOS
    QString FotoPfad; // ProjectDir + "fotos"
    int SEdtVergrFaktor = 1;
    int rgrPlatzierung = 0; // 0 left, 1 centred, 2 right

    // OPTION_MEGACAD
    QString INIPfad; // folder of GrafikPfad + "MODULE/KANAL"
    bool cbMegaKopplung = true;
    int SEdtMegaReaktionszeit = 2; // seconds, 1 to 10
    QString EdtMegaCADBefSymbolPfad = QStringLiteral("MODULE/KANAL/BEF_MAK");
    int zoomfaktor = 1000;
    int SEdtMegaZoomFenster = 50;
    QString STDGISPLAN = QStringLiteral("Bestand.Prt");

    // OPTION_GIS: the coordinate system of the Gauss-Krüger coordinates in
    // the GeoPackage export; 31467 is DHDN / 3-degree Gauss-Kruger zone 3.
    int EPSGCode = 31467;

    // OPTION_Gewahrleistung (days of advance warning)
    int SEdtVorFristHaltungErstellung = 90;
    int SEdtVorFristSanierungSchaden = 90;
    int SEdtVorFristHaltungSpulen = 30;
    int SEdtVorFristHaltungWartung = 30;
    int SEdtVorFristHaltungTVInspektion = 30;

    // OPTION_MODULE: keys are the program's name + "Pfad", "Titel",
    // "NeuStarten", "ErsteKopie" (e.g. "LangsschnittPfad").
    TModulProgramm Langsschnitt{QString(), QStringLiteral("Python")};
    TModulProgramm Logger{QString(), QStringLiteral("Messdatenlogger")};
    TModulProgramm Rekorder{QStringLiteral("Rekorder.Exe"), QStringLiteral("Videorekordersteuerung")};
    TModulProgramm BildDigital{QStringLiteral("BildD.exe"), QStringLiteral("Bilddigitalisierung")};
    TModulProgramm Grafik{QString(), QStringLiteral("MegaCAD 4.8a (")};
    TModulProgramm Vermessung{QStringLiteral("Husky.exe"), QStringLiteral("Husky")};
    TModulProgramm SchachtBericht{QStringLiteral("Schacht.exe"), QStringLiteral("Schacht")};
    TModulProgramm PlanErzeugen{QString(), QStringLiteral("Zeichenprogramm")};
    // 0 keine, 1 MegaCAD, 2 AutoCAD, 3 SICAD/SD, 4 SICAD/SD 98, 5 Trias
    int GrafikAnkopplung = 1;
    QString PlanBasisPfad; // DrawingModuleDir

    // OPTION_SD
    QString EdtGrafikSICADPfad = QStringLiteral("WinCAT.EXE");
    QString EdtSDGrafikTitel = QStringLiteral("WinCAT");
    QString EdtSICADPrjPfad;
    QString EdtSICADC60Pfad;
    QString EdtSICADC60Name = QStringLiteral("Kanal.C60");
    bool rBtnSDZoomKoordinate = true;
    bool rBtnSDZoomMassstab = false;
    bool rBtnSDZoomNicht = false;
    int SEdtSDZoomfenster = 50;
    int SEdtSDZoomMassstab = 10000;
    int SEdtSICADBlinkenAnzahl = 10;
    int SEdtSICADBlinkenDauer = 300;

    // OPTION_SD98
    QString EdtGrafikSICAD98Pfad = QStringLiteral("SD.EXE");
    QString EdtSD98GrafikTitel = QStringLiteral("SICAD Spatial Desktop 98");
    QString EdtSICAD98PrjPfad;
    QString EdtSICAD98C60Pfad;
    QString EdtSICAD98C60Name = QStringLiteral("Kanal.C60");
    bool rBtnSD98ZoomKoordinate = true;
    bool rBtnSD98ZoomMassstab = false;
    bool rBtnSD98ZoomNicht = false;
    int SEdtSD98Zoomfenster = 50;
    int SEdtSD98ZoomMassstab = 10000;
    int SEdtSICAD98BlinkenAnzahl = 10;
    int SEdtSICAD98BlinkenDauer = 300;

    // Install
    QString VERSION = QStringLiteral("-1"); // program version the options were last checked with

    // Held by the options window for the run, not kept in the options
    // file: the font of printed photos, the damage and junction transfer
    // files of the two SICAD couplings, the window title of TRiAS.
    QString FotoFont = DefaultOptionFontText;
    QString EdtSICADSchaden = QStringLiteral("Schaden.C60");
    QString EdtSICADStutzen = QStringLiteral("Stutzen.C60");
    QString EdtSICAD98Schaden = QStringLiteral("Schaden.C60");
    QString EdtSICAD98Stutzen = QStringLiteral("Stutzen.C60");
    QString TriasTitel = QStringLiteral("InterTrias");

    // system.ini [DBLOGIN]: the login keys of the options
    TLoginVorschlag LoginVorschlag = TLoginVorschlag::NameUntenVerwenden;
    QString DBUserName = QStringLiteral("gast");
    QString DBUserPassword;
    bool ANIMATION = false;
};

// The options of the running program.
TOptionen& Options();

// The design defaults, with the defaults that depend on the current
// directories (Dirs()): FotoPfad, INIPfad, PlanBasisPfad and the paths of
// the longitudinal-section, logger, graphics and plan programs.
TOptionen DefaultOptions();

// Options() = DefaultOptions().
void ResetOptionsToDefaults();

// Fills Options() from the options file and the login keys of the system
// file. Loading starts from the design defaults, so that a key missing in
// the file gives its design value, never a value left from another project
// or an unsaved change. Then: INIPfad defaults to the folder of the loaded
// GrafikPfad + "MODULE/KANAL"; the folder FotoPfad is created when missing
// (no message). IBServerPfad keeps "unbekannt" until the user sets it.
void LoadOptions(const QString& optionenIni, const QString& systemIni);

// Writes every option into the options file and the login keys into the
// system file; a file that cannot be written is reported (WriteSettings).
void SaveOptions(const QString& optionenIni, const QString& systemIni);
