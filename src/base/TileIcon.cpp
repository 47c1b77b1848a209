#include "base/TileIcon.h"

#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

QIcon TileIcon(const QString& glyph, const QColor& colour)
{
    QIcon icon;
    for (int size : {16, 24, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient fill(0, 0, 0, size);
        fill.setColorAt(0, colour.lighter(135));
        fill.setColorAt(1, colour.darker(115));
        p.setPen(QPen(colour.darker(160), 1));
        p.setBrush(fill);
        const qreal r = size / 5.0;
        p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), r, r);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        font.setPixelSize(glyph.size() > 2 ? size * 0.34 : glyph.size() > 1 ? size * 0.42 : size * 0.58);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, glyph);
        icon.addPixmap(pixmap);
    }
    return icon;
}
