#pragma once

#include "inventory/DatensatzEdt.h"

// The edit window of a house lateral (table LEITUNG, opened by the
// laterals window under its module number): group "Leitung" with name,
// connection point and section names, construction date, diameter,
// length, the invert heights at both ends and the note; group
// "Verknüpfung" with the choices of waste-water kind, construction state,
// section, the height origins of both inverts, material, connection point
// and import group. A new lateral lies on the current section; saving
// rereads the laterals window on the saved lateral.
class TFLeitung_Edt : public TFDatensatzEdt {
    Q_OBJECT
public:
    explicit TFLeitung_Edt(QWidget* parent = nullptr);

protected:
    QMap<QString, QVariant> NeuWerte() override;
    int Speichern() override;
};
