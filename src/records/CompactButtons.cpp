#include "records/CompactButtons.h"

#include <QEvent>
#include <QToolButton>
#include <QWidget>

TCompactButtons::TCompactButtons(QWidget* watched, QWidget* bar, std::function<int()> beside)
    : QObject(watched), m_watched(watched), m_bar(bar), m_beside(std::move(beside))
{
    watched->installEventFilter(this);
}

bool TCompactButtons::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watched && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        Update();
    return QObject::eventFilter(watched, event);
}

void TCompactButtons::Update()
{
    // The full width is measured with the captions shown; buttons added or
    // renamed later change it.
    if (!m_compact)
        m_fullWidth = m_bar->sizeHint().width();
    const int needed = m_fullWidth + (m_beside ? m_beside() : 0);
    SetCompact(m_watched->width() < needed);
}

void TCompactButtons::SetCompact(bool compact)
{
    if (compact == m_compact)
        return;
    m_compact = compact;
    for (QToolButton* button : m_bar->findChildren<QToolButton*>()) {
        if (!button->text().isEmpty() && !button->icon().isNull())
            button->setToolButtonStyle(compact ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    }
}
