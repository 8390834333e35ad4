// Decodes a JPEG image held in memory with libjpeg.
#pragma once

#include <QByteArray>
#include <QImage>

namespace tolvan {

// The decoded picture in RGB; a null image when the bytes are not a whole,
// sound JPEG image (libjpeg's errors and warnings never end the program).
QImage DecodeJpeg(const QByteArray& bytes);

}  // namespace tolvan
