#include "records/StdDlgSettings.h"

#include "base/FileLookup.h"
#include "base/IniFile.h"
#include "base/SettingsFiles.h"

#include <algorithm>

QString StdDlgSection(bool question) { return question ? QStringLiteral("DLGJNFENSTER") : QStringLiteral("DLGFENSTER"); }

TStdDlgSettings ReadStdDlgSettings(bool question)
{
    TStdDlgSettings s;
    const QString file = IniFiles().Optionen;
    if (!FileExistsNoCase(file))
        return s;
    const QString section = StdDlgSection(question);
    s.font = ReadString(section + QStringLiteral("TEXT"), QStringLiteral("FONT"), file, s.font);
    s.wartezeit = ReadInteger(section + QStringLiteral("SOUND"), QStringLiteral("WARTEZEIT"), file, 0);
    s.intervall = std::min(1000, ReadInteger(section + QStringLiteral("SOUND"), QStringLiteral("INTERVALL"), file, 0));
    return s;
}

void WriteStdDlgSettings(bool question, const TStdDlgSettings& s)
{
    const QString section = StdDlgSection(question);
    WriteEntries(IniFiles().Optionen, {{section + QStringLiteral("TEXT"), QStringLiteral("FONT"), s.font},
                                       {section + QStringLiteral("SOUND"), QStringLiteral("WARTEZEIT"), QString::number(s.wartezeit)},
                                       {section + QStringLiteral("SOUND"), QStringLiteral("INTERVALL"), QString::number(s.intervall)}});
}

int FirstReminderMs(int wartezeit) { return wartezeit >= 1 ? std::min(wartezeit * 60000, 65000) : 0; }

int ReminderIntervalMs(int intervall) { return intervall > 0 ? intervall : 1000; }

int EnteredIntervalMs(int value) { return std::max(value, 1000); }

int NestingOffset(int depth) { return depth > 1 ? 10 * (depth - 1) : 0; }
