#pragma once

#include <QImage>

inline constexpr int kBoardWidth = 370;
inline constexpr int kBoardHeight = 410;

// Pixel column of the vertical line of board column c (1..9) and pixel row of the horizontal line
// of board row r (1..10). A piece image on (c, r) sits at (40c - 36, 40r - 34) in the panel and
// the board picture at (2, 2), so the centre pixel (17, 17) of the piece falls on these lines.
constexpr int GridX(int column) {
    return 40 * column - 21;
}
constexpr int GridY(int row) {
    return 40 * row - 19;
}

// The wooden board with its grid, river words, palaces and point marks; opaque. Drawn with scale
// device pixels per logical pixel, so the one-pixel lines stay sharp at any scale.
QImage PaintBoard(int scale = 1);
