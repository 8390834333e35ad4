// How the variants of a picture are named. "name.png" is drawn for a plain screen,
// "name@2x.png" and "name@3x.png" with two and three times the pixels for screens that scale.
// The two large opaque pictures every start shows, the board and the landscape, are kept raw
// for a plain screen ("name.ppm"): they read in a tenth of a PNG's time and need no
// decompression. Raw they would be megabytes at 2x and 3x, so those variants stay PNG.
#pragma once

#include <QString>

namespace tolvan {

// ":/board.ppm" at scale 2 is ":/board@2x.png"; ":/clock.png" at 3 is ":/clock@3x.png";
// scale 1 is the resource itself.
inline QString PictureVariant(const QString& resource, int scale) {
    if (scale <= 1) return resource;
    const qsizetype dot = resource.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = resource.lastIndexOf(QLatin1Char('/'));
    const qsizetype at = dot > slash ? dot : resource.size();
    QString suffix = resource.mid(at);
    if (suffix == QLatin1String(".ppm")) suffix = QStringLiteral(".png");
    return resource.left(at) + QStringLiteral("@%1x").arg(scale) + suffix;
}

}  // namespace tolvan
