#pragma once

#include "records/StdSuchenWin.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
struct THaltungSuche;

// "Haltung suchen": searches the sections query for the section whose
// checked criteria (designation, upper and lower manhole, street, marker)
// all equal the record's values. The criteria are kept in suchen.ini
// [HSUCHEN] when the window is cancelled.
class TFHalt_Suchen : public TFStdSuchen {
    Q_OBJECT
public:
    TFHalt_Suchen(TQuery& query, QWidget* parent = nullptr);

    void BitBtnSuchenClick() override;
    void BitBtnWeiterClick();
    void BitBtnAbbruchClick() override;

    // The checked criteria.
    THaltungSuche Kriterien() const;

    QCheckBox* cbHaltung = nullptr;
    QCheckBox* cbSchO = nullptr;
    QCheckBox* cbSchU = nullptr;
    QCheckBox* cbStrasse = nullptr;
    QCheckBox* cbMarkierung = nullptr;
    QLineEdit* teHaltung = nullptr;
    QLineEdit* teSchO = nullptr;
    QLineEdit* teSchU = nullptr;
    QComboBox* cmbStrasse = nullptr;
    QLineEdit* teMarkierung = nullptr;
    QPushButton* BitBtnWeiter = nullptr;

private:
    void Suche(bool weiter);
    void LadeKriterien();
    void SpeichereKriterien();
};
