#pragma once

#include <QString>

#include <functional>

// Opens a file in the internal text editor (OpenInternalEditor): the name
// is handed over in optionen.ini (section "RTF_EDITOR", key "RTF_FILE"),
// then the installed opener creates a new editor window that reads it
// there. Until the main window installs the editor the opener hands the
// file to the desktop's program for it. A folder instead of a file starts
// the editor untitled, with its file dialogs in that folder.
void OpenInternalEditor(const QString& file);
using DocumentOpener = std::function<bool(const QString& file)>;
void SetDocumentOpener(DocumentOpener opener);

// The editor's section in the settings file.
inline const QString EditorSection = QStringLiteral("RTF_EDITOR");

// The name of a text that has none yet ("unbekannt", translated).
QString UntitledName();
// The caption: title + " - " + file name + " in [" + folder + "]"; an
// untitled text has an empty folder.
QString EditorCaption(const QString& title, const QString& file);
// The cursor panel of the status bar: "Zeile: %3d   Spalte: %3d", both
// counted from 1.
QString EditorPosition(int line, int column);

// The ruler: indents in points, marker positions in pixels (4/3 pixels a
// point, whole pixels).
struct TLinealEinzuege {
    double ersteZeile = 0; // first-line indent
    double links = 0;      // left indent (after the first line)
    double rechts = 0;     // right indent
};
struct TLinealMarken {
    int ersteZeile = 0;
    int links = 0;
    int rechts = 0;
};
TLinealMarken RulerMarkers(const TLinealEinzuege& einzuege, int rulerWidth);
// The indents after a marker was released at centre c; the first-line
// marker sets both the first-line and the left indent.
enum class TLinealMarke { ErsteZeile, Links, Rechts };
TLinealEinzuege IndentsFromMarker(TLinealMarke marke, int centre, int rulerWidth, const TLinealEinzuege& bisher);
