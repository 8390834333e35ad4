#include "InkShape.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ArtCanvas.h"
#include "InkWash.h"
#include "ValueNoise.h"

namespace {

QImage CoverageMask(const QImage& image, const QPainterPath& shape) {
    QImage mask(image.size(), QImage::Format_Alpha8);
    mask.setDevicePixelRatio(image.devicePixelRatio());
    mask.fill(0);
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(shape, Qt::black);
    return mask;
}

double Coverage(const QImage& mask, int x, int y) {
    return mask.constScanLine(y)[x] / 255.0;
}

// For each row, the first column inside the shape; for each column, the first row inside.
void FirstInside(const QImage& mask, std::vector<int>& leftOfRow, std::vector<int>& topOfColumn) {
    leftOfRow.assign(mask.height(), mask.width());
    topOfColumn.assign(mask.width(), mask.height());
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            if (Coverage(mask, x, y) < 0.5) continue;
            leftOfRow[y] = std::min(leftOfRow[y], x);
            topOfColumn[x] = std::min(topOfColumn[x], y);
        }
    }
}

}  // namespace

void PaintInkShape(QImage& image, const QPainterPath& shape, const InkShapeStyle& style) {
    QImage mask = CoverageMask(image, shape);
    const double scale = ScaleOf(image);
    std::vector<int> leftOfRow, topOfColumn;
    FirstInside(mask, leftOfRow, topOfColumn);
    ValueNoise strokes(style.seed);
    ValueNoise blotch(style.seed + 7);
    const double ca = std::cos(style.strokeAngle), sa = std::sin(style.strokeAngle);
    for (int dy = 0; dy < image.height(); ++dy) {
        for (int dx = 0; dx < image.width(); ++dx) {
            double cover = Coverage(mask, dx, dy);
            if (cover <= 0.0) continue;
            const double x = Logical(dx, scale), y = Logical(dy, scale);
            double fromEdge =
                std::max(0, std::min(dx - leftOfRow[dy], dy - topOfColumn[dx])) / scale;
            // Texture strokes run along strokeAngle: stretched noise in the rotated frame.
            double along = x * ca + y * sa, across = -x * sa + y * ca;
            double texture = strokes.Fractal(along * 0.06, across * 0.35, 3);
            double patch = blotch.Fractal(x * 0.04, y * 0.04, 3);
            double edge = std::exp(-fromEdge / style.fade);
            double ink = style.inside * (0.4 + 1.4 * texture * patch) +
                         (style.edgeStrength - style.inside) * edge * (0.6 + 0.7 * texture);
            BlendPixel(image, dx, dy, style.ink, cover * std::clamp(ink, 0.0, 1.0));
        }
    }
}
