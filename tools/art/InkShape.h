#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>

// How a rock or cliff is washed in: heavy ink along its left and top edges that thins towards
// the inside, broken by brush texture, the way an ink painter models rock.
struct InkShapeStyle {
    QColor ink;
    double edgeStrength = 0.8;  // coverage right at the outline
    double inside = 0.18;       // coverage deep inside
    double fade = 9.0;          // pixels over which the edge ink thins to the inside tone
    double strokeAngle = 1.1;   // direction of the texture strokes, radians from horizontal
    unsigned seed = 1;
};

void PaintInkShape(QImage& image, const QPainterPath& shape, const InkShapeStyle& style);
