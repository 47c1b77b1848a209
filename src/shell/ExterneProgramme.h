#pragma once

#include "base/InternalEditor.h"

#include <QString>

struct TModulProgramm;

// The external programs and documents started from the main window's menus.

// Starts one of the module programs of the options (data logger, survey,
// video control, picture digitising) with its path, title and switches.
void StartModulProgramm(const TModulProgramm& program, const QString& document = QString());

// "Dokumentenviewer" (UserDocumentsDir + "ausgabe.txt"), "Dokumentenviewer
// leer" and "Dokumenteneditor": the viewer and editor of the options.
void StartDocumentViewer(bool withFile);
void StartDocumentEditor();

// "Längsschnitte": writes "rohrwelt3_laengs.ini" into the folder of the
// longitudinal-section program (section "Programm": Datenbank, Benutzer,
// Passwort, Laengs_DB_Pfad) and starts that program directly with its folder
// as working folder. False with a message when writing or starting failed.
bool StartLaengsschnitt();
// The settings file written for the program in folder.
QString LaengsSettingsFile(const QString& folder);

// OpenDocument (mode, default mode, file): -1 takes the default mode; 0 shows
// "Datei erstellt: " + file; 1 the internal editor; 2 the word processor
// (title beginning: the file name); 3 the document viewer and 4 the document
// editor of the options. Modes 2 to 4 start with the restart switch on and
// the first-copy switch off.
void OpenDocument(int mode, int defaultMode, const QString& file);

// The error log in the desktop's text editor (title beginning "Editor").
void ShowErrorLog();
