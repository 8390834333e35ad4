#pragma once

#include <QColor>
#include <QImage>
#include <functional>

// Lays a colour over one pixel with the given coverage (0..1); pixels outside are ignored.
void BlendPixel(QImage& image, int x, int y, const QColor& colour, double coverage);

// One ink-wash mountain range: below its ridge line the ink is strongest at the crest and thins
// into mist further down, with brush texture in it.
struct InkRange {
    int left = 0;
    int right = 0;
    std::function<double(double)> ridge;  // crest y at a given x
    QColor ink;
    double strength = 0.5;  // coverage right under the crest
    double fade = 40.0;     // pixels over which the wash thins out
    double mistTop = 1e9;   // the wash is gone by the time it reaches this line
    unsigned seed = 1;
};

void PaintInkRange(QImage& image, const InkRange& range);
