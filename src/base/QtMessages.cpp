#include "base/QtMessages.h"

#include "base/BitteWarten.h"
#include "base/warten.h"

#include "base/FileLookup.h"
#include "base/TextFiles.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

// Message texts break lines with CR LF; the widgets want LF alone.
QString Shown(const QString& text)
{
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return shown;
}

QColor LevelColour(int level, const QPalette& palette)
{
    switch (level) {
    case 1: return Qt::white;
    case 2: return Qt::red;
    case 3: return Qt::yellow;
    default: return palette.color(QPalette::Button);
    }
}

} // namespace

QtMessages::~QtMessages()
{
    restoreCursor();
    delete m_wait;
    delete m_log;
}

void QtMessages::setStatusWidgets(const StatusWidgets& widgets)
{
    m_status = widgets.status;
    m_progressPanel = widgets.progressPanel;
    m_progressLabel = widgets.progressLabel;
    m_progress = widgets.progress;
    m_mainWindow = widgets.mainWindow;
    if (m_progressPanel)
        m_progressPanel->hide();
}

void QtMessages::setDialogs(InfoDialog info, QuestionDialog question)
{
    m_infoDialog = std::move(info);
    m_questionDialog = std::move(question);
}

void QtMessages::showInfo(const QString& text)
{
    if (m_mainWindow && m_mainWindow->isHidden())
        m_mainWindow->show();
    if (m_infoDialog)
        return m_infoDialog(text);
    QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), Shown(text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("StdDlg"));
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

