#pragma once

#include "records/StdGridWin.h"

// The code catalogue window "Kürzelliste" (module 68, KURZEL). Its popup
// menu holds "OEM->ANSI" (the long text of the current code),
// "KurzelGegenErzeugen" and "Gruppentyp füllen" (all codes).
class TFKurzelliste_brow : public TF {
    Q_OBJECT
public:
    explicit TFKurzelliste_brow(QWidget* parent = nullptr);
    void InitWindow(int moduleNumber) override;

    void MnuOemAnsiClick();
    void MnuKurzelGegenErzeugenClick();
    void MnuGruppentypFuellenClick();

protected:
    void Neu1Click() override;
    void Bearbeiten1Click() override;
    void Ansehen1Click() override;
    void Suchen1Click() override;
    void Loeschen1Click() override;

private:
    void Edit(const QString& mode);
    int CurrentId() const;
    // Runs a command over the catalogue and rereads the window.
    void Befehl(const std::function<void()>& command);
};
