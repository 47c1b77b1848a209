#pragma once

#include <functional>

// The entries of the network tracing and the section sketch that the
// sections and manholes windows call. The network subsystem stands on the
// inventory, so it sets them when its windows are registered; until then
// the menu items stay disabled.
struct TNetzAufrufe {
    std::function<void(bool gegenFliessrichtung)> netzverfolgung;
    std::function<void()> haltungsskizze;
    std::function<bool()> haltungsskizzeOffen;
};

inline TNetzAufrufe& NetzAufrufe()
{
    static TNetzAufrufe aufrufe;
    return aufrufe;
}
