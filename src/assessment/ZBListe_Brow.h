#pragma once

#include "records/StdGridWin.h"

// The rating list window (module 70, ZBLISTE): the runs the current rating
// definition rates, with section, direction, street and the run's results.
// Runs are added from the run window ("aktuelle Befahrung zufügen") or with
// every run of the current report ("aktuellen Bericht zufügen"); the
// report and run windows hand theirs over after their question.
class TFZBListe_Brow : public TF {
    Q_OBJECT
public:
    explicit TFZBListe_Brow(QWidget* parent = nullptr);
    void InitWindow(int moduleNumber) override;

    void MnuBefahrungZufuegenClick();
    void MnuBerichtZufuegenClick();
    void MnuEintragLoeschenClick();
    void MnuListeLoeschenClick();

protected:
    void Loeschen1Click() override { MnuEintragLoeschenClick(); }

private:
    // False (and says so) without a current rating definition or without
    // the TV report module.
    bool Bereit();
    void Neu();
};
