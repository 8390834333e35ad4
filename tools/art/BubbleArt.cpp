#include "BubbleArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "ArtCanvas.h"

namespace {

constexpr double kCornerRadius = 11.0;

struct BubbleShape {
    QSize size;
    QRectF body;
    QPointF tailBase1;  // where the tail leaves the body, just inside it
    QPointF tailBend1;  // control point of the tail's first, curved side
    QPointF tip;
    QPointF tailBend2;
    QPointF tailBase2;
};

QPainterPath Outline(const BubbleShape& shape) {
    QPainterPath body;
    body.addRoundedRect(shape.body, kCornerRadius, kCornerRadius);
    QPainterPath tail;
    tail.moveTo(shape.tailBase1);
    tail.quadTo(shape.tailBend1, shape.tip);
    tail.quadTo(shape.tailBend2, shape.tailBase2);
    tail.closeSubpath();
    return body.united(tail).simplified();
}

QImage PaintBubble(const BubbleShape& shape, const QColor& top, const QColor& bottom, int scale) {
    QImage image = Canvas(shape.size, scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline = Outline(shape);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawPath(outline.translated(1.2, 1.4));
    QLinearGradient fill(0, shape.body.top(), 0, shape.body.bottom());
    fill.setColorAt(0.0, top);
    fill.setColorAt(1.0, bottom);
    p.setBrush(fill);
    p.setPen(QPen(QColor(96, 96, 104), 1.0));
    p.drawPath(outline);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

QImage PaintOpponentBubble(int scale) {
    BubbleShape shape{QSize(134, 68),       QRectF(1.5, 1.5, 122.0, 58.0), QPointF(92.0, 57.0),
                      QPointF(114.0, 64.0), QPointF(131.5, 65.5),          QPointF(121.0, 60.0),
                      QPointF(114.0, 55.0)};
    return PaintBubble(shape, QColor(255, 255, 255), QColor(238, 240, 244), scale);
}

QImage PaintMyBubble(int scale) {
    BubbleShape shape{QSize(135, 65),       QRectF(1.5, 14.5, 131.0, 48.0),
                      QPointF(100.0, 17.0), QPointF(118.0, 11.0),
                      QPointF(131.5, 1.5),  QPointF(127.0, 11.0),
                      QPointF(124.0, 17.0)};
    return PaintBubble(shape, QColor(255, 253, 214), QColor(250, 240, 170), scale);
}
