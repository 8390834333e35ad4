#include "GlyphPath.h"

#include <QTransform>

#include "ArtFont.h"

namespace {

constexpr int kOutlineSize = 200;

}  // namespace

QPainterPath CentredGlyphPath(const QString& text, double pixelSize, QPointF centre) {
    QPainterPath path;
    path.addText(0, 0, CalligraphyFont(kOutlineSize), text);
    double scale = pixelSize / kOutlineSize;
    path = QTransform::fromScale(scale, scale).map(path);
    path.translate(centre - path.boundingRect().center());
    return path;
}
