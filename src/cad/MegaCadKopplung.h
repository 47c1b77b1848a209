#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// The polling of the MegaCAD command file: a timer that, while the MegaCAD
// coupling is on in the options ("Kopplung") and the main window allows it,
// looks for "MCCD.TXT" in the exchange folder and then carries out the
// command of "MCCD.INI". The timer stops while a command runs, so commands
// never overlap.
class TRM : public QObject {
    Q_OBJECT
public:
    TRM();

    // Starts or stops the timer after the options (graphics program MegaCAD,
    // "Kopplung", the reaction time in seconds) and the main window's leave.
    void Einstellen();
    // The main window allows polling (false while it is minimised).
    void Erlauben(bool erlaubt);
    bool Laeuft() const { return m_timer.isActive(); }

    // One look into the exchange folder; carries out a ready command.
    void TimerMegaCadTimer();

    // The main window around a command: shrunk before, restored after; and
    // the coupling panel of the status line.
    std::function<void()> vorher;
    std::function<void()> nachher;
    std::function<void(const QString&)> panel;

private:
    QTimer m_timer;
    bool m_erlaubt = true;
};

// The one polling data module of the run.
TRM& RM();
