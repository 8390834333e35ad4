#pragma once

#include <QImage>

// The opponent's bubble: white, 134 x 68, tail at the lower right; its text box is (14, 4) 97 x 53.
QImage PaintOpponentBubble(int scale = 1);

// The local player's bubble: pale yellow, 135 x 65, tail at the upper right; its text box is
// (6, 20) 121 x 41.
QImage PaintMyBubble(int scale = 1);
