#pragma once

#include <QString>
#include <QStringList>

// The project management without its window: renaming, hiding and showing
// projects again. A project is its registry row and its folder
// ProjectsRootDir + name; both keep the same name.

// The management works only while no project is open; otherwise it shows
// "Die Projektverwaltung wird erst geöffnet, wenn das aktuelle Projekt
// geschlossen wird." and returns false.
bool ProjectManagementAllowed();

// "Projekt kopieren" and "Projekt löschen".
void ShowNotAvailable();

// "Projektnamen ändern": renames the folder first, then the row. A name
// that is no valid project name, or whose folder or row exists already,
// and a failed folder rename show "Fehler: kein gültiger Projektname oder
// Projekt existiert bereits."; any other failure "Fehler: Projekt kann
// nicht umbenannt werden.". When the row cannot be written the folder gets
// its old name back, so that row and folder never part.
bool RenameProject(const QString& oldName, const QString& newName);

// "Projekt ausblenden": after the question, SICHTBAR = "F"; folder and
// data stay.
bool HideProject(const QString& name);

// The folders below ProjectsRootDir that hold a "KANAL.GDB" and are not a
// visible project, in the order the file system gives them; names
// beginning with "." are skipped.
QStringList ProjectsToShow();

// Shows the project again: its row becomes visible, or a folder without a
// row is registered.
bool ShowProject(const QString& name);
