#pragma once

#include "base/FontText.h"
#include "base/WindowPosition.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

class QWidget;

// The settings of fenster.ini and the font texts applied to widgets.

// The placement of a widget: the geometry of its normal state (also while
// it is minimised or maximised) and its window state.
WindowPlacement PlacementOf(const QWidget& window);

// Saves the widget's placement into the section. The window is not taken
// out of its state: its normal geometry is read directly.
void SaveWindowPosition(const QString& file, const QWidget& window, const QString& section);

// Reads the placement with the widget's current one as default and applies
// it, then normal or minimised state. A window is placed as PlaceWindow
// says (saved place on a screen, else centred on its owner; never smaller
// than its contents, fitted into the screen); a child window is centred
// within its parent when it was never saved and kept inside the parent.
void RestoreWindowPosition(const QString& file, QWidget& window, const QString& section);

// Windows colour numbers: 0x00BBGGRR for a colour; a negative number
// (0x80000000 + index) is a system colour, taken from the palette (window
// text for the indices the palette has no role for).
QColor ColorFromNumber(int colour, const QPalette& palette = QPalette());
int NumberFromColor(const QColor& colour);

QFont ToQFont(const FontDescription& font);
FontDescription FromQFont(const QFont& font, int colour);
