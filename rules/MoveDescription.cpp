#include "rules/MoveDescription.h"

#include <cstdlib>

namespace tolvan {
namespace {

// The board as the mover sees it: the mover's pieces at the bottom.
class MoverView {
  public:
    MoverView(const Board& board, bool turned) : board_(board), turned_(turned) {}

    Square Of(Square s) const { return turned_ ? Mirror(s) : s; }
    PieceCode At(int col, int row) const {
        return turned_ ? board_(10 - col, 11 - row) : board_(col, row);
    }

  private:
    const Board& board_;
    bool turned_;
};

int CountInColumn(const MoverView& view, int col, PieceCode code) {
    int count = 0;
    for (int row = 1; row <= kRows; ++row) count += view.At(col, row) == code;
    return count;
}

}  // namespace

MoveDescription DescribeMove(const Position& position, Move move) {
    MoveDescription d;
    d.code = position.board[move.from];
    const MoverView view(position.board, !position.IsMine(d.code));
    const Square from = view.Of(move.from);
    const Square to = view.Of(move.to);

    d.file = 10 - from.col;
    d.sameOnFile = CountInColumn(view, from.col, d.code);
    d.rank = 0;
    for (int row = 1; row < from.row; ++row) d.rank += view.At(from.col, row) == d.code;
    for (int col = 1; col <= kColumns; ++col)
        d.crowdedFiles += CountInColumn(view, col, d.code) >= 2;

    d.heading = to.row < from.row   ? Heading::Forward
                : to.row > from.row ? Heading::Back
                                    : Heading::Across;
    const bool countsRows = MovesAlongLines(d.kind()) && d.heading != Heading::Across;
    d.number = countsRows ? std::abs(to.row - from.row) : 10 - to.col;
    return d;
}

}  // namespace tolvan
