#pragma once

#include <QString>

#include <functional>

// What the coupling reaches in the windows: whether the project and a
// module are open, finding a record in its browse window, refreshing the
// open windows, showing the main window. The windows set these when they
// are registered; without them the coupling reports the module as closed.

enum class TCadModul { Bestand, TV, Wasser, Friedhof, Liegenschaft };

struct TCadSprungziele {
    std::function<bool()> projektOffen;
    std::function<bool(TCadModul)> modulOffen;
    // A manhole or section by its name; true when it was found.
    std::function<bool(const QString& name, bool haltung, int anzeigetyp)> nameZeigen;
    // A record by the code of its object key and its ID.
    std::function<bool(const QString& code, int id, int anzeigetyp)> objektZeigen;
    // The jump of the start command ("SCHACHT name", "HALTUNG name"): opens
    // the inventory module when needed and brings the record to the front.
    std::function<void(bool haltung, const QString& name)> sprung;
    std::function<void()> fensterAktualisieren;
    // The main window to the front; with the options page "GIS" when asked.
    std::function<void(bool optionenGis)> hauptfensterZeigen;
    // Starts or activates MegaCAD with the plan (a file of the project's
    // plan folder), as the main menu item "GIS" does.
    std::function<void(const QString& plan)> megaCadStarten;
    // The main window's command that shows the object selected in CAD.
    std::function<void()> auswahlZeigen;
};

TCadSprungziele& CadSprungziele();
