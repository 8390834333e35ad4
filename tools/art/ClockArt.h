#pragma once

#include <QImage>

// A twin-bell alarm clock, 16 x 16, transparent around; it marks the move clock.
QImage PaintAlarmClock(int scale = 1);
