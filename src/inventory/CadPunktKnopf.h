#pragma once

#include <QPushButton>

class QTimer;
class TDatensatz;
class TDBFelder;

// The coupling with the graphics program runs through the main window's
// item "GIS": this triggers it when it is there and enabled.
void GisMenueAktivieren();

// "Punkt aus CAD übernehmen" of the cover and inlet/outlet edit windows,
// enabled only when the graphics program is MegaCAD. A click resets the
// shared pick point, activates the GIS menu and waits; as soon as the
// coupling has delivered a point, GKR and GKH of the record take it, the
// coordinate origin becomes 11 (picked in CAD) and the fields show it.
class TCadPunktKnopf : public QPushButton {
    Q_OBJECT
public:
    TCadPunktKnopf(TDatensatz& record, TDBFelder& felder, QWidget* parent);

    // One look at the pick point (the timer's tick).
    void Pruefen();

private:
    TDatensatz& m_record;
    TDBFelder& m_felder;
    QTimer* m_timer;
};
