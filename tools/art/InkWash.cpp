#include "InkWash.h"

#include <algorithm>
#include <cmath>

#include "ArtCanvas.h"
#include "ValueNoise.h"

void BlendPixel(QImage& image, int x, int y, const QColor& colour, double coverage) {
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return;
    coverage = std::clamp(coverage, 0.0, 1.0);
    QRgb* pixel = reinterpret_cast<QRgb*>(image.scanLine(y)) + x;
    auto mix = [coverage](int under, int over) {
        return static_cast<int>(std::lround(under + (over - under) * coverage));
    };
    *pixel = qRgb(mix(qRed(*pixel), colour.red()), mix(qGreen(*pixel), colour.green()),
                  mix(qBlue(*pixel), colour.blue()));
}

namespace {

double SmoothStep(double e0, double e1, double v) {
    double t = std::clamp((v - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

}  // namespace

void PaintInkRange(QImage& image, const InkRange& range) {
    ValueNoise texture(range.seed);
    ValueNoise bleed(range.seed + 101);
    const double scale = ScaleOf(image);
    const int logicalWidth = static_cast<int>(image.width() / scale);
    const int lastColumn = std::min(image.width(), static_cast<int>((range.right + 1) * scale)) - 1;
    for (int dx = static_cast<int>(range.left * scale); dx <= lastColumn; ++dx) {
        const double x = Logical(dx, scale);
        // Ranges that stop inside the picture melt away sideways instead of ending in a cut.
        double side = 1.0;
        if (range.left > 0) side *= SmoothStep(range.left, range.left + range.fade, x);
        if (range.right < logicalWidth - 1)
            side *= SmoothStep(range.right, range.right - range.fade, x);
        double crest = range.ridge(x + 0.5);
        int firstRow = std::max(0, static_cast<int>(std::floor(crest * scale)));
        for (int dy = firstRow; dy < image.height(); ++dy) {
            const double y = Logical(dy, scale);
            if (y >= range.mistTop) break;
            double depth = y + 0.5 - crest;
            // The crest's edge is smoothed over one device pixel.
            if (depth * scale < -0.5) continue;
            double edge = std::clamp(depth * scale + 0.5, 0.0, 1.0);
            // Brush texture: vertical strokes (hemp-fibre texture) and blotches of heavier ink.
            double strokes = texture.Fractal(x * 0.16 + y * 0.05, y * 0.08, 3);
            double blotch = bleed.Fractal(x * 0.05, y * 0.05, 3);
            double body = std::exp(-depth / range.fade) * (0.45 + 0.75 * strokes * blotch * 1.6);
            double contour = std::exp(-depth / 1.6) * 0.55;
            double mist = 1.0 - SmoothStep(range.mistTop - range.fade * 1.2, range.mistTop, y);
            double coverage = range.strength * std::max(body, contour) * mist * edge * side;
            BlendPixel(image, dx, dy, range.ink, coverage);
        }
    }
}
