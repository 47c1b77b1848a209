#pragma once

#include "shell/ProgrammStarter.h"

#include <QDialog>

class QListWidget;

// The starter window "Starten": the running copies of a program with the
// choice to reactivate one (also by double click), to start a new copy or
// to cancel. Its position is kept in fenster.ini, section "PGMStarter".
class TFPgmStarter : public QDialog {
public:
    TFPgmStarter(const QList<RunningCopy>& copies, QWidget* parent = nullptr);
    ~TFPgmStarter() override;

    StarterChoice choice() const { return m_choice; }

    // Installs this window as the program starter's window and the
    // reactivation of a copy's window.
    static void Install(QWidget* owner);

private:
    QListWidget* m_list;
    StarterChoice m_choice;
};

// "&Fenster" → "Fensterliste": the captions of all child windows; "OK" or a
// double click brings the chosen one forward (a browse window rereads its
// query). Position in fenster.ini, section "FENSTERLISTE".
class QMdiArea;
class TFFensterliste : public QDialog {
public:
    explicit TFFensterliste(QMdiArea* area, QWidget* parent = nullptr);
    ~TFFensterliste() override;

private:
    void BringForward();

    QMdiArea* m_area;
    QListWidget* m_list;
};
