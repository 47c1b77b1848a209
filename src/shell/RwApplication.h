#pragma once

#include <QApplication>
#include <QTranslator>

#include <functional>

// The application object of the windowed program. Errors that no operation
// caught end up in notify: they are appended to the error log and light the
// error indicator; the program goes on. It also runs the idle handler once
// after each burst of user input (and whenever work for it is announced),
// when the event queue has run empty.
class TRwApplication : public QApplication {
public:
    TRwApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    void setIdleHandler(std::function<void()> handler) { m_idleHandler = std::move(handler); }
    // Announces work for the idle handler.
    void requestIdle() { m_idleWanted = true; }

private:
    void aboutToBlock();
    void runIdle();

    QTranslator m_qtTexts;
    std::function<void()> m_idleHandler;
    bool m_idleWanted = true;
    bool m_idleScheduled = false;
    bool m_inIdle = false;
};
