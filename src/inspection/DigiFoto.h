#pragma once

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TFotoAnsicht;

// "digitale Fotos": a window beside the observations that shows the photo
// of the current observation and steps through the observations that have
// one. It follows the observation query while it is open; its place is
// kept in fenster.ini, section "DIGIFOTO".
class TFDigiFoto : public QWidget {
public:
    explicit TFDigiFoto(QWidget* parent = nullptr);
    ~TFDigiFoto() override;

    // Shows the current observation: its line, remark and photo.
    void ZeigeEreignis();
    void Schritt(int schritt); // TFotoSchritt
    void BitBtnDruckenClick();

    TFotoAnsicht* ImgFoto;
    QPlainTextEdit* MemoText;
    QLineEdit* EdtAnmerkung;
    QPushButton* BitBtnNaechstes;
    QPushButton* BitBtnVorheriges;
    QPushButton* BitBtnErstes;

protected:
    void closeEvent(QCloseEvent* event) override;
};

// Opens the window, or brings it back from minimised and to the front.
TFDigiFoto* DigiFotoOeffnen(QWidget* parent);
// The window while it is open.
TFDigiFoto* DigiFoto();
