#pragma once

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
