#pragma once

#include "records/StdGridWin.h"

class QMdiArea;

// The import groups (module 29, table IMPGRUPPE): one row per import run
// and the system groups, over the import-group query of the list data
// module.
class TFImpGruppe_Brow : public TF {
    Q_OBJECT
public:
    explicit TFImpGruppe_Brow(QWidget* parent = nullptr);
    void InitWindow(int moduleNumber) override;
};

// Registers the browse windows of this subsystem (import groups, lookup
// lists) with the module management, where they open in the given MDI
// area, and gives every browse window the filter and overwrite dialogs.
void RegisterRecordWindows(QMdiArea* area);
