#include "ClockArt.h"

#include <QPainter>
#include <QRadialGradient>

#include "ArtCanvas.h"

namespace {

const QColor kMetal(150, 30, 24);
const QColor kDark(60, 20, 16);

void PaintBellsAndLegs(QPainter& p) {
    p.setPen(QPen(kDark, 0.8));
    p.setBrush(QColor(214, 170, 60));
    p.drawChord(QRectF(0.6, 0.6, 5.6, 5.6), 30 * 16, 180 * 16);
    p.drawChord(QRectF(9.8, 0.6, 5.6, 5.6), -30 * 16, 180 * 16);
    p.setPen(QPen(kDark, 1.3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4.2, 13.2), QPointF(2.6, 15.0));
    p.drawLine(QPointF(11.8, 13.2), QPointF(13.4, 15.0));
}

void PaintFace(QPainter& p) {
    const QPointF centre(8.0, 8.6);
    p.setPen(QPen(kDark, 0.8));
    p.setBrush(kMetal);
    p.drawEllipse(centre, 6.2, 6.2);
    QRadialGradient face(centre, 4.8, centre - QPointF(1.2, 1.5));
    face.setColorAt(0.0, QColor(255, 255, 255));
    face.setColorAt(1.0, QColor(226, 222, 210));
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawEllipse(centre, 4.6, 4.6);
    p.setPen(QPen(QColor(30, 30, 30), 1.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre, centre + QPointF(0.0, -3.4));
    p.drawLine(centre, centre + QPointF(2.5, 0.8));
}

}  // namespace

QImage PaintAlarmClock(int scale) {
    QImage image = Canvas(QSize(16, 16), scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    PaintBellsAndLegs(p);
    PaintFace(p);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}
