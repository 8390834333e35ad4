#include "shell/Picture.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPixmapCache>
#include <algorithm>
#include <cmath>

namespace tolvan {
namespace {

constexpr int kLargestScale = 3;

// A picture drawn for a nearby ratio, resampled once here rather than at every paint.
QImage ResampledTo(const QImage& image, qreal ratio) {
    const QSizeF logical = image.deviceIndependentSize();
    QImage resampled =
        image.scaled(qRound(logical.width() * ratio), qRound(logical.height() * ratio),
                     Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    resampled.setDevicePixelRatio(ratio);
    return resampled;
}

// The format is the name's: left to guess, the reader would load every image plugin (SVG,
// GIF, ...) to ask each whether it knows the bytes, at every start.
QImage Read(const QString& path) {
    QImageReader reader(path, QFileInfo(path).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QPixmap Decode(const QString& resource, qreal ratio) {
    const int wanted = std::min(static_cast<int>(std::ceil(ratio - 1e-3)), kLargestScale);
    for (int scale = wanted; scale >= 1; --scale) {
        QImage image = Read(PictureVariant(resource, scale));
        if (image.isNull()) continue;
        image.setDevicePixelRatio(scale);
        if (std::abs(ratio - scale) > 1e-3 && scale == wanted) image = ResampledTo(image, ratio);
        return QPixmap::fromImage(std::move(image));
    }
    return {};
}

}  // namespace

QPixmap LoadPicture(const QString& resource, qreal devicePixelRatio) {
    const qreal ratio = std::max<qreal>(devicePixelRatio, 1.0);
    // Eighteen of the 32 pieces share their picture with another: each is decoded once.
    const QString key = QStringLiteral("tolvan-picture:%1:%2").arg(resource).arg(ratio);
    QPixmap picture;
    if (QPixmapCache::find(key, &picture)) return picture;
    picture = Decode(resource, ratio);
    if (!picture.isNull()) QPixmapCache::insert(key, picture);
    return picture;
}

}  // namespace tolvan
