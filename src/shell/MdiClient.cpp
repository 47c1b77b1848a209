/*
 * A QMdiArea that paints a fixed background colour and, over it, an optional picture centred in
 * the viewport; setPicture repaints at once. BuiltInPicture draws the default picture with
 * QPainter into a transparent 520 by 340 pixmap, so its edges blend into the background colour.
 */
#include "shell/MdiClient.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

TMdiClient::TMdiClient(QWidget* parent)
    : QMdiArea(parent)
{
    setObjectName(QStringLiteral("MDI"));
    setBackground(QColor(0x5f, 0x7f, 0x96));
}

void TMdiClient::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    viewport()->update();
}

void TMdiClient::paintEvent(QPaintEvent* event)
{
    // The base class paints the background first; the picture is drawn on top, and only when one
    // is set.
    QMdiArea::paintEvent(event);
    if (m_picture.isNull())
        return;
    QPainter painter(viewport());
    const QRect area = viewport()->rect();
    // Example: a viewport of 800×600 and a picture of 520×340 give an origin of (140, 130). A
    // picture larger than the viewport gets a negative origin and is cut on both sides.
    const QPoint origin((area.width() - m_picture.width()) / 2, (area.height() - m_picture.height()) / 2);
    painter.drawPixmap(origin, m_picture);
}

QPixmap TMdiClient::BuiltInPicture()
{
    // A sewer in cross-section below the street: the emblem of the program.
    QPixmap picture(520, 340);
    // The transparent fill keeps the corners outside the glow clear.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);

    // The glow is centred on the pixmap, since (260, 170) is half of 520 by 340, and fades to full
    // transparency at its edge.
    QRadialGradient glow(260, 170, 250);
    glow.setColorAt(0, QColor(255, 255, 255, 70));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(260, 170), 258, 168);

    // ground and street
    QLinearGradient ground(0, 90, 0, 260);
    ground.setColorAt(0, QColor(0x8d, 0x6e, 0x4f, 200));
    ground.setColorAt(1, QColor(0x5a, 0x44, 0x30, 200));
    QPainterPath soil;
    soil.addRoundedRect(QRectF(60, 90, 400, 170), 14, 14);
    p.setBrush(ground);
    p.drawPath(soil);
    p.setBrush(QColor(0x3b, 0x3f, 0x45, 230));
    p.drawRoundedRect(QRectF(60, 80, 400, 22), 8, 8);
    p.setPen(QPen(QColor(240, 220, 120), 3, Qt::DashLine));
    // The dashed line runs along the middle of the 22-pixel street band (80 + 11 = 91).
    p.drawLine(QPointF(80, 91), QPointF(440, 91));

    // manhole shaft and pipe
    p.setPen(QPen(QColor(40, 40, 40, 180), 2));
    p.setBrush(QColor(0xb8, 0xbc, 0xc2));
    p.drawRect(QRectF(140, 102, 34, 100));
    QLinearGradient pipe(0, 180, 0, 232);
    pipe.setColorAt(0, QColor(0xd9, 0xdd, 0xe2));
    pipe.setColorAt(0.5, QColor(0x9a, 0xa3, 0xad));
    pipe.setColorAt(1, QColor(0x6d, 0x76, 0x80));
    p.setBrush(pipe);
    p.drawRoundedRect(QRectF(90, 182, 340, 50), 25, 25);
    // Water fills the lower part of the pipe, inset 6 pixels at each side (96 to 424 inside 90 to
    // 430).
    QLinearGradient water(0, 212, 0, 232);
    water.setColorAt(0, QColor(0x3c, 0x8d, 0xc9));
    water.setColorAt(1, QColor(0x1d, 0x5a, 0x8c));
    p.setPen(Qt::NoPen);
    p.setBrush(water);
    p.drawRoundedRect(QRectF(96, 214, 328, 14), 7, 7);

    QFont title(QStringLiteral("DejaVu Sans"), 30, QFont::Bold);
    p.setFont(title);
    p.setPen(QColor(255, 255, 255, 225));
    // Title and subtitle span the full width so that Qt::AlignCenter centres them horizontally.
    p.drawText(QRectF(0, 262, 520, 46), Qt::AlignCenter, QStringLiteral("Tiefnetz"));
    QFont sub(QStringLiteral("DejaVu Sans"), 11);
    p.setFont(sub);
    p.setPen(QColor(255, 255, 255, 190));
    p.drawText(QRectF(0, 304, 520, 24), Qt::AlignCenter, QStringLiteral("Kanalkataster und Zustandserfassung"));
    return picture;
}
