#pragma once

#include "records/StdSuchenWin.h"

class QCheckBox;
class QLineEdit;
struct TSchachtSuchKriterien;

// "Schacht suchen": finds a manhole in the manholes window by its
// designation ("Schacht") and its historic designation. Abbrechen keeps
// the criteria for the next opening.
class TFSchacht_Suchen : public TFStdSuchen {
    Q_OBJECT
public:
    explicit TFSchacht_Suchen(QWidget* parent = nullptr);

    void BitBtnSuchenClick() override;
    void BitBtnAbbruchClick() override;
    void BitBtnWeitersuchenClick();

    QCheckBox* cbSchacht = nullptr;
    QCheckBox* cbSchachtAlt = nullptr;
    QLineEdit* teSchacht = nullptr;
    QLineEdit* teSchachtAlt = nullptr;
    QPushButton* BitBtnWeitersuchen = nullptr;

private:
    TSchachtSuchKriterien Kriterien() const;
    void Suche(bool weiter);
};
