#pragma once

#include "inventory/DatensatzEdt.h"

// The edit window of a report (TVBERICHT): name, code list, date,
// vehicle, object kind, client and contractor from the addresses, the
// reason, where it was carried out, who was present and the photo folder.
// A new report is dated today and uses the code list "ATV".
class TFBericht_Edt : public TFDatensatzEdt {
    Q_OBJECT
public:
    explicit TFBericht_Edt(QWidget* parent = nullptr);

protected:
    QMap<QString, QVariant> NeuWerte() override;
    int Speichern() override;
};
