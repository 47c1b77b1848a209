#pragma once

#include "inventory/DatensatzEdt.h"

class QLabel;
class QPushButton;

// The edit window of an observation (TVEREIGNIS) on the pages "Ereignis",
// "Bewertung" and "Sanierung". The long text of the chosen code is shown
// with its extent put in. Leaving the station copies it into the
// operator's distance while that is 0. "digitales Foto zuweisen" keeps
// only the picture's file name. A new observation belongs to the import
// group "Eingabe", the current report and run, and takes the run's tape.
class TFEreig_Edt : public TFDatensatzEdt {
    Q_OBJECT
public:
    explicit TFEreig_Edt(QWidget* parent = nullptr);

    void LangtextZeigen();
    void EdtEntfSchoExit();
    void BitBtnFotoClick();

    TDBLookupComboBox* DBCLUKurzel = nullptr;
    QLabel* LabLangtext = nullptr;
    TDBEdit* EdtEntfScho = nullptr;
    TDBEdit* EdtEosVid = nullptr;
    TDBEdit* EdtA21 = nullptr;
    TDBEdit* EdtDigiFoto = nullptr;
    QPushButton* BitBtnFoto = nullptr;
    QPushButton* BitBtnFotoAnzeigen = nullptr;

protected:
    QMap<QString, QVariant> NeuWerte() override;
    int Speichern() override;
    void Geladen() override { LangtextZeigen(); }
    bool eventFilter(QObject* watched, QEvent* event) override;
};
