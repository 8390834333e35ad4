#pragma once

#include <QImage>

inline constexpr int kAboutWidth = 300;
inline constexpr int kAboutHeight = 183;

// A photograph-like mountain skyline at sunset for the About box. The middle, where pale-blue
// text fades in and out, stays dusky enough for that text to read.
QImage PaintAboutPhoto(int scale = 1);
