#pragma once

#include "records/StdEdtWin.h"

class QLineEdit;

// The edit window of a lookup list entry (group "Listeneintrag"):
// Schlüssel, Name, Langbezeichnung and Randbedingung. A new entry gets the
// next key of the list at once and its ID when it is saved; saving a
// changed entry rereads every open browse window, so that the names shown
// elsewhere follow.
class TFListe_Edt : public TFStdEdt {
    Q_OBJECT
public:
    explicit TFListe_Edt(QWidget* parent = nullptr);

    void InitEdit(int moduleNumber, const QString& mode, TF* browse, int flag, const QString& id) override;
    void BitBtnSpeichernClick() override;
    void BitBtnAbbruchClick() override;

    QLineEdit* EdtSchluessel = nullptr;
    QLineEdit* EdtName = nullptr;
    QLineEdit* EdtNameLang = nullptr;
    QLineEdit* EdtZBRBF = nullptr;

private:
    QString m_table;
    int m_id = 0;
};
