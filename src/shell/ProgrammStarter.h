#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The program starter for external programs (data logger, survey, viewers,
// editors, ...). A "running copy" of a program is a process this program
// started that still runs; it is recognised by the window title it was
// started with: the title begins with the title beginning (exact
// comparison) and ends with the title end (without regard to case; an
// empty end matches every title).

struct RunningCopy {
    qint64 pid = 0;
    QString title;
};

bool TitleMatches(const QString& title, const QString& titleBegin, const QString& titleEnd);

// The title a copy is recorded with: the title beginning, " - " and the
// document's file name when there is a document, and the title end when the
// title does not end with it already.
QString StartedTitle(const QString& titleBegin, const QString& titleEnd, const QString& document);

// The copies started by this program that still run and match, in the
// order they were started.
QList<RunningCopy> RunningCopies(const QString& titleBegin, const QString& titleEnd);

// Ends every copy this program started (tests; never at program end, the
// programs outlive it).
void EndStartedPrograms();

// What the starter window decides when running copies exist.
struct StarterChoice {
    enum Kind { Cancel, Reactivate, StartNew };
    Kind kind = Cancel;
    int index = 0; // the copy to reactivate
};
// The starter window "Starten" with the list of copies (the first
// selected); installed by the windowed program. Without one a new copy is
// started.
using StarterWindow = std::function<StarterChoice(const QList<RunningCopy>& copies)>;
void SetStarterWindow(StarterWindow window);
// Brings a running copy's window back; installed by the windowed program.
using ProgramActivator = std::function<void(const RunningCopy& copy)>;
void SetProgramActivator(ProgramActivator activator);

// The text of a start result of 32 or less (empty for numbers without
// text); withLinkError adds 1 "Verknüpftes Programm wurde von NT nicht
// freigegeben." (RunProgram).
QString StartErrorText(int result, bool withLinkError = false);

// The program file for a configured name: an existing file (any case) as it
// stands; a bare name on the search path; the desktop's counterpart for the
// Windows programs the system names ("Notepad.exe", "Wordpad.exe" and
// "Write": a text editor; "PBrush": a paint program; "Word", "WinWord",
// "Wordview" and "Excel": LibreOffice; "Zeichenwerk.exe", the plan-drawing
// program: rohrwelt3-plan in the program folder, else beside the running
// program). Empty when nothing is found.
QString ResolveProgram(const QString& program);

// The program that opens the document for a configured program: the
// program itself when it is here; for a word-processor or spreadsheet file
// (.doc, .docx, .rtf, .odt, .xls, .xlsx, .ods) LibreOffice when it is
// installed; the desktop's counterpart of a Windows program; at last
// xdg-open, the desktop's program for the file. Without a document as
// ResolveProgram. Empty when nothing is found.
QString ProgramForDocument(const QString& program, const QString& document);

// Shows why a program did not start: "Programm nicht gefunden:" with the
// program for 2, otherwise "Fehler bei Programmstart: " + number and its
// text; with the setting that names the program in the options window
// ("Optionen|Zusatzmodule|Datenlogger|Programm") the user is sent there,
// otherwise to the options as a whole.
void ReportStartFailure(int result, const QString& program, const QString& setting = QString());

// Starts the program detached with the arguments in the working folder and
// gives the start result: 33 on success (the pid in *pid), 2 program not
// found, 3 folder not found, 11 not an executable file, 0 any other failure.
int StartProgramFile(const QString& program, const QStringList& arguments, const QString& workingDir,
                     qint64* pid = nullptr);

// The program starter: with no running copy a new copy is started; with
// exactly one and the first-copy switch on it is reactivated; otherwise the
// starter window decides. A new copy is the program for the document
// (ProgramForDocument) with the document as its argument (none for an
// empty document), its own folder as working folder, and the status
// "starte externes Programm: " + program. A document that does not exist
// shows "Die Datei existiert nicht:" and its name and starts nothing; a
// failed start is reported with the setting (ReportStartFailure). The
// restart switch does not change what the starter does. False only when
// the starter could not be created.
bool StartExternalProgram(const QString& program, const QString& document, const QString& titleBegin,
                          const QString& titleEnd, bool restart, bool firstCopy,
                          const QString& setting = QString());

// The program starter for a program that takes arguments of its own (the
// drawing program with "/INI:" + schema file) instead of a document: the
// running copies as above, a new copy is the program (ResolveProgram) with
// the arguments, recorded under the title beginning and title end.
bool StartExternalProgramWithArguments(const QString& program, const QStringList& arguments,
                                       const QString& titleBegin, const QString& titleEnd, bool restart,
                                       bool firstCopy, const QString& setting = QString());

// Starts without looking for copies. A folder or a document that is no
// program opens with the desktop's program for it. False when the start
// failed (reported as the starter does, with name and folder for 2).
bool RunProgram(const QString& program, const QStringList& parameters = {});
