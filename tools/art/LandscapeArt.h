#pragma once

#include <QImage>

inline constexpr int kLandscapeWidth = 198;
inline constexpr int kLandscapeHeight = 412;

// The ink painting behind the right-hand column of the main window: mountains in mist, a pine on
// a cliff, water with a boat, an inscription and a seal. Opaque. The top-left corner (buttons,
// lamps), the top-right corner (blue status text) and the bubble area are kept pale and quiet.
QImage PaintLandscape(int scale = 1);
