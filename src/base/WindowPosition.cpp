#include "base/WindowPosition.h"

#include "base/AppError.h"
#include "base/FileLookup.h"
#include "base/IniFile.h"
#include "base/SettingsFiles.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace {

const QString kWinState = QStringLiteral("WINSTATE");
const QString kWinX = QStringLiteral("WINX");
const QString kWinY = QStringLiteral("WINY");
const QString kWinWidth = QStringLiteral("WINWIDTH");
const QString kWinHeight = QStringLiteral("WINHEIGHT");
const QString kSaved = QStringLiteral("Saved");

} // namespace

void SaveWindowPosition(const QString& file, const WindowPlacement& window, const QString& section)
{
    if (!FileExistsNoCase(file)) {
        try {
            QDir().mkpath(QFileInfo(ResolveFileName(file)).absolutePath());
            WriteString(QStringLiteral("SYSTEM"), QStringLiteral("ERSTELLT"), file,
                        QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        } catch (const AppError&) {
            // No file, no position: the window simply opens at its design place next time.
        }
        if (!FileExistsNoCase(file))
            return;
    }
    const auto number = [](int value) { return QString::number(value); };
    WriteSettings(file, {{section, kWinState, number(window.state == WindowPlacement::State::Normal)},
                         {section, kWinX, number(window.x)},
                         {section, kWinY, number(window.y)},
                         {section, kWinWidth, number(window.width)},
                         {section, kWinHeight, number(window.height)},
                         {section, kSaved, number(1)}});
}

void RestoreWindowPosition(const QString& file, WindowPlacement& window, const QString& section)
{
    const bool saved = ReadBool(section, kSaved, file, false);
    window.x = ReadInteger(section, kWinX, file, window.x);
    window.y = ReadInteger(section, kWinY, file, window.y);
    window.width = ReadInteger(section, kWinWidth, file, window.width);
    window.height = ReadInteger(section, kWinHeight, file, window.height);
    if (!saved) {
        window.x = qMax(window.x, 0);
        window.y = qMax(window.y, 0);
        window.centre = true;
    }
    window.state = ReadBool(section, kWinState, file, true) ? WindowPlacement::State::Normal
                                                          : WindowPlacement::State::Minimised;
}
