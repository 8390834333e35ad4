// The program's pictures at the sharpness of the screen. Each resource "name.png" comes with
// "name@2x.png" and "name@3x.png", the same picture drawn with two and three times the pixels;
// every size and place stays in logical pixels.
#pragma once

#include <QPixmap>
#include <QString>

namespace tolvan {

// ":/board.png" at scale 2 is ":/board@2x.png"; scale 1 is the resource itself.
QString PictureVariant(const QString& resource, int scale);

// The variant drawn for the device pixel ratio (the next larger one for a fractional ratio,
// smoothly brought down to it), or the largest that exists below it. Null when there is none.
QPixmap LoadPicture(const QString& resource, qreal devicePixelRatio);

}  // namespace tolvan
