#pragma once

#include <QColor>
#include <QImage>

// A selection marker, 38 x 40: corner brackets round a 34 x 34 piece placed at (2, 3) inside it,
// transparent inside and around.
QImage PaintSelectionFrame(const QColor& colour, int scale = 1);
