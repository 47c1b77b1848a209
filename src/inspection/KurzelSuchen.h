#pragma once

#include "records/StdSuchenWin.h"

class QCheckBox;
class QLineEdit;

// "Kürzel suchen": finds a code in the catalogue window by its code and
// its long text (each a beginning, without regard to case); the criteria
// are kept in suchen.ini, section KURZELSUCHEN.
class TFKurzelSuchen : public TFStdSuchen {
    Q_OBJECT
public:
    explicit TFKurzelSuchen(QWidget* parent = nullptr);

    void BitBtnSuchenClick() override;
    void BitBtnAbbruchClick() override;

    QCheckBox* CBKurzel = nullptr;
    QCheckBox* CBLangtext = nullptr;
    QLineEdit* TEKurzel = nullptr;
    QLineEdit* TELangtext = nullptr;

private:
    void Speichern();
};
