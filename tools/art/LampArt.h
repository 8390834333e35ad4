#pragma once

#include <QColor>
#include <QImage>

// A glass turn lamp, 16 x 16, transparent around, lit in the given colour.
QImage PaintLamp(const QColor& glass, int scale = 1);
