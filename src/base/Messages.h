#pragma once

#include <QString>

// All user interaction of non-window code goes through these free functions.
// They dispatch to one installed handler: the main window installs the Qt
// handler, the command-line tool a console handler, tests a scripted one.
// Every text passes through Translate before it reaches the handler.

// The answer to a question with yes, no and cancel.
enum class TAntwort { Ja, Nein, Abbrechen };

class MessageHandler {
public:
    virtual ~MessageHandler() = default;

    virtual void showInfo(const QString& text) = 0;
    // A refused input or a failed save; a handler without a warning of its
    // own shows it as information.
    virtual void showWarning(const QString& text) { showInfo(text); }
    virtual bool askYesNo(const QString& caption, const QString& text) = 0;
    // A handler that cannot offer cancel asks yes or no.
    virtual TAntwort askYesNoCancel(const QString& caption, const QString& text)
    {
        return askYesNo(caption, text) ? TAntwort::Ja : TAntwort::Nein;
    }
    virtual void showStatus(const QString& text, int level) = 0;

    virtual void startProgress(const QString& label, int maximum, int step) = 0;
    virtual void stepProgress() = 0;
    virtual void setProgressLabel(const QString& text) = 0;
    virtual void endProgress() = 0;

    virtual void waitOpen(const QString& text) = 0;
    virtual void waitText(const QString& text) = 0;
    virtual void waitCaption(const QString& text) = 0;
    virtual void waitAnimation(const QString& name) = 0;
    virtual void waitClose() = 0;
    // A text shown for the given time (milliseconds), then gone by itself.
    virtual void showTimed(const QString& text, int milliseconds) = 0;

    virtual void logOpen(const QString& caption) = 0;
    virtual bool logIsOpen() const = 0;
    virtual void logAdd(const QString& line) = 0;
    virtual void logCaption(const QString& text) = 0;
    virtual void logFinish() = 0;
    virtual void logClose() = 0;
};

// Installs the handler (not owned); nullptr restores the silent default,
// which answers every question with no.
void InstallMessageHandler(MessageHandler* handler);
MessageHandler* InstalledMessageHandler();

// The interface-language lookup. Without an installed translator (German)
// the text itself comes back, with every backslash + "n" turned into a
// line break.
using Translator = QString (*)(const QString& source);
void InstallTranslator(Translator translator);
QString Translate(const QString& source);

void ShowInfo(const QString& text);
void ShowWarning(const QString& text);
bool AskYesNo(const QString& caption, const QString& text);
inline bool AskYesNo(const QString& text) { return AskYesNo(QString(), text); }
TAntwort AskYesNoCancel(const QString& text);

// Levels: 0 idle (button colour), 1 white, 2 red (error), 3 yellow (work in
// progress). Any other level raises AppError "interner Fehler 39".
void ShowStatus(const QString& text, int level);

void StartProgress(const QString& label, int maximum, int step = 1);
void StepProgress();
void SetProgressLabel(const QString& text);
void EndProgress();

// The progress display for a scope; it ends also when the scope is left by
// an exception.
class TProgress {
public:
    TProgress(const QString& label, int maximum, int step = 1) { StartProgress(label, maximum, step); }
    ~TProgress() { EndProgress(); }
    TProgress(const TProgress&) = delete;
    TProgress& operator=(const TProgress&) = delete;
};

void WaitOpen(const QString& text = QString());
void WaitText(const QString& text);
void WaitCaption(const QString& text);
void WaitAnimation(const QString& name);
void WaitClose();
// Shows the text in the wait window for the given time (1000 ms for 0 or
// less) and closes it again; the program waits meanwhile, with window
// messages running.
void ShowTimed(const QString& text, int milliseconds = 0);

void LogOpen(const QString& caption);
bool LogIsOpen();
void LogAdd(const QString& line);
void LogCaption(const QString& text);
void LogFinish();
void LogClose();

// The line break of message texts.
inline const QString CrLf = QStringLiteral("\r\n");
