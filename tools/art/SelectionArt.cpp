#include "SelectionArt.h"

#include <QPainter>
#include <QPainterPath>

#include "ArtCanvas.h"

namespace {

constexpr double kArm = 10.0;
constexpr double kBend = 3.0;

// One bracket with a rounded bend, opening towards the piece; sx, sy pick the corner.
QPainterPath Bracket(QPointF corner, double sx, double sy) {
    QPainterPath path;
    path.moveTo(corner + QPointF(sx * kArm, 0.0));
    path.lineTo(corner + QPointF(sx * kBend, 0.0));
    path.quadTo(corner, corner + QPointF(0.0, sy * kBend));
    path.lineTo(corner + QPointF(0.0, sy * kArm));
    return path;
}

}  // namespace

QImage PaintSelectionFrame(const QColor& colour, int scale) {
    QImage image = Canvas(QSize(38, 40), scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double left = 1.6, right = 36.4, top = 1.6, bottom = 38.4;
    QPainterPath brackets;
    brackets.addPath(Bracket(QPointF(left, top), 1, 1));
    brackets.addPath(Bracket(QPointF(right, top), -1, 1));
    brackets.addPath(Bracket(QPointF(left, bottom), 1, -1));
    brackets.addPath(Bracket(QPointF(right, bottom), -1, -1));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 170), 3.6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(brackets);
    p.setPen(QPen(colour, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(brackets);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}
