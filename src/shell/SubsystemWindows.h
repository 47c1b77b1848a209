#pragma once

class TFHaupt;

// The windows of every subsystem registered with the module management in
// the main window's MDI area, and the main window's items that belong to a
// subsystem connected to it. The roof does this: the subsystems do not know
// the main window.
void RegisterSubsystemWindows(TFHaupt& haupt);
