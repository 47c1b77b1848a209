#pragma once

#include <QString>

#include <optional>
#include <vector>

// The transfer file by which the system shows objects in MegaCAD: "TNMC.INI"
// in the MegaCAD exchange folder, deleted and written anew for every
// command, then "TNMC.TXT" with [INIT] AKTION=ok, which tells the MegaCAD
// extensions that the command is complete.

struct TMCPunkt {
    double gkr = 0.0;
    double gkh = 0.0;
};

struct TMCRechteck {
    TMCPunkt linksUnten;
    TMCPunkt rechtsOben;
};

// The choices of the show-in-CAD window.
struct TMCEinstellung {
    bool zentrieren = true;
    bool zoomen = true;
    bool blinken = true;
    bool markieren = true;
    bool kilometerkreis = true; // 1000 m
    bool kreis100 = true;
    bool kreis10 = true;
    int farbe = 15;        // the MegaCAD colour number of the marking
    int faktor = 1000;     // coordinate factor of the options
    double zoomfenster = 50; // metres added on every side of the view
};

// What the caller hands to an action: the records (IDs), section names
// looked up in the database, a point or a rectangle, and the text that
// names the object in the title.
struct TMCQuelle {
    std::vector<int> haltungen;
    std::vector<QString> haltungsnamen;
    std::vector<int> schaechte;
    std::optional<TMCPunkt> punkt;
    std::optional<TMCRechteck> rechteck;
    QString objekt;
};

// One command ready to be written.
struct TMCTransfer {
    QString aktion;       // "ZEIGEHALTUNG", "ZEIGEHALTUNGEN", "ZEIGESCHACHT", "ZEIGESCHAECHTE", "ZOOM"
    QString titel;
    QString wartetext;
    std::vector<TMCPunkt> punkte;
    int ersterIndex = 0;  // 0 for sections, 1 for manholes and a single point
    int anzahl = 0;
    TMCRechteck ansicht;  // before the zoom window is added
    TMCPunkt mitte;       // centre of the circles
};

// The manhole's point in the order of preference: its own GKR/GKH when both
// are positive, else its inlet's, its outlet's, its cover's with NR 1.
// Nothing when none is positive.
std::optional<TMCPunkt> SchachtPunkt(int schachtId);

// The outlet and inlet point of the section (outlet first); nothing when
// the section lacks one of them.
std::optional<std::pair<TMCPunkt, TMCPunkt>> HaltungsPunkte(int haltungId);

// The command of the action number (1 to 9) from the caller's data. An
// unknown number raises AppError "interner Fehler: ungültige CAD_AKTION: " + n;
// a manhole without any coordinates raises AppError with the message
// "Für diesen Schacht sind keine Schachtmittelpunkt, ...".
TMCTransfer MCAktion(int aktion, const TMCQuelle& quelle);

// Deletes "TNMC.INI" and "TNMC.TXT" in the folder and writes both anew.
// A file that cannot be written raises AppError "Die Transferdatei ist nicht
// erstellbar: " + path + CR LF + the hint on the MegaCAD extensions.
void MCTransferSchreiben(const QString& ordner, const TMCTransfer& transfer, const TMCEinstellung& einstellung);

// The choices of the show-in-CAD window for an action, kept in
// "CADEinstellung.ini" section "CAD_0_" + action (the MegaCAD page): the
// check boxes (default on), the button colour and the MegaCAD colour number
// (default 15). The zoom window comes from the options.
TMCEinstellung MCEinstellungLaden(int aktion, int* knopfFarbe = nullptr);
void MCEinstellungSpeichern(int aktion, const TMCEinstellung& einstellung, int knopfFarbe);

// "In CAD zeigen": writes the transfer file of the action in the exchange
// folder of the options with the wait window showing the action's text,
// then keeps the choices. Raises AppError as MCAktion and MCTransferSchreiben.
void MCZeigen(int aktion, const TMCQuelle& quelle, const TMCEinstellung& einstellung, int knopfFarbe);

// The number written as MegaCAD reads it: fixed with three decimals.
QString MCKoordinate(double wert);
