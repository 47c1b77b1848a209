#include "shell/FehlerLog.h"

#include "base/Directories.h"
#include "base/FileLookup.h"
#include "base/Formatting.h"
#include "base/Messages.h"

#include <QFile>

namespace {

std::function<void()>& IndicatorHook()
{
    static std::function<void()> hook;
    return hook;
}

std::function<void()>& BeepHook()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace

QString ErrorLogFile() { return ResolveFileName(Dirs().ProgramDir + QStringLiteral("Fehler.txt")); }

QString ErrorLogLine(const QDateTime& when, const QString& errorText)
{
    QString text = errorText;
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return QStringLiteral("%1 %2 %3 %4 ")
        .arg(DateToText(when.date()), 10)
        .arg(when.time().toString(QStringLiteral("hh:mm:ss")), 10)
        .arg(QStringLiteral("User"), -10)
        .arg(text, -200);
}

void LogUncaughtError(const QString& errorText)
{
    if (IndicatorHook())
        IndicatorHook()();
    QFile file(ErrorLogFile());
    const bool isNew = !file.exists();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        ShowInfo(QStringLiteral("Fehler im Fehler: ") + file.errorString());
        return;
    }
    QByteArray bytes;
    if (isNew)
        bytes += ErrorLogHeader.toUtf8() + "\r\n";
    bytes += ErrorLogLine(QDateTime::currentDateTime(), errorText).toUtf8() + "\r\n";
    if (file.write(bytes) != bytes.size()) {
        ShowInfo(QStringLiteral("Fehler im Fehler: ") + file.errorString());
        return;
    }
    file.close();
    if (BeepHook())
        BeepHook()();
}

void SetErrorIndicatorHook(std::function<void()> hook) { IndicatorHook() = std::move(hook); }
void SetErrorBeepHook(std::function<void()> hook) { BeepHook() = std::move(hook); }
