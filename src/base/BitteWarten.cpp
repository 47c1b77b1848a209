#include "base/BitteWarten.h"

#include "base/Directories.h"
#include "base/FileLookup.h"

#include <QFileInfo>
#include <QPainter>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr int MinimumTextWidth = 300;
constexpr int TextMargin = 10;

} // namespace

TFBitteWarten::TFBitteWarten(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FBitteWarten"));

    // Without a frame of its own the window draws its border and caption,
    // so that it looks the same on every desktop and in screenshots.
    QWidget* frame = this;
    m_caption = new QLabel(frame);
    m_caption->setObjectName(QStringLiteral("LabCaption"));
    m_caption->setAutoFillBackground(true);
    m_caption->setContentsMargins(6, 3, 6, 3);
    QPalette captionPalette = m_caption->palette();
    captionPalette.setColor(QPalette::Window, captionPalette.color(QPalette::Highlight));
    captionPalette.setColor(QPalette::WindowText, captionPalette.color(QPalette::HighlightedText));
    m_caption->setPalette(captionPalette);
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);

    m_text = new QLabel(frame);
    m_text->setObjectName(QStringLiteral("LabText"));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setMinimumWidth(MinimumTextWidth);

    m_busy = new QProgressBar(frame);
    m_busy->setObjectName(QStringLiteral("Animate"));
    m_busy->setRange(0, 0);
    m_busy->setTextVisible(false);
    m_busy->setMaximumHeight(12);
    m_busy->hide();

    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(m_caption);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 14, 12, 14);
    body->setSpacing(10);
    body->addWidget(m_text);
    body->addWidget(m_busy);
    layout->addLayout(body);

    setCaption(QStringLiteral("Bitte warten"));
}

QString TFBitteWarten::caption() const { return m_caption->text(); }

void TFBitteWarten::setCaption(const QString& caption)
{
    setWindowTitle(caption);
    m_caption->setText(caption);
}

QString TFBitteWarten::text() const { return m_text->text(); }

void TFBitteWarten::setText(const QString& text)
{
    m_text->setText(text);
    const int needed = m_text->fontMetrics().horizontalAdvance(text) + TextMargin;
    if (needed > m_text->minimumWidth()) {
        m_text->setMinimumWidth(needed);
        adjustSize();
        if (isVisible())
            centre();
    }
}

void TFBitteWarten::setAnimation(const QString& name)
{
    bool run = false;
    if (name.startsWith(QLatin1Char('#'))) {
        static const QStringList standard{QStringLiteral("#FINDFILE"), QStringLiteral("#DELETE"),
                                          QStringLiteral("#aviCopyFiles"), QStringLiteral("#aviFindFolder")};
        run = standard.contains(name, Qt::CaseInsensitive);
    } else if (!name.isEmpty()) {
        run = QFileInfo::exists(ResolveFileName(Dirs().GisModuleDir + QStringLiteral("anim/") + name));
    }
    m_busy->setVisible(run);
    adjustSize();
}

bool TFBitteWarten::animationRunning() const { return !m_busy->isHidden(); }

void TFBitteWarten::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TFBitteWarten::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    centre();
}

void TFBitteWarten::centre()
{
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    QRect g = frameGeometry();
    g.moveCenter(s->availableGeometry().center());
    move(g.topLeft());
}
