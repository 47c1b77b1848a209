#pragma once

#include "records/StdGridWin.h"

// The reports window (module 30, TVBERICHT) over the reports query of the
// inspection data module; its runs and observations follow it.
class TFBericht_Brow : public TF {
    Q_OBJECT
public:
    explicit TFBericht_Brow(QWidget* parent = nullptr);
    void InitWindow(int moduleNumber) override;
    void MnuZustandsbewertungslisteClick();

protected:
    void Neu1Click() override;
    void Bearbeiten1Click() override;
    void Ansehen1Click() override;
    // Asks twice, the second time more insistently, then deletes the
    // report with its runs and observations, all or nothing.
    void Loeschen1Click() override;

private:
    void Edit(const QString& mode);
};
