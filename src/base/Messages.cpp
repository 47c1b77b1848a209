/*
 * Sends every user message of non-window code to one installed handler. Without one, it falls back
 * to a silent handler that drops output and answers every question with no. Texts pass through
 * Translate before they reach the handler, except animation names. The status level is checked
 * here before anything reaches the handler.
 */
#include "base/Messages.h"

#include "base/AppError.h"

namespace {

// Used as the fallback: every output is dropped, yes/no questions answer false and the log reports
// closed. showWarning and askYesNoCancel come from the base class, so a warning is dropped and a
// yes/no/cancel question gives no.
class SilentHandler final : public MessageHandler {
public:
    void showInfo(const QString&) override {}
    bool askYesNo(const QString&, const QString&) override { return false; }
    void showStatus(const QString&, int) override {}
    void startProgress(const QString&, int, int) override {}
    void stepProgress() override {}
    void setProgressLabel(const QString&) override {}
    void endProgress() override {}
    void waitOpen(const QString&) override {}
    void waitText(const QString&) override {}
    void waitCaption(const QString&) override {}
    void waitAnimation(const QString&) override {}
    void waitClose() override {}
    void showTimed(const QString&, int) override {}
    void logOpen(const QString&) override {}
    bool logIsOpen() const override { return false; }
    void logAdd(const QString&) override {}
    void logCaption(const QString&) override {}
    void logFinish() override {}
    void logClose() override {}
};

SilentHandler g_silent;
// This pointer is never null, because InstallMessageHandler turns nullptr into the silent handler,
// so the forwarding functions below need no check.
MessageHandler* g_handler = &g_silent;
Translator g_translator = nullptr;

} // namespace

void InstallMessageHandler(MessageHandler* handler)
{
    g_handler = handler ? handler : &g_silent;
}

MessageHandler* InstalledMessageHandler()
{
    // Reports nullptr while the silent default is active, so callers can tell whether a real
    // handler is installed.
    return g_handler == &g_silent ? nullptr : g_handler;
}

void InstallTranslator(Translator translator)
{
    g_translator = translator;
}

QString Translate(const QString& source)
{
    // An installed translator gets the text unchanged. Escaped line breaks are turned into real
    // ones only when no translator is installed.
    if (g_translator)
        return g_translator(source);
    QString text = source;
    text.replace(QLatin1String("\\n"), QLatin1String("\n"));
    return text;
}

void ShowInfo(const QString& text) { g_handler->showInfo(Translate(text)); }
void ShowWarning(const QString& text) { g_handler->showWarning(Translate(text)); }

bool AskYesNo(const QString& caption, const QString& text)
{
    // An empty caption becomes "Frage", which is translated like the text.
    const QString shownCaption = caption.isEmpty() ? QStringLiteral("Frage") : caption;
    return g_handler->askYesNo(Translate(shownCaption), Translate(text));
}

TAntwort AskYesNoCancel(const QString& text)
{
    return g_handler->askYesNoCancel(Translate(QStringLiteral("Frage")), Translate(text));
}

void ShowStatus(const QString& text, int level)
{
    // The level is checked before anything reaches the handler, so a handler only ever sees levels
    // 0 to 3.
    if (level < 0 || level > 3)
        throw AppError(QStringLiteral("interner Fehler 39"));
    g_handler->showStatus(Translate(text), level);
}

void StartProgress(const QString& label, int maximum, int step) { g_handler->startProgress(Translate(label), maximum, step); }
void StepProgress() { g_handler->stepProgress(); }
void SetProgressLabel(const QString& text) { g_handler->setProgressLabel(Translate(text)); }
void EndProgress() { g_handler->endProgress(); }

void WaitOpen(const QString& text) { g_handler->waitOpen(Translate(text)); }
void WaitText(const QString& text) { g_handler->waitText(Translate(text)); }
void WaitCaption(const QString& text) { g_handler->waitCaption(Translate(text)); }
// Animation names are passed on untranslated.
void WaitAnimation(const QString& name) { g_handler->waitAnimation(name); }
void WaitClose() { g_handler->waitClose(); }
void ShowTimed(const QString& text, int milliseconds)
{
    g_handler->showTimed(Translate(text), milliseconds > 0 ? milliseconds : 1000);
}

void LogOpen(const QString& caption) { g_handler->logOpen(Translate(caption)); }
bool LogIsOpen() { return g_handler->logIsOpen(); }
void LogAdd(const QString& line) { g_handler->logAdd(Translate(line)); }
void LogCaption(const QString& text) { g_handler->logCaption(Translate(text)); }
void LogFinish() { g_handler->logFinish(); }
void LogClose() { g_handler->logClose(); }
