#pragma once

#include "cad/ZoomRaster.h"

#include <QDialog>

#include <vector>

class QAction;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// The kilometre-square window: one button per kilometre square of the
// project's extent, the eight sheet buttons of the chosen square and the
// corner fields; "Zoomen" shows the rectangle in the coupled graphics.
class TFZoom_Dlg : public QDialog {
    Q_OBJECT
public:
    explicit TFZoom_Dlg(QWidget* parent = nullptr);

    // "Grenzen neu einlesen": reads the extent and builds the square buttons.
    void GrenzenEinlesen();
    void QuadratClick(int index);
    void BlattClick(int blatt);
    void BitBtnZoomenClick();

    std::vector<QPushButton*> Quadratknoepfe;
    QPushButton* Blattknoepfe[8] = {};
    QLineEdit* EdtLinksR = nullptr;
    QLineEdit* EdtLinksH = nullptr;
    QLineEdit* EdtRechtsR = nullptr;
    QLineEdit* EdtRechtsH = nullptr;
    QPushButton* BitBtnZoomen = nullptr;
    QAction* MnuGrosseKnoepfe = nullptr;
    QAction* MnuGrenzenZeigen = nullptr;
    QAction* MnuKnoepfeFarbig = nullptr;

protected:
    void done(int result) override;

private:
    void EckenZeigen();
    void Darstellung();

    QWidget* m_raster = nullptr;
    QGridLayout* m_rasterLayout = nullptr;
    QWidget* m_grenzen = nullptr;
    std::vector<TKilometerquadrat> m_quadrate;
    int m_quadrat = -1;
    int m_blatt = 0;
};
