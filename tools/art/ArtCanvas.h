#pragma once

#include <QImage>

// A picture of the given logical size drawn with scale device pixels per logical pixel. A
// QPainter on it works in logical pixels by itself; code that sets pixels one by one walks the
// device pixels and asks for their logical place.
inline QImage Canvas(QSize logical, int scale, QImage::Format format) {
    QImage image(logical * scale, format);
    image.setDevicePixelRatio(scale);
    return image;
}

// Device pixels per logical pixel of a canvas.
inline double ScaleOf(const QImage& image) {
    return image.devicePixelRatio();
}

// The logical coordinate of a device pixel's centre, measured like a logical pixel's index: on
// a 1x canvas it is the index itself, so 1x pictures come out as they always did.
inline double Logical(int device, double scale) {
    return (device + 0.5) / scale - 0.5;
}
