// The program's pictures at the sharpness of the screen. Each resource "name.png" comes with
// "name@2x.png" and "name@3x.png", the same picture drawn with two and three times the pixels;
// every size and place stays in logical pixels.
#pragma once

#include <QPixmap>
#include <QString>

namespace tolvan {

// ":/board.png" at scale 2 is ":/board@2x.png"; scale 1 is the resource itself.
QString PictureVariant(const QString& resource, int scale);

// The variant drawn for the device pixel ratio. A ratio between two variants (or beyond the
// largest) gets the next larger variant (or the largest) resampled smoothly to it once, rather
// than scaled roughly at every paint. With no variant that large, the largest there is, as it
// is. Null when there is none at all.
QPixmap LoadPicture(const QString& resource, qreal devicePixelRatio);

}  // namespace tolvan
