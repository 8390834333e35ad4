#include "BubbleArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr double kCornerRadius = 11.0;

struct BubbleShape {
    QSize size;
    QRectF body;
    QPointF tailBase1;  // where the tail leaves the body
    QPointF tailBase2;
    QPointF tip;
};

QPainterPath Outline(const BubbleShape& shape) {
    QPainterPath body;
    body.addRoundedRect(shape.body, kCornerRadius, kCornerRadius);
    QPainterPath tail;
    tail.moveTo(shape.tailBase1);
    QPointF mid1 = (shape.tailBase1 + shape.tip) / 2.0;
    QPointF mid2 = (shape.tailBase2 + shape.tip) / 2.0;
    tail.quadTo(mid1 + QPointF(0, 0), shape.tip);
    tail.quadTo(mid2 + (shape.tailBase1 - shape.tailBase2) * 0.15, shape.tailBase2);
    tail.closeSubpath();
    return body.united(tail).simplified();
}

QImage PaintBubble(const BubbleShape& shape, const QColor& top, const QColor& bottom) {
    QImage image(shape.size, QImage::Format_ARGB32_Premultiplied);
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

QImage PaintOpponentBubble() {
    BubbleShape shape{QSize(134, 68), QRectF(1.5, 1.5, 122.0, 58.0), QPointF(96.0, 57.0),
                      QPointF(114.0, 54.0), QPointF(131.5, 65.5)};
    return PaintBubble(shape, QColor(255, 255, 255), QColor(238, 240, 244));
}

QImage PaintMyBubble() {
    BubbleShape shape{QSize(135, 65), QRectF(1.5, 14.5, 131.0, 48.0), QPointF(104.0, 16.0),
                      QPointF(122.0, 19.0), QPointF(131.5, 1.5)};
    return PaintBubble(shape, QColor(255, 253, 214), QColor(250, 240, 170));
}
