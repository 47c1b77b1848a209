#pragma once

#include <QString>

// The position of a window as kept in fenster.ini, without any widget:
// geometry of the normal state, the window state and whether the window
// should centre itself on the screen when shown.
struct WindowPlacement {
    enum class State { Normal, Minimised, Maximised };

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    State state = State::Normal;
    bool centre = false;
};

// Writes the keys of a window position into the section (WINSTATE, WINX,
// WINY, WINWIDTH, WINHEIGHT, Saved). x, y, width and height are those of
// the normal state. When the file does not exist yet, its folder is
// created and [SYSTEM] ERSTELLT is set to today's date (DD.MM.YYYY); when
// the file still cannot be created nothing is written and nothing is shown.
// An existing file that cannot be written is reported as WriteSettings says.
void SaveWindowPosition(const QString& file, const WindowPlacement& window, const QString& section);

// Reads a window position with the window's current values as defaults.
// A window never saved keeps its size, has negative x and y raised to 0 and
// is marked to centre itself. WINSTATE (default 1) gives normal state when
// set and minimised state otherwise, so a window saved maximised comes back
// minimised.
void RestoreWindowPosition(const QString& file, WindowPlacement& window, const QString& section);
