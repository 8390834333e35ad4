// The program's pictures at the sharpness of the screen. Each resource comes with variants
// drawn with two and three times the pixels (PictureName.h); every size and place stays in
// logical pixels.
#pragma once

#include <QPixmap>
#include <QString>

#include "shell/PictureName.h"

namespace tolvan {

// The variant drawn for the device pixel ratio. A ratio between two variants (or beyond the
// largest) gets the next larger variant (or the largest) resampled smoothly to it once, rather
// than scaled roughly at every paint. With no variant that large, the largest there is, as it
// is. Null when there is none at all.
QPixmap LoadPicture(const QString& resource, qreal devicePixelRatio);

}  // namespace tolvan
