#include "base/WidgetSettings.h"

#include "base/ScreenPlacement.h"

#include <QWidget>

namespace {

QRect NormalGeometry(const QWidget& window)
{
    // Only windows keep a separate normal geometry; it is empty before the
    // window was first shown.
    const QRect normal = window.isWindow() ? window.normalGeometry() : QRect();
    return normal.isValid() ? normal : window.geometry();
}

} // namespace

WindowPlacement PlacementOf(const QWidget& window)
{
    WindowPlacement p;
    const QRect g = NormalGeometry(window);
    p.x = g.x();
    p.y = g.y();
    p.width = g.width();
    p.height = g.height();
    const Qt::WindowStates state = window.windowState();
    if (state & Qt::WindowMinimized)
        p.state = WindowPlacement::State::Minimised;
    else if (state & (Qt::WindowMaximized | Qt::WindowFullScreen))
        p.state = WindowPlacement::State::Maximised;
    return p;
}

void SaveWindowPosition(const QString& file, const QWidget& window, const QString& section)
{
    SaveWindowPosition(file, PlacementOf(window), section);
}

void RestoreWindowPosition(const QString& file, QWidget& window, const QString& section)
{
    WindowPlacement p = PlacementOf(window);
    RestoreWindowPosition(file, p, section);

    const Qt::WindowStates others =
        window.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
    window.setWindowState(others);
    const QRect g(p.x, p.y, p.width, p.height);
    if (window.isWindow()) {
        // A window never saved keeps its design size and is centred on
        // the window it belongs to.
        PlaceWindow(window, p.centre ? std::nullopt : std::optional<QRect>(g));
    } else {
        QRect inParent = g;
        const QRect area = window.parentWidget() ? window.parentWidget()->rect() : QRect();
        if (p.centre && area.isValid())
            inParent.moveCenter(area.center());
        window.setGeometry(area.isValid() ? FittedInto(inParent, area) : inParent);
    }
    if (p.state == WindowPlacement::State::Minimised)
        window.setWindowState(others | Qt::WindowMinimized);
}

QColor ColorFromNumber(int colour, const QPalette& palette)
{
    if (colour >= 0)
        return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    struct SystemColour {
        int index;
        QPalette::ColorRole role;
    };
    static constexpr SystemColour kSystemColours[] = {
        {4, QPalette::Window},          {5, QPalette::Base},        {7, QPalette::WindowText},
        {8, QPalette::WindowText},      {13, QPalette::Highlight},  {14, QPalette::HighlightedText},
        {15, QPalette::Button},         {16, QPalette::Dark},       {18, QPalette::ButtonText},
        {20, QPalette::Light},          {23, QPalette::ToolTipText}, {24, QPalette::ToolTipBase},
    };
    const int index = colour & 0xFF;
    for (const SystemColour& s : kSystemColours) {
        if (s.index == index)
            return palette.color(s.role);
    }
    return palette.color(QPalette::WindowText);
}

int NumberFromColor(const QColor& colour)
{
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

QFont ToQFont(const FontDescription& font)
{
    QFont f(font.name);
    if (font.size > 0)
        f.setPointSize(font.size);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeOut);
    return f;
}

FontDescription FromQFont(const QFont& font, int colour)
{
    FontDescription d;
    d.name = font.family();
    d.size = qRound(font.pointSizeF());
    d.colour = colour;
    d.bold = font.bold();
    d.italic = font.italic();
    d.underline = font.underline();
    d.strikeOut = font.strikeOut();
    return d;
}
