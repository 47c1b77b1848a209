#include "shell/RwApplication.h"

#include "base/AppError.h"
#include "shell/FehlerLog.h"

#include <QAbstractEventDispatcher>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>

namespace {

// Events after which the idle handler has something to do.
bool WakesIdle(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::Drop:
    case QEvent::Close:
    case QEvent::Show:
    case QEvent::Hide:
        return true;
    default:
        return false;
    }
}

} // namespace

TRwApplication::TRwApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    SetErrorBeepHook([] { QApplication::beep(); });
    // The standard dialogs of the toolkit (file choosers, input boxes) speak
    // German like the rest of the program.
    if (m_qtTexts.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&m_qtTexts);
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { aboutToBlock(); });
}

bool TRwApplication::notify(QObject* receiver, QEvent* event)
{
    if (!m_inIdle && WakesIdle(event->type()))
        m_idleWanted = true;
    try {
        return QApplication::notify(receiver, event);
    } catch (const AppError& e) {
        LogUncaughtError(e.message());
    } catch (const std::exception& e) {
        LogUncaughtError(QString::fromUtf8(e.what()));
    } catch (...) {
        LogUncaughtError(QStringLiteral("unbekannter Fehler"));
    }
    return false;
}

void TRwApplication::aboutToBlock()
{
    if (!m_idleWanted || m_idleScheduled || m_inIdle || !m_idleHandler)
        return;
    m_idleScheduled = true;
    QTimer::singleShot(0, this, [this] { runIdle(); });
}

void TRwApplication::runIdle()
{
    m_idleScheduled = false;
    m_idleWanted = false;
    m_inIdle = true;
    try {
        m_idleHandler();
    } catch (const AppError& e) {
        LogUncaughtError(e.message());
    } catch (const std::exception& e) {
        LogUncaughtError(QString::fromUtf8(e.what()));
    }
    m_inIdle = false;
}
