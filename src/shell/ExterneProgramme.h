#pragma once

#include "base/InternalEditor.h"

#include <QString>

struct TModulProgramm;

// The external programs and documents started from the main window's menus.
// A program that is missing is reported naming its setting in the options
// window, as the window shows it ("Optionen|Zusatzmodule|Datenlogger|Programm").

// The setting of the program of a page of "Zusatzmodule" ("Längsschnitt",
// "Datenlogger", "Videosteuerung", "Digitalisierung", "Schachtbericht",
// "Vermessung", "Planerzeugung").
QString ModuleProgramSetting(const QString& page);
// The settings of the document viewer and editor.
inline const QString ViewerSetting = QStringLiteral("Optionen|Allgemein|Editoren|Viewer");
inline const QString EditorSetting = QStringLiteral("Optionen|Allgemein|Editoren|Editor");

// Starts one of the module programs of the options (data logger, survey,
// video control, picture digitising) with its path, title and switches;
// page is its page of "Zusatzmodule".
void StartModulProgramm(const TModulProgramm& program, const QString& page);

// "Dokumentenviewer" (UserDocumentsDir + "ausgabe.txt"), "Dokumentenviewer
// leer" and "Dokumenteneditor": the viewer and editor of the options. The
// Windows programs of the defaults ("Wordview", "Word") are LibreOffice
// here, and a document opens with the desktop's program for it when they
// are missing (ProgramForDocument).
void StartDocumentViewer(bool withFile);
void StartDocumentEditor();

// "Längsschnitte": writes "rohrwelt3_laengs.ini" into the folder of the
// longitudinal-section program (section "Programm": Datenbank, Benutzer,
// Passwort, Laengs_DB_Pfad) and starts that program directly with its folder
// as working folder. False with a message when the program is missing, the
// settings file cannot be written or the start failed.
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
