#pragma once

#include "records/StdGridWin.h"

class QSplitter;
class TZustandsgrafik;

// The runs window (module 31, TVBEFAHRUNG): the runs of the current report,
// below them the condition chart of the current run ("Zustandsgrafik"),
// whose height is changed by dragging the bar between them.
class TFBefahr_Brow : public TF {
    Q_OBJECT
public:
    explicit TFBefahr_Brow(QWidget* parent = nullptr);
    ~TFBefahr_Brow() override;
    void InitWindow(int moduleNumber) override;

    void MnuZustandsbewertungslisteClick();
    // The section of the run in the sections window; needs the inventory.
    void MnuHaltungZeigenClick();
    void GrafikAktualisieren();

    TZustandsgrafik* Zustandsgrafik = nullptr;
    QSplitter* Teiler = nullptr;

protected:
    void Neu1Click() override;
    void Bearbeiten1Click() override;
    void Ansehen1Click() override;
    void Loeschen1Click() override;

private:
    void Edit(const QString& mode);
    int m_listener = 0;
};
