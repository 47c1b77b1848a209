#pragma once

#include <QDialog>

class TFotoAnsicht;

// "Digitales Foto": the photo of the current observation, modal, from the
// observation edit window; its place is kept in fenster.ini, section
// "FOTODLG".
class TFFoto_Dlg : public QDialog {
public:
    explicit TFFoto_Dlg(QWidget* parent = nullptr);
    TFotoAnsicht* ImgFoto;

protected:
    void done(int result) override;
};
