#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;
class QTabWidget;

// "Gewährleistung prüfen": lists in the message window the sections of the
// sections window's filter whose warranty period ends soon (within the
// advance of the options) or, on request, has ended. The position is kept
// in fenster.ini [FGewahrleistungPrufen_Dlg_STD].
class TFGewahrleistungPrufen_Dlg : public QDialog {
    Q_OBJECT
public:
    explicit TFGewahrleistungPrufen_Dlg(QWidget* parent = nullptr);

    void BitBtnPruefenClick();

    QTabWidget* PageControl = nullptr;
    QCheckBox* cbHaltung = nullptr;
    QCheckBox* cbSanierung = nullptr;
    QCheckBox* cbAbgelaufen = nullptr;
    QPushButton* BitBtnPruefen = nullptr;
    QPushButton* BitBtnSchliessen = nullptr;

protected:
    void done(int result) override;
};
