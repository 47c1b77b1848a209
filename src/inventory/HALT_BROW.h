#pragma once

#include "records/StdGridWin.h"

// The sections window (module 1, window name "HALTUNG", prefix H) over the
// sections query of the inventory data module. Its caption names the
// current section and its two manholes.
class TFHalt_Brow : public TF {
    Q_OBJECT
public:
    explicit TFHalt_Brow(QWidget* parent = nullptr);
    ~TFHalt_Brow() override;

    void InitWindow(int moduleNumber) override;

    // "Haltung: <BEZEICH> von: <SCHACHTOBEN> nach: <SCHACHTUNTEN>".
    QString SectionCaption() const;

private:
    void HaltungGeaendert();
};

// The one sections window while the inventory module is open.
TFHalt_Brow* FHalt_Brow();
