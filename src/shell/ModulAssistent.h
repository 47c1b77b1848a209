#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <functional>

class QFrame;
class QLabel;
class QMainWindow;
class QTimer;
class QToolBar;
class QWidget;

// The module assistant: when nothing happens for a minute, a small panel
// travels over the main window to the module-bar buttons in turn and says
// what each one opens.
class TModulAssistent : public QObject {
public:
    struct Waypoint {
        QPointer<QWidget> button;
        QString purpose; // German source text, translated when shown
    };

    TModulAssistent(QMainWindow* window, QToolBar* moduleBar);

    void setStops(QList<Waypoint> stops) { m_stops = std::move(stops); }

    // Starts counting (once); Stop hides the panel and starts over.
    void Start();
    void Stop();
    bool running() const;

    // One tick of the timer (public for the tests).
    void Tick();

    QFrame* panel() const { return m_panel; }
    QString text() const;
    int interval() const;

    // One step of the walk from pos towards target: 4 pixels horizontally
    // and 2 vertically at most; arrived when within 5 and 2 pixels.
    static QPoint StepTowards(const QPoint& pos, const QPoint& target, bool* arrived);

private:
    QPoint Target(const Waypoint& stop) const;

    QMainWindow* m_window;
    QToolBar* m_moduleBar;
    QFrame* m_panel;
    QLabel* m_label;
    QTimer* m_timer;
    QList<Waypoint> m_stops;
    int m_ticks = 0;
    bool m_walking = false;
    int m_stop = 0;
    int m_wait = 0;
};
