#include "base/SettingsFiles.h"

#include "base/AppError.h"
#include "base/Directories.h"
#include "base/FileLookup.h"
#include "base/Messages.h"

#include <QSet>

#include <functional>

namespace {

IniFileNames& Names()
{
    static IniFileNames names;
    return names;
}

// Runs one write into a settings file and reports the first failure of
// each file.
bool Guarded(const QString& file, const std::function<void()>& write)
{
    try {
        write();
        return true;
    } catch (const AppError&) {
        static QSet<QString> reported;
        const QString shown = ResolveFileName(file);
        if (!reported.contains(shown)) {
            reported.insert(shown);
            ShowInfo(QStringLiteral("Die Einstellungsdatei kann nicht geschrieben werden:") + CrLf + shown + CrLf +
                     QStringLiteral("Die Einstellungen dieser Datei werden nicht gespeichert. Prüfen Sie, ob die "
                                    "Datei oder ihr Ordner schreibgeschützt ist."));
        }
        return false;
    }
}

} // namespace

const IniFileNames& IniFiles()
{
    return Names();
}

void BuildIniFileNames()
{
    const Directories& d = Dirs();
    IniFileNames& n = Names();
    n.System = d.ProgramDir + QStringLiteral("system.ini");
    n.Fenster = d.UserDir + QStringLiteral("fenster.ini");
    n.DBGrid = d.UserDir + QStringLiteral("dbgrid.ini");
    n.Optionen = d.UserDir + QStringLiteral("optionen.ini");
    n.Suchen = d.UserDir + QStringLiteral("suchen.ini");
    n.Sortieren = d.UserDir + QStringLiteral("sortieren.ini");
    n.Selektieren = d.UserDir + QStringLiteral("selektieren.ini");
    n.LetztePfade = d.UserDir + QStringLiteral("letztepfade.ini");
    n.CADEinstellung = d.UserDir + QStringLiteral("CADEinstellung.ini");
}

bool WriteSettings(const QString& file, const QList<IniEntry>& entries)
{
    return Guarded(file, [&] { WriteEntries(file, entries); });
}

bool WriteSetting(const QString& section, const QString& key, const QString& file, const QString& value)
{
    return WriteSettings(file, {IniEntry{section, key, value}});
}

bool EraseSettingsSection(const QString& section, const QString& file)
{
    return Guarded(file, [&] { EraseSection(section, file); });
}
