#pragma once

#include "cad/PlanArt.h"
#include "cad/PlanSchema.h"

#include <QString>
#include <QStringList>

#include <functional>

// The work behind the window "Plan erzeugen": the schema files of the
// global and the project's local schema folder, the schema being edited,
// the hand-over settings written into it and the start of the drawing
// program. Questions and messages go through the message seam.

// One program start: the program as configured, its arguments, the window
// title by which a running copy is known, and the switch "erste Kopie
// direkt starten"; setting names the option that configures the program.
struct TPlanStart {
    QString programm;
    QStringList argumente;
    QString titel;
    bool ersteKopie = true;
    QString einstellung;
};

// How the plan windows reach the program starter of the main program; the
// main program installs these. finden gives the program file for a
// configured program (empty when there is none); starten starts it as the
// program starter does; planOeffnen opens a plan file of the project's plan
// folder in the graphics program, as the main menu's plan items do.
struct TPlanStarter {
    std::function<QString(const QString& programm)> finden;
    std::function<void(const TPlanStart& start)> starten;
    std::function<void(const QString& plan)> planOeffnen;
};
TPlanStarter& PlanStarter();

// The graphics systems that generate plans: MegaCAD (1), SICAD/SD (3) and
// SICAD/SD 98 (4).
bool PlanErzeugenMoeglich(int grafiksystem);
// The name of the graphics system of the options ("MegaCAD", ...).
QString GrafiksystemName(int grafiksystem);

// The file name of a further plan as the user typed it: ".prt" is added
// when it has no extension. AppError names the field when the text is empty
// or holds a folder.
QString WeitererPlanDatei(const QString& eingabe);

class TPlanErzeugen {
public:
    explicit TPlanErzeugen(int grafiksystem);

    int Grafiksystem() const { return m_grafiksystem; }
    bool Sicad() const;
    // "Plan_Erzeugen_" + the name of the graphics system: the section of the
    // remembered choice in optionen.ini.
    QString Sektion() const;

    // The schema folder in use and its ".PE" files (names, sorted).
    bool Lokal() const { return m_lokal; }
    QString Ordner() const;
    QStringList Schemata() const;

    // The remembered choice (folder and last schema) of optionen.ini; the
    // schema is read when it still exists, otherwise the first of the folder.
    void WahlLaden();
    void WahlSpeichern() const;

    // Switches the folder; a modified schema is offered for saving first.
    // False when the user cancelled.
    bool OrdnerWaehlen(bool lokal);
    // Reads a schema of the folder (a name of Schemata()); a modified
    // schema is offered for saving first. False when the user cancelled.
    bool SchemaWaehlen(const QString& name);
    // Reads the chosen schema again from its file, dropping edits.
    void SchemaNeuEinlesen();

    QString SchemaName() const { return m_name; }
    // Full path of the chosen schema; empty when none is chosen.
    QString SchemaDatei() const;
    const TPlanSchema& Schema() const { return m_schema; }
    // Every edit goes through here and marks the schema modified.
    void Aendern(const std::function<void(TPlanSchema&)>& aenderung);
    bool Geaendert() const { return m_geaendert; }
    // The further sections of the schema file: layer and group names, and
    // fonts; their lines pass through unchanged.
    const QList<QPair<QString, QStringList>>& LayerGruppen() const { return m_layerGruppen; }
    const QList<QPair<QString, QStringList>>& Schriften() const { return m_schriften; }

    // "Plan erzeugen, Schema: NAME [global] geändert".
    QString Titel() const;

    // "jetzt speichern": writes the settings into the schema file. AppError
    // when a size is no number (naming the field) or the file cannot be
    // written; nothing is written then.
    void Speichern();
    // "speichern als ...": the schema (with the further sections of its
    // file) under a new name in the folder in use; ".PE" is added when
    // missing. The new file becomes the chosen schema.
    void SpeichernAls(const QString& datei);
    // Asks "Das Schema %s wurde geändert..." for a modified schema and saves
    // on yes; false when the user cancelled or saving failed.
    bool AenderungenSichern();

    // "nach lokal kopieren" / "nach global kopieren": copies the chosen
    // schema file into the other folder after the questions. A copy into the
    // global folder holds no password. True when copied.
    bool Kopieren();

    // The plan file of the kind: for MegaCAD the file of the kind (or the
    // further plan's file) in the project's plan folder, for SICAD the C60
    // file of the kind in the folder of that system; empty for a kind
    // without an output of that system.
    QString Ausgabedatei(TPlanArt art, const QString& weitererPlan) const;

    // "&Plan erzeugen": asks, writes the abbreviations, saves a modified
    // schema, writes the hand-over and starts the drawing program. True
    // when the program was started.
    bool PlanErzeugen(TPlanArt art, const QString& weitererPlan);
    // "&Winkel berechnen" (MegaCAD): asks, writes the hand-over with the
    // action "Winkel" and starts the drawing program.
    bool WinkelBerechnen(TPlanArt art, const QString& weitererPlan);

    // The hand-over settings for a run: for a schema of the global folder
    // (shared by every project and user) without the password.
    TPlanUebergabe Uebergabe(TPlanArt art, const QString& weitererPlan, const QString& aktion) const;
    // The start of the drawing program for the chosen schema.
    TPlanStart Start() const;

private:
    void Lesen();
    void SchreibeUebergabe(TPlanArt art, const QString& weitererPlan, const QString& aktion);
    bool Starten();

    int m_grafiksystem;
    bool m_lokal = false;
    QString m_name;
    TPlanSchema m_schema;
    bool m_geaendert = false;
    QList<QPair<QString, QStringList>> m_layerGruppen;
    QList<QPair<QString, QStringList>> m_schriften;
};
