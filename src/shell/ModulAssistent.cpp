/*
 * A timer drives a small yellow panel over the main window. After TicksBeforeWalk one-second
 * ticks, the panel appears in the centre and moves in small steps every 50 ms to each waypoint's
 * button in turn, pausing there for WaitTicks seconds with a hint. Tick keeps the whole state:
 * tick count, walking flag, current stop and wait count. Stop resets that state and Start begins
 * counting again. Tick stops the timer when the module bar is missing or not on the left, or when
 * there are no stops.
 */
#include "shell/ModulAssistent.h"

#include "base/Messages.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <QToolBar>

namespace {

const char* TitleText = "Modulassistent (auf dem Weg zur Arbeit)";
// With the one-second interval, 60 ticks make a minute of idle time before the walk.
constexpr int TicksBeforeWalk = 60;
// Seconds the panel stays at a button before moving on.
constexpr int WaitTicks = 4;

} // namespace

TModulAssistent::TModulAssistent(QMainWindow* window, QToolBar* moduleBar)
    : QObject(window)
    , m_window(window)
    , m_moduleBar(moduleBar)
{
    m_panel = new QFrame(window);
    m_panel->setObjectName(QStringLiteral("MPanAssist"));
    m_panel->setFrameShape(QFrame::StyledPanel);
    m_panel->setAutoFillBackground(true);
    QPalette palette = m_panel->palette();
    palette.setColor(QPalette::Window, QColor(0xff, 0xf8, 0xc4));
    palette.setColor(QPalette::WindowText, Qt::black);
    m_panel->setPalette(palette);
    m_label = new QLabel(m_panel);
    m_label->setObjectName(QStringLiteral("LabAssist"));
    auto* layout = new QHBoxLayout(m_panel);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(m_label);
    m_label->setText(Translate(QString::fromUtf8(TitleText)));
    m_panel->hide();

    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &TModulAssistent::Tick);
}

void TModulAssistent::Start()
{
    // A running timer is left alone, so repeated Start calls do not restart the idle count.
    if (!m_timer->isActive())
        m_timer->start(1000);
}

void TModulAssistent::Stop()
{
    m_timer->stop();
    m_timer->setInterval(1000);
    m_panel->hide();
    m_label->setText(Translate(QString::fromUtf8(TitleText)));
    m_panel->adjustSize();
    m_ticks = 0;
    m_walking = false;
    m_stop = 0;
    m_wait = 0;
}

bool TModulAssistent::running() const { return m_timer->isActive(); }
QString TModulAssistent::text() const { return m_label->text(); }
int TModulAssistent::interval() const { return m_timer->interval(); }

QPoint TModulAssistent::StepTowards(const QPoint& pos, const QPoint& target, bool* arrived)
{
    const int dx = target.x() - pos.x();
    const int dy = target.y() - pos.y();
    *arrived = std::abs(dx) <= 5 && std::abs(dy) <= 2;
    if (*arrived)
        return pos;
    // Example: from (0, 0) towards (10, 1) the step is (4, 1). The next step reaches (8, 1),
    // within 5 and 2 pixels of the target, so the call after that reports arrival.
    return {pos.x() + std::clamp(dx, -4, 4), pos.y() + std::clamp(dy, -2, 2)};
}

QPoint TModulAssistent::Target(const Waypoint& stop) const
{
    QWidget* button = stop.button;
    // When the button is gone (the QPointer is null), the target is the panel's own position,
    // which StepTowards reports as arrived at once.
    if (!button)
        return m_panel->pos();
    // The target is 4 pixels right of the button, mapped into window coordinates, with the panel
    // centred vertically on the button.
    const QPoint right = button->mapTo(m_window, QPoint(button->width() + 4, button->height() / 2));
    return {right.x(), right.y() - m_panel->height() / 2};
}

void TModulAssistent::Tick()
{
    // The timer stops when the bar is missing or not on the left, or when there are no stops; only
    // Start runs it again.
    if (!m_moduleBar || m_window->toolBarArea(m_moduleBar) != Qt::LeftToolBarArea || m_stops.isEmpty()) {
        m_timer->stop();
        return;
    }
    if (!m_walking) {
        if (++m_ticks < TicksBeforeWalk)
            return;
        m_walking = true;
        m_stop = 0;
        m_wait = 0;
        m_label->setText(Translate(QString::fromUtf8(TitleText)));
        m_panel->adjustSize();
        m_panel->move((m_window->width() - m_panel->width()) / 2, (m_window->height() - m_panel->height()) / 2);
        m_panel->show();
        m_panel->raise();
        // Walking steps tick every 50 ms; arrival switches back to 1000 ms for the wait.
        m_timer->setInterval(50);
        return;
    }
    if (m_wait > 0) {
        if (--m_wait == 0) {
            // After the wait the walk moves to the next stop, wrapping from the last stop to the
            // first.
            m_stop = (m_stop + 1) % int(m_stops.size());
            m_label->setText(Translate(QString::fromUtf8(TitleText)));
            m_panel->adjustSize();
            m_timer->setInterval(50);
        }
        return;
    }
    const Waypoint& stop = m_stops[m_stop];
    bool arrived = false;
    m_panel->move(StepTowards(m_panel->pos(), Target(stop), &arrived));
    if (arrived) {
        m_label->setText(Translate(QStringLiteral("klicken Sie hier, um ")) + Translate(stop.purpose));
        m_panel->adjustSize();
        m_wait = WaitTicks;
        m_timer->setInterval(1000);
    }
}
