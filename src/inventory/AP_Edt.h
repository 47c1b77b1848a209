#pragma once

#include "inventory/DatensatzEdt.h"

// The edit window of a connection point (module 97, table ANSCHLUSSPKT),
// opened from the connection-point panel of the laterals window: name,
// historic name, code, Gauss-Krüger coordinates and height with their
// origins, construction date, import group and note. A new point becomes
// the connection point of the lateral that was current when the window
// opened.
class TFAP_Edt : public TFDatensatzEdt {
    Q_OBJECT
public:
    explicit TFAP_Edt(QWidget* parent = nullptr);

protected:
    QMap<QString, QVariant> NeuWerte() override;
    int Speichern() override;
    void Geladen() override;

private:
    int m_leitungId = 0;
};
