#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QString>

// The outline of a text in the calligraphic face at the given pixel size, moved so that its ink
// (not its line box) is centred on the given point; glyph boxes differ so much between characters
// that only the ink centres them well. Built large and scaled down, so sizes need not be whole.
QPainterPath CentredGlyphPath(const QString& text, double pixelSize, QPointF centre);
