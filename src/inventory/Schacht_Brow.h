#pragma once

#include "records/StdGridWin.h"

// The manholes window (module 2, window name "SCHACHT", prefix S) over the
// manholes query of the inventory data module.
class TFSchacht_Brow : public TF {
    Q_OBJECT
public:
    explicit TFSchacht_Brow(QWidget* parent = nullptr);
    ~TFSchacht_Brow() override;

    void InitWindow(int moduleNumber) override;

private:
    void SchachtGeaendert();
};

// The one manholes window while the inventory module is open.
TFSchacht_Brow* FSchacht_Brow();
