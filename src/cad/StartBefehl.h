#pragma once

#include <QString>

// The start command of the coupling: the first running copy of the program
// listens on a local socket, named per user and installation. A second
// start of the program, a CAD or GIS program (through "rohrwelt3 SCHACHT
// name" or rohrwelt3-cli) sends it one line:
//
//   "START"                 shows "Rohrwelt gestartet."
//   "SCHACHT name"          finds the manhole in the manholes window
//   "HALTUNG name"          finds the section in the sections window
//   "OBJEKT key"            finds the object of the object key
//   "SD98NACHRICHT n"       a callback message of SICAD/SD 98 (see notifySD98)
//   "" (empty)              brings the main window to the front
//
// Anything else shows "ungültiger Befehl: " + first word + CR LF + the line.

// The socket's name for the installation folder.
QString StartBefehlName(const QString& programDir);

// The command line of a program start as the line to forward.
QString StartBefehlZeile(const QStringList& parameter);

// Carries out one received line.
void StartBefehlAusfuehren(const QString& zeile);

// Sends the line to the running copy; false when none listens or the line
// could not be delivered within the time.
bool StartBefehlSenden(const QString& name, const QString& zeile, int millisekunden = 2000);
