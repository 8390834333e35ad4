#include "NotepadArt.h"

#include <QPainter>

#include "ArtCanvas.h"

QImage PaintNotepad(int scale) {
    QImage image = Canvas(QSize(16, 15), scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 100), 0.8));
    p.setBrush(QColor(252, 250, 236));
    p.drawRect(QRectF(1.5, 2.5, 10.5, 11.5));
    p.setPen(QPen(QColor(110, 150, 210), 0.8));
    for (double y = 6.0; y < 13.5; y += 2.2) p.drawLine(QPointF(3.0, y), QPointF(10.5, y));
    p.setPen(QPen(QColor(60, 60, 70), 1.0, Qt::SolidLine, Qt::RoundCap));
    for (double x = 3.5; x < 11.5; x += 2.5) p.drawLine(QPointF(x, 1.0), QPointF(x, 3.6));
    p.setPen(QPen(QColor(90, 60, 20), 0.6));
    p.setBrush(QColor(236, 178, 40));
    QPolygonF pencil({QPointF(12.2, 3.0), QPointF(14.8, 5.2), QPointF(9.0, 12.4),
                      QPointF(6.8, 13.4), QPointF(7.4, 11.0)});
    p.drawPolygon(pencil);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}
