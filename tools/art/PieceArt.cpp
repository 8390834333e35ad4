#include "PieceArt.h"

#include <QPainter>
#include <QRadialGradient>
#include <cstring>

#include "ArtCanvas.h"
#include "GlyphPath.h"

namespace {

constexpr double kDesignSize = 34.0;
const QPointF kCentre(17.0, 17.0);
constexpr double kRadius = 15.6;
constexpr double kRingRadius = 12.7;

bool IsRed(char code) {
    return code >= '1' && code <= '7';
}

QColor InkOf(char code) {
    return IsRed(code) ? QColor(176, 18, 14) : QColor(18, 104, 40);
}

void PaintShadow(QPainter& p) {
    QRadialGradient shadow(kCentre + QPointF(0.7, 1.0), kRadius + 1.2);
    shadow.setColorAt(0.0, QColor(0, 0, 0, 110));
    shadow.setColorAt(0.86, QColor(0, 0, 0, 90));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(kCentre + QPointF(0.7, 1.0), kRadius + 1.2, kRadius + 1.2);
}

// Boxwood lit from the upper left, with a darker turned edge.
void PaintDisc(QPainter& p) {
    QRadialGradient wood(kCentre, kRadius, kCentre - QPointF(5.0, 6.0));
    wood.setColorAt(0.0, QColor(255, 238, 200));
    wood.setColorAt(0.55, QColor(238, 204, 146));
    wood.setColorAt(0.9, QColor(214, 168, 102));
    wood.setColorAt(1.0, QColor(170, 118, 60));
    p.setPen(QPen(QColor(112, 70, 32), 0.8));
    p.setBrush(wood);
    p.drawEllipse(kCentre, kRadius, kRadius);
}

// A cut groove: a dark line in the piece's colour with a light lip below it.
void PaintRing(QPainter& p, const QColor& ink) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 246, 222, 200), 0.7));
    p.drawEllipse(kCentre + QPointF(0.35, 0.45), kRingRadius, kRingRadius);
    p.setPen(QPen(ink, 1.05));
    p.drawEllipse(kCentre, kRingRadius, kRingRadius);
}

void PaintName(QPainter& p, char code, const QColor& ink) {
    QPainterPath glyph = CentredGlyphPath(PieceName(code), 20.5, kCentre);
    p.setPen(QPen(ink, 0.7));
    p.setBrush(ink);
    p.drawPath(glyph);
}

}  // namespace

QString PieceName(char code) {
    static const char* const kNames[] = {"帥", "車", "馬", "炮", "仕", "相", "兵",
                                         "將", "車", "馬", "砲", "士", "象", "卒"};
    const char* at = std::strchr(kPieceCodes, code);
    if (code == '\0' || at == nullptr) return {};
    return QString::fromUtf8(kNames[at - kPieceCodes]);
}

void DrawPiece(QPainter& p, char code) {
    QColor ink = InkOf(code);
    PaintShadow(p);
    PaintDisc(p);
    PaintRing(p, ink);
    PaintName(p, code, ink);
}

QImage PaintPiece(char code, int size, int scale) {
    QImage image = Canvas(QSize(size, size), scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / kDesignSize, size / kDesignSize);
    DrawPiece(p, code);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}
