#include "app/warten.h"

#include "app/SettingsFiles.h"
#include "app/WidgetSettings.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

const QString PositionSection = QStringLiteral("WARTEFENSTER");

} // namespace

TFWarten::TFWarten(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FWarten"));

    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo"));
    m_memo->setReadOnly(true);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);

    m_busy = new QProgressBar(this);
    m_busy->setObjectName(QStringLiteral("Animate"));
    m_busy->setRange(0, 0);
    m_busy->setTextVisible(false);
    m_busy->setMaximumWidth(120);

    // Enabled only in the final state: pressing it earlier would close the
    // window under the running operation.
    m_button = new QPushButton(QStringLiteral("Abbruch"), this);
    m_button->setObjectName(QStringLiteral("BitBtnAbbruch"));
    m_button->setEnabled(false);
    connect(m_button, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_busy);
    buttons->addStretch();
    buttons->addWidget(m_button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_memo);
    layout->addLayout(buttons);

    resize(520, 320);
    RestoreWindowPosition(IniFiles().Fenster, *this, PositionSection);
}

void TFWarten::Add(const QString& line)
{
    QString text = line;
    text.remove(QLatin1Char('\r'));
    m_memo->appendPlainText(text);
    m_memo->verticalScrollBar()->setValue(m_memo->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
}

QStringList TFWarten::lines() const
{
    return m_memo->toPlainText().split(QLatin1Char('\n'));
}

void TFWarten::Finish()
{
    m_finished = true;
    m_busy->hide();
    m_button->setText(QStringLiteral("&Ende"));
    m_button->setEnabled(true);
    m_button->setFocus();
}

void TFWarten::closeEvent(QCloseEvent* event)
{
    SaveWindowPosition(IniFiles().Fenster, *this, PositionSection);
    event->accept();
}
