#pragma once

#include <QString>
#include <QStringList>

// The first parameter of the command line, in upper case.
struct CommandLineAction {
    enum Kind { None, Help, StartByGis, Schacht, Haltung, Unknown };
    Kind kind = None;
    QString argument; // the manhole (section) name, the parameter for Unknown
};

// Evaluates the parameters (without the program name). An unknown first
// parameter shows "Unbekannter Parameter: " + the parameter.
CommandLineAction ParseCommandLine(const QStringList& parameters);

// The steps of the program start that need no window: login state cleared,
// directories computed from programDir and [NETZ] DATENROOT, created,
// settings file names built, language number and development mode read,
// missing installation databases generated, options loaded from the
// folder of all users.
void PrepareStart(const QString& programDir);

// The splash texts of the system settings file for the language.
QString SplashText();
QString SplashCaption();
