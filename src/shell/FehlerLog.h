#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

// The error log of the program: errors that no operation caught are
// appended to ProgramDir + "Fehler.txt" and light the error indicator of the
// main window; they are never shown in a dialog.

// The first line of a new error log.
inline const QString ErrorLogHeader = QStringLiteral("Datum        Uhrzeit  User      Ereignis");

// The full name of the error log (found without regard to case).
QString ErrorLogFile();

// One line of the log: date and time right-aligned in 10 characters, the
// word "User" left-aligned in 10, the error text left-aligned in 200 (a
// longer text is kept whole), then a blank. Line breaks inside the text
// become blanks, so that every error stays one line of the log.
QString ErrorLogLine(const QDateTime& when, const QString& errorText);

// Appends the line for the error (creating the file with its header),
// calls the indicator hook and beeps. A failure while writing shows
// "Fehler im Fehler: " + the system's message.
void LogUncaughtError(const QString& errorText);

// Called after each logged error: the main window enables its indicator.
void SetErrorIndicatorHook(std::function<void()> hook);
// Called for the beep (the windowed program installs QApplication::beep).
void SetErrorBeepHook(std::function<void()> hook);
