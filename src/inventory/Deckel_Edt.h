#pragma once

#include "inventory/DatensatzEdt.h"

class TCadPunktKnopf;

// The cover edit window (module 26) over one row of DECKEL, opened from
// the lower area of the manholes window. A new cover belongs to the
// current manhole and gets the next number of its list; saving shows the
// cover in the list.
class TFDeckel_Edt : public TFDatensatzEdt {
    Q_OBJECT
public:
    explicit TFDeckel_Edt(QWidget* parent = nullptr);

    TCadPunktKnopf* BitBtnCadPunkt = nullptr;

protected:
    QMap<QString, QVariant> NeuWerte() override;
    int Speichern() override;
};
