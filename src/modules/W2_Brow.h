#pragma once

#include "modules/ModulBrow.h"

// The pipelines window (module 102): the pipelines of the current source
// above; below the pages "Quellen", "Pumpen", "Stützpunkte" and "Knoten"
// (the sources, the pumps of the current source, the support points and
// the two end nodes of the current pipeline). Its caption names the
// current pipeline and source.
class TFW2Leitung_Brow : public TFModulBrow {
    Q_OBJECT
public:
    explicit TFW2Leitung_Brow(QWidget* parent = nullptr);
    void InitWindow(int moduleNumber) override;
};

// The house connection window (module 105): the house connection lines
// above, the support points of the current line below.
class TFW2Haus_Brow : public TFModulBrow {
    Q_OBJECT
public:
    explicit TFW2Haus_Brow(QWidget* parent = nullptr);
    void InitWindow(int moduleNumber) override;
};
