#pragma once

class QWidget;

// Connects the network tracing and the section sketch to the inventory's
// windows (the items of the sections and manholes windows) and registers
// the sketch with the module management; owner (the main window) owns the
// windows they open.
void RegisterNetworkWindows(QWidget* owner);

// The main window's items "Netzverfolgung" and "Netzrückverfolgung".
void NetzverfolgungClick(bool gegenFliessrichtung, QWidget* owner);
