#pragma once

#include "base/IniFile.h"

#include <QString>

// The full names of the settings files. system.ini belongs to the
// installation (program folder); all others are kept per user and project
// in the user folder.
struct IniFileNames {
    QString System;         // system.ini: language, data root, login defaults, last project per user
    QString Fenster;        // fenster.ini: window positions and view switches
    QString DBGrid;         // dbgrid.ini: column layouts of data grids
    QString Optionen;       // optionen.ini: program options, tool bars, dialog settings
    QString Suchen;         // suchen.ini: search windows
    QString Sortieren;      // sortieren.ini: stored sort orders
    QString Selektieren;    // selektieren.ini: stored filters
    QString LetztePfade;    // letztepfade.ini: last files and folders of imports and exports
    QString CADEinstellung; // CADEinstellung.ini: CAD display dialog
};

// The names in use, readable everywhere.
const IniFileNames& IniFiles();

// Sets the nine names from Dirs().ProgramDir and the current Dirs().UserDir;
// runs at start and whenever a project is chosen.
void BuildIniFileNames();

// Writing into the settings files. A settings file that cannot be written
// (write-protected, its folder gone, a folder of its name) stops nothing
// the user does: the values are not kept, and the first failure of each
// file in a run is shown naming the file ("Die Einstellungsdatei kann nicht
// geschrieben werden:"); later failures of the same file are silent.
// False when the values were not written.
bool WriteSettings(const QString& file, const QList<IniEntry>& entries);
bool WriteSetting(const QString& section, const QString& key, const QString& file, const QString& value);
// Removes a section (EraseSection) in the same way.
bool EraseSettingsSection(const QString& section, const QString& file);
