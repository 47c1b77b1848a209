#include "base/SettingsFiles.h"

#include "base/Directories.h"

namespace {

IniFileNames& Names()
{
    static IniFileNames names;
    return names;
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
