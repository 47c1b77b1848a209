#pragma once

#include "modules/ModulEdt.h"

class QComboBox;
class QLabel;

// The edit window of a value row of a weighting group: the table and the
// field are picked from the data dictionary's lists. Saving stores the
// table, the field, the field's dictionary type as FELDTYP and its lookup
// table as VERWTABELLE. A new row belongs to the current weighting group.
class TFZBGruppe2_Edt : public TFModulEdt {
    Q_OBJECT
public:
    explicit TFZBGruppe2_Edt(QWidget* parent = nullptr);

    QComboBox* cmbTabelle = nullptr;
    QComboBox* cmbFeld = nullptr;
    QLabel* LabFeldtyp = nullptr;

protected:
    void Geladen() override;
    void FelderUebernehmen() override;

private:
    void TabelleGewaehlt();
    void FeldGewaehlt();
};
