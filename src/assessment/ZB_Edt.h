#pragma once

#include "modules/ModulEdt.h"

// The edit window of a rating definition: its name, and the method, which
// is chosen when the definition is made ("Gruppen", "ATV", "ISYBAU") and
// cannot be changed afterwards. A new definition is stamped with the time
// and the logged-in user; a name another definition carries is refused.
class TFZB_Edt : public TFModulEdt {
    Q_OBJECT
public:
    explicit TFZB_Edt(QWidget* parent = nullptr);

protected:
    void Geladen() override;
};
