/*
 * Applies the option settings to tool-tip hints. A proxy style supplies the delay before a hint
 * shows. An application-wide event filter handles each tool-tip event: it hides and suppresses
 * hints when they are switched off, shows them for the set time, and waits for a pause when moving
 * on from a visible hint. The filter reads Options() on every event, while font and colours change
 * only when Apply is called.
 */
#include "shell/Hinweise.h"

#include "base/FontText.h"
#include "base/Optionen.h"
#include "base/WidgetSettings.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

namespace {

// The time until a hint shows comes from the style.
class THinweisStil : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        // Read on every query, so a changed delay takes effect without a new style.
        if (hint == SH_ToolTip_WakeUpDelay)
            return Options().HintBisAnzeigezeit;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

void ShowHintText(const QPoint& position, QWidget* widget)
{
    // An empty rectangle, and Options().HintAnzeigezeit as the time the hint stays up.
    QToolTip::showText(position, widget->toolTip(), widget, QRect(), Options().HintAnzeigezeit);
}

} // namespace

THinweise::THinweise(QObject* parent)
    : QObject(parent)
{
    // The check stops a second THinweise from wrapping the style again. The proxy builds a new
    // base style from the current style's name.
    if (!dynamic_cast<THinweisStil*>(QApplication::style()))
        QApplication::setStyle(new THinweisStil(QApplication::style()->name()));
    qApp->installEventFilter(this);
}

void THinweise::Apply(const TOptionen& options)
{
    FontDescription font;
    TextToFont(options.HintFont, font);
    QToolTip::setFont(ToQFont(font));
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipBase, ColorFromNumber(options.HintColor));
    // The text colour comes from the colour stored in the hint font.
    palette.setColor(QPalette::ToolTipText, ColorFromNumber(font.colour));
    QToolTip::setPalette(palette);
    // Switching hints off also removes a hint that is showing now.
    if (!options.HintAnzeigen)
        QToolTip::hideText();
}

bool THinweise::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    // While hints are off, the event is consumed so that nothing shows.
    if (!Options().HintAnzeigen) {
        QToolTip::hideText();
        return true;
    }
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->toolTip().isEmpty())
        return QObject::eventFilter(watched, event);
    const QPoint position = static_cast<QHelpEvent*>(event)->globalPos();
    // Moving on from a hint that is showing: the next one after the pause.
    if (QToolTip::isVisible() && Options().HintZwischenAnzeigezeit > 0) {
        QToolTip::hideText();
        // The QPointer guards against the widget being deleted before the timer fires. The hint
        // shows only if the mouse is still over it, at the position of the original event.
        QPointer<QWidget> target(widget);
        QTimer::singleShot(Options().HintZwischenAnzeigezeit, this, [target, position] {
            if (target && target->underMouse())
                ShowHintText(position, target);
        });
        return true;
    }
    ShowHintText(position, widget);
    // The event is consumed so that the default handling does not show the hint a second time.
    return true;
}
