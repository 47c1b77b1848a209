#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

// The small square icons of the tool bars: a coloured tile with a short
// glyph, drawn by the program so that they look the same on every desktop.
QIcon TileIcon(const QString& glyph, const QColor& colour);
