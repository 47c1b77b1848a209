#pragma once

#include "inventory/DatensatzEdt.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class TCadPunktKnopf;

// The inlet/outlet edit window: module 92 edits a row of ZULAUF (group
// "Zulauf", the manhole at the other end labelled "von"), module 93 a row
// of ABLAUF ("Ablauf", "nach"). A new inlet (outlet) belongs to the
// current manhole, gets the next number of its list and is free until a
// section is linked to it; saving shows it in the list.
class TFZuAblauf_Edt : public TFDatensatzEdt {
    Q_OBJECT
public:
    TFZuAblauf_Edt(bool zulauf, QWidget* parent = nullptr);

    bool Zulauf() const { return m_zulauf; }

    QGroupBox* GrpZuAblauf = nullptr;
    QLabel* LabRichtung = nullptr;
    QLineEdit* EdtAmSchacht = nullptr;
    TCadPunktKnopf* BitBtnCadPunkt = nullptr;

protected:
    QMap<QString, QVariant> NeuWerte() override;
    int Speichern() override;
    void Geladen() override;

private:
    TQuery& Liste() const;

    bool m_zulauf;
};
