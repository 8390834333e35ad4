#include "LampArt.h"

#include <QPainter>
#include <QRadialGradient>

#include "ArtCanvas.h"

QImage PaintLamp(const QColor& glass, int scale) {
    QImage image = Canvas(QSize(16, 16), scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(8.0, 8.0);
    QRadialGradient body(centre, 7.0, centre - QPointF(2.2, 2.6));
    body.setColorAt(0.0, glass.lighter(175));
    body.setColorAt(0.45, glass);
    body.setColorAt(1.0, glass.darker(190));
    p.setPen(QPen(glass.darker(260), 0.9));
    p.setBrush(body);
    p.drawEllipse(centre, 6.8, 6.8);
    QRadialGradient shine(centre - QPointF(2.3, 2.8), 2.8);
    shine.setColorAt(0.0, QColor(255, 255, 255, 230));
    shine.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawEllipse(centre - QPointF(2.3, 2.8), 2.8, 2.8);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}
