#pragma once

#include <QString>

#include <functional>

// Start-up and project handling of the main program: the working
// directories, the database server check, creating, opening and closing a
// project, and the check of the module program settings. Windows reach the
// user through the message functions; the login dialog is handed in, so
// that the command-line tool can log in without a screen.

// Creates the working directories that are missing (a failure shows
// "Verzeichnis nicht erzeugbar: " + path with showErrors).
void EnsureDirectories(bool showErrors);

// True when the project databases are reachable: always with the engine
// inside the program; with a server ("host:path" data root) when the server
// answers, otherwise after the offer to start the configured server program.
bool CheckDatabaseServer(bool ask);

// Runs the login dialog in the mode "choose a project"; true on OK, with
// the user and project stored in the login state and the directories set.
using LoginDialogRunner = std::function<bool()>;

// The login dialog, then the project database, the data dictionary and
// the structure check of the project database; true when the project is open.
bool OpenProject(const LoginDialogRunner& login);
// Runs an SQL script on the work query of "DB" with the wait window
// "Interpretiere Datei: " + file ("SQL- Skript einlesen"); returns the
// number of failed statements.
int InterpretSqlScript(const QString& file);
// Closes every module window and the project database and remembers the
// project for the user.
void CloseProject();
// Writes the program version into the options and, for a new installation
// or when forced, looks for the module programs (after asking), writing
// what it finds into the open log window or, without one, into a log
// window of its own that stays open for reading.
void CheckProgramSettings(bool force);

// Applies the directories of the chosen project and user, creates them,
// rebuilds the settings file names and reloads the options from there.
void ChooseProject(const QString& projectName, int projectId);

// The project database of the chosen project (with the server prefix).
QString ProjectDatabaseFile();
