#pragma once

#include <QString>
#include <QStringList>

// The command file by which MegaCAD calls the system: "MCCD.INI" in the
// exchange folder, with "MCCD.TXT" beside it as the ready signal. [INIT]
// AKTION names the command (compared in upper case; a missing key reads
// "???" and does nothing); the other sections carry its data.

// Carries out the command of the file and returns the messages it
// collected (the caller shows them together). Both exchange files are
// deleted afterwards, also after an error; a file that cannot be deleted
// adds "INI nicht löschbar: " + path.
QStringList MegaCadBefehlAusfuehren(const QString& ordner);

// "MegaCAD Übernahme": the take-over that a command file saved by MegaCAD
// names (constructions, label positions, a water line), carried out without
// deleting the file. Returns the messages; a file with another command
// gives "Die Datei enthält keine Übernahme aus MegaCAD: " + its AKTION.
QStringList MegaCadUebernahmeAusfuehren(const QString& datei);

// The names of the two files in the folder, found without regard to case.
QString MegaCadBefehlsdatei(const QString& ordner);
QString MegaCadFertigdatei(const QString& ordner);
