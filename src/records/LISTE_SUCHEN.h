#pragma once

#include "records/Liste.h"
#include "records/StdSuchenWin.h"

class QCheckBox;
class QLineEdit;

// "Listeneintrag suchen": finds an entry of a lookup list by its key, name
// and long name (each a check box with a text; every checked one must
// match exactly, trimmed). The criteria are kept in suchen.ini
// [LISTESUCHEN_<W>]: read on opening, written on closing.
class TFListe_Suchen : public TFStdSuchen {
    Q_OBJECT
public:
    explicit TFListe_Suchen(QWidget* parent = nullptr);

    void InitSearch(int moduleNumber, TQuery* query);
    void BitBtnSuchenClick() override;
    void BitBtnAbbruchClick() override;

    QCheckBox* cbSchluessel = nullptr;
    QCheckBox* cbName = nullptr;
    QCheckBox* cbNameLang = nullptr;
    QLineEdit* teSchluessel = nullptr;
    QLineEdit* teName = nullptr;
    QLineEdit* teNameLang = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TListeSuche Kriterien() const;
    void SaveKriterien() const;
};
