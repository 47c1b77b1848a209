#pragma once

#include "records/StdGridWin.h"

class QAction;
class QToolButton;

// The rating report window (module 77, ZBREPORT): the lines of the current
// rating definition. "Zeilenlinien" toggles the grid lines, "speichern
// unter" writes the texts to a text file, the window items locate the
// line's report, run or observation in the TV report windows, and the
// "nächst..." items (and their buttons) move on to the next line of
// another report, run or observation. Deleting clears the definition's
// report after the question.
class TFZBReport : public TF {
    Q_OBJECT
public:
    explicit TFZBReport(QWidget* parent = nullptr);
    void InitWindow(int moduleNumber) override;

    void MnuSpeichernUnterClick();
    // 0 report, 1 run, 2 observation.
    void MnuFensterClick(int art);
    void MnuNaechsteClick(int art);

    QAction* MnuZeilenlinien = nullptr;
    QToolButton* SBtnNaechsterBericht = nullptr;
    QToolButton* SBtnNaechsteBefahrung = nullptr;
    QToolButton* SBtnNaechstesEreignis = nullptr;

protected:
    void Loeschen1Click() override;
};
