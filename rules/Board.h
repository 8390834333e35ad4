// The game position: a 9 x 10 grid of one-byte piece codes seen from the
// local player's seat, plus the colour the local player has.
#pragma once

#include <array>
#include <cassert>

namespace tolvan {

// '1'..'7' red general, chariot, horse, cannon, advisor, elephant, soldier;
// 'a'..'g' the same kinds for green; '-' an empty square.
using PieceCode = char;
inline constexpr PieceCode kEmpty = '-';

inline constexpr int kColumns = 9;
inline constexpr int kRows = 10;
inline constexpr int kCells = kColumns * kRows;

enum class Kind : unsigned char {
    General,
    Chariot,
    Horse,
    Cannon,
    Advisor,
    Elephant,
    Soldier,
    None
};

constexpr bool IsRed(PieceCode p) {
    return p >= '1' && p <= '7';
}
constexpr bool IsGreen(PieceCode p) {
    return p >= 'a' && p <= 'g';
}
constexpr bool IsPiece(PieceCode p) {
    return IsRed(p) || IsGreen(p);
}
constexpr bool IsGeneral(PieceCode p) {
    return p == '1' || p == 'a';
}

constexpr Kind KindOf(PieceCode p) {
    if (IsRed(p)) return static_cast<Kind>(p - '1');
    if (IsGreen(p)) return static_cast<Kind>(p - 'a');
    return Kind::None;
}

// Column 1..9 from the local player's left, row 1..10 from the far edge.
struct Square {
    int col = 0;
    int row = 0;
    friend constexpr bool operator==(Square, Square) = default;
};

constexpr bool IsSquare(int col, int row) {
    return col >= 1 && col <= kColumns && row >= 1 && row <= kRows;
}
constexpr bool IsSquare(Square s) {
    return IsSquare(s.col, s.row);
}

// Cells are stored column by column: (c, r) lives at (c - 1) * 10 + (r - 1).
constexpr int CellIndex(int col, int row) {
    return (col - 1) * kRows + (row - 1);
}

// The half turn between the two players' views of one match.
constexpr Square Mirror(Square s) {
    return {10 - s.col, 11 - s.row};
}

class Board {
  public:
    constexpr Board() { cells_.fill(kEmpty); }

    constexpr PieceCode operator()(int col, int row) const {
        assert(IsSquare(col, row));
        return cells_[CellIndex(col, row)];
    }
    constexpr PieceCode& operator()(int col, int row) {
        assert(IsSquare(col, row));
        return cells_[CellIndex(col, row)];
    }
    constexpr PieceCode operator[](Square s) const { return (*this)(s.col, s.row); }
    constexpr PieceCode& operator[](Square s) { return (*this)(s.col, s.row); }

    constexpr void Clear() { cells_.fill(kEmpty); }
    constexpr const std::array<PieceCode, kCells>& cells() const { return cells_; }
    friend constexpr bool operator==(const Board&, const Board&) = default;

  private:
    std::array<PieceCode, kCells> cells_{};
};

// The same grid seen from the other seat: (c, r) becomes (10 - c, 11 - r).
constexpr Board HalfTurned(const Board& board) {
    Board turned;
    for (int col = 1; col <= kColumns; ++col) {
        for (int row = 1; row <= kRows; ++row) turned(10 - col, 11 - row) = board(col, row);
    }
    return turned;
}

// MySide: compared with the first letter of a piece image's name.
inline constexpr char kRedSide = 'r';
inline constexpr char kGreenSide = 'g';

constexpr char OtherSide(char side) {
    return side == kRedSide ? kGreenSide : kRedSide;
}

// The local player's own pieces always start at the bottom (rows 7..10).
struct Position {
    Board board;
    char mySide = kRedSide;

    constexpr bool IsMine(PieceCode p) const { return mySide == kRedSide ? IsRed(p) : IsGreen(p); }
    constexpr bool IsTheirs(PieceCode p) const {
        return mySide == kRedSide ? IsGreen(p) : IsRed(p);
    }
};

}  // namespace tolvan