void QtMessages::showWarning(const QString& text)
{
    if (m_mainWindow && m_mainWindow->isHidden())
        m_mainWindow->show();
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warnung"), Shown(text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("StdDlgWarnung"));
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

bool QtMessages::askYesNo(const QString& caption, const QString& text)
{
    if (m_mainWindow && m_mainWindow->isHidden())
        m_mainWindow->show();
    if (m_questionDialog)
        return m_questionDialog(caption, text);
    QMessageBox box(QMessageBox::Question, caption, Shown(text), QMessageBox::NoButton, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("StdDlgJN"));
    QPushButton* yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

TAntwort QtMessages::askYesNoCancel(const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Question, caption, Shown(text), QMessageBox::NoButton, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("StdDlgJNA"));
    QPushButton* yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(Translate(QStringLiteral("Abbrechen")), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == yes ? TAntwort::Ja : box.clickedButton() == no ? TAntwort::Nein : TAntwort::Abbrechen;
}

void QtMessages::showStatus(const QString& text, int level)
{
    if (m_status) {
        m_status->setText(text);
        m_status->setProperty("rwLevel", level);
        QPalette p = m_status->palette();
        p.setColor(QPalette::Window, LevelColour(level, QApplication::palette()));
        p.setColor(QPalette::WindowText, Qt::black);
        m_status->setPalette(p);
        m_status->repaint();
    }
    QCoreApplication::processEvents();
}

void QtMessages::startProgress(const QString& label, int maximum, int step)
{
    m_progressStep = step > 0 ? step : 1;
    if (m_progressLabel)
        m_progressLabel->setText(label);
    if (m_progress) {
        m_progress->setRange(0, std::max(maximum, 1));
        m_progress->setValue(0);
    }
    if (m_progressPanel)
        m_progressPanel->show();
    QCoreApplication::processEvents();
}

void QtMessages::stepProgress()
{
    if (m_progress)
        m_progress->setValue(std::min(m_progress->value() + m_progressStep, m_progress->maximum()));
    QCoreApplication::processEvents();
}

void QtMessages::setProgressLabel(const QString& text)
{
    if (m_progressLabel)
        m_progressLabel->setText(text);
    QCoreApplication::processEvents();
}

void QtMessages::endProgress()
{
    if (m_progressPanel)
        m_progressPanel->hide();
}

TFBitteWarten* QtMessages::waitWindow() const { return m_wait; }

void QtMessages::waitOpen(const QString& text)
{
    if (!m_wait) {
        m_wait = new TFBitteWarten;
        m_wait->setAttribute(Qt::WA_DeleteOnClose);
        m_wait->setCaption(m_waitCaption);
        m_wait->show();
    }
    if (!text.isEmpty())
        m_wait->setText(text);
    QCoreApplication::processEvents();
}

void QtMessages::waitText(const QString& text)
{
    if (!m_wait)
        return;
    m_wait->setText(text);
    QCoreApplication::processEvents();
}

void QtMessages::waitCaption(const QString& text)
{
    m_waitCaption = text;
    if (m_wait)
        m_wait->setCaption(text);
}

void QtMessages::waitAnimation(const QString& name)
{
    waitOpen(QString());
    m_wait->setAnimation(name);
    QCoreApplication::processEvents();
}

void QtMessages::waitClose()
{
    // Forgotten at once: the window itself goes at the next event round.
    if (TFBitteWarten* window = m_wait) {
        m_wait = nullptr;
        window->close();
    }
}

void QtMessages::showTimed(const QString& text, int milliseconds)
{
    // An open wait window shows the text for the time and then its own
    // text again; otherwise a wait window is there just for the time.
    const bool wasOpen = m_wait;
    const QString previous = wasOpen ? m_wait->text() : QString();
    waitOpen(text);
    const QPointer<TFBitteWarten> shown = m_wait;
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    if (!wasOpen && m_wait == shown)
        waitClose();
    else if (wasOpen && m_wait)
        m_wait->setText(previous);
}

TFWarten* QtMessages::openLog() const
{
    // A window the user closed is gone for the program, although it is
    // deleted only at the next event round.
    return m_log && m_log->isVisible() ? m_log.data() : nullptr;
}

void QtMessages::logOpen(const QString& caption)
{
    if (!openLog()) {
        m_mainWasEnabled = !m_mainWindow || m_mainWindow->isEnabled();
        // Above a modal dialog the log window belongs to that dialog: it
        // stays on top of it and its buttons take input.
        m_log = new TFWarten(QApplication::activeModalWidget());
        m_log->setAttribute(Qt::WA_DeleteOnClose);
        // The main window gets back the state it had when the log opened.
        QPointer<QWidget> main = m_mainWindow;
        const bool enabled = m_mainWasEnabled;
        m_log->OnClosed = [this, main, enabled] {
            if (main)
                main->setEnabled(enabled);
            restoreCursor();
        };
    }
    m_log->setWindowTitle(caption);
    m_log->show();
    if (!m_cursorOverridden) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_cursorOverridden = true;
    }
    QCoreApplication::processEvents();
}

TFWarten* QtMessages::logWindow() const { return openLog(); }

bool QtMessages::logIsOpen() const { return openLog() != nullptr; }

void QtMessages::logAdd(const QString& line)
{
    TFWarten* log = openLog();
    if (!log) {
        showInfo(QStringLiteral("Interner Fehler #2112 in FWarten.Add") + CrLf + line);
        return;
    }
    log->Add(line);
}

void QtMessages::logCaption(const QString& text)
{
    if (TFWarten* log = openLog())
        log->setWindowTitle(text);
}

void QtMessages::logFinish()
{
    if (TFWarten* log = openLog())
        log->Finish();
    restoreCursor();
}

void QtMessages::logClose()
{
    if (TFWarten* log = openLog()) {
        m_log = nullptr;
        log->close();
    }
    restoreCursor();
}

void QtMessages::restoreCursor()
{
    if (m_cursorOverridden) {
        QApplication::restoreOverrideCursor();
        m_cursorOverridden = false;
    }
}

void QtMessages::showLastMessages()
{
    auto* window = new TFWarten;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(Translate(QStringLiteral("letzte Systemmeldungen")));
    window->setWindowModality(Qt::ApplicationModal);
    TextFileReader reader;
    const QString file = TFWarten::MessageLogFile();
    if (QFileInfo::exists(file) && reader.open(file)) {
        QString line;
        while (reader.readLine(line))
            window->Add(line);
    } else {
        window->Add(Translate(QStringLiteral("keine letzten Meldungen vorhanden.")));
    }
    window->Finish();
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->show();
    loop.exec();
}
