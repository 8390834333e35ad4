// Where squares sit on the board picture, and which square a point falls on.
#pragma once

#include "rules/Board.h"

namespace tolvan {

inline constexpr int kSquarePitch = 40;
inline constexpr int kParkedPos = 999;  // left/top of an image that is off the board

constexpr int SquareLeft(int col) { return kSquarePitch * col - 36; }
constexpr int SquareTop(int row) { return kSquarePitch * row - 34; }

// Integer division truncates toward zero, so x 0..3 still gives column 1.
// The result may be column 10 or row 11 (the board picture's outer strips):
// callers check IsSquare before treating it as a square.
constexpr int PointToColumn(int x) { return (x - 4) / kSquarePitch + 1; }
constexpr int PointToRow(int y) { return (y - 6) / kSquarePitch + 1; }
constexpr Square PointToSquare(int x, int y) { return {PointToColumn(x), PointToRow(y)}; }

}  // namespace tolvan
