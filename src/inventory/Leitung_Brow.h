#pragma once

#include "records/StdGridWin.h"

#include <QMap>

class QLabel;
class QTableView;
class TDetailGrid;

// The laterals window (module 96, window name "Hausanschlußleitung",
// table LEITUNG, prefix LH) over the laterals query of the inventory data
// module. While it is shown the laterals follow the current section, and
// its caption names the current lateral's connection point ("Leitung: " +
// VON). The detail panel shows the connection points of the current
// lateral (its own and the one at the section) with their own grid,
// navigator and buttons; its height is changed by dragging its top bar.
//
// The window belongs to the inventory module, which frees it; closing it
// by hand puts it away until "Anschlußleitungen" brings it back.
class TFLeitung_Brow : public TF {
    Q_OBJECT
public:
    explicit TFLeitung_Brow(QWidget* parent = nullptr);
    ~TFLeitung_Brow() override;

    void InitWindow(int moduleNumber) override;
    // The base's, and the layout of the connection-point grid.
    void FormClose() override;

    // The buttons of the connection-point panel. New refuses a second
    // point ("Diese Leitung hat bereits einen Anschlußpunkt.").
    void BitBtnAPNeuClick();
    void BitBtnAPBearbeitenClick();
    void BitBtnAPAnsehenClick();
    void BitBtnAPLoeschenClick();

    QTableView* DBGAnschlussPkt = nullptr;
    QWidget* DBNAnschlussPkt = nullptr;
    QWidget* PanZiehleiste = nullptr;

protected:
    void Neu1Click() override;
    void Bearbeiten1Click() override;
    void Ansehen1Click() override;
    void Loeschen1Click() override;
    void closeEvent(QCloseEvent* event) override;
    // Brings the laterals back to the current section when the window's
    // frame is shown again.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildAnschlussPanel();
    void LeitungGeaendert();
    void AnschlussPktGeaendert();
    // The filter line of the laterals: those of the current section.
    void FolgeHaltung(bool reopen);
    void EditLeitung(const QString& mode);
    void EditAnschlussPkt(const QString& mode);

    TDetailGrid* m_apGrid = nullptr;
    int m_apListener = 0;
    QMap<QString, QLabel*> m_apFields;
};

// The laterals window while it exists.
TFLeitung_Brow* FLeitung_Brow();
