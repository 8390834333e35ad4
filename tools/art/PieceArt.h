#pragma once

#include <QImage>
#include <QString>

// The piece codes in the order of their picture files: red '1'..'7', then green 'a'..'g'.
inline constexpr const char kPieceCodes[] = "1234567abcdefg";

// The character engraved on the piece of this code.
QString PieceName(char code);

// A round wooden piece of this code, size x size logical pixels with scale device pixels each,
// transparent outside the disc; drawn on a 34-pixel design so the application icons reuse it.
QImage PaintPiece(char code, int size, int scale = 1);

class QPainter;

// The same piece drawn by a painter whose unit is the 34-pixel design's pixel.
void DrawPiece(QPainter& p, char code);
