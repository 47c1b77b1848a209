#pragma once

#include "records/StdGridWin.h"

class QMdiArea;

// The import groups (module 29, table IMPGRUPPE): one row per import run
// and the system groups, over the import-group query of the list data
// module. Deleting a group deletes its rows in every table; the popup menu
// simulates that and deletes all empty groups.
class TFImpGruppe_Brow : public TF {
    Q_OBJECT
public:
    explicit TFImpGruppe_Brow(QWidget* parent = nullptr);
    void InitWindow(int moduleNumber) override;

    void MnuLoeschensimulierenClick();
    void MnuAlleLeerenLoeschenClick();

protected:
    void Loeschen1Click() override;

private:
    int AktuelleGruppe() const;
    void NachLoeschen();
};

// Registers the browse windows of this subsystem (import groups, lookup
// lists) with the module management, where they open in the given MDI
// area, and gives every browse window the filter and overwrite dialogs.
void RegisterRecordWindows(QMdiArea* area);
