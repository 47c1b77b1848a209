#pragma once

#include "cad/ShowInCAD_MCUtil.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;

// "In CAD zeigen": the MegaCAD page with the choices of the marking, the
// colour, the zoom window and the plan to open. The caller hands the action
// number and its data; "In CAD zeigen" writes the transfer file, keeps the
// choices and starts or activates MegaCAD with the chosen plan.
class TFShowInCAD_Dlg : public QDialog {
    Q_OBJECT
public:
    TFShowInCAD_Dlg(int aktion, TMCQuelle quelle, QWidget* parent = nullptr);

    void BitBtnZeigenClick();
    void SBtnMCFarbeClick();

    QTabWidget* PageControl = nullptr;
    QCheckBox* cbMCZentrieren = nullptr;
    QCheckBox* cbMCZoomen = nullptr;
    QCheckBox* cbMCBlinken = nullptr;
    QCheckBox* cbMCMarkieren = nullptr;
    QCheckBox* cbMCKilometerkreis1 = nullptr;
    QCheckBox* cbMCKilometerkreis2 = nullptr;
    QCheckBox* cbMCKilometerkreis3 = nullptr;
    QPushButton* SBtnMCFarbe = nullptr;
    QSpinBox* SEdtMCZoomfenster = nullptr;
    QComboBox* cmbStandardplan = nullptr;
    QPushButton* BitBtnZeigen = nullptr;
    QPushButton* BitBtnAbbrechen = nullptr;

protected:
    void done(int result) override;

private:
    TMCEinstellung Einstellung() const;
    void FarbeZeigen();

    int m_aktion;
    TMCQuelle m_quelle;
    int m_farbe = 15;
    int m_knopfFarbe = 0xFFFFFF;
};

// The colours of MegaCAD's colour numbers 0 to 15.
QColor MegaCadFarbe(int nummer);
