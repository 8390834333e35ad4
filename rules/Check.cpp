#include "rules/Check.h"

#include <cassert>

#include "rules/Candidates.h"
#include "rules/Legality.h"
#include "rules/MakeMove.h"
#include "rules/Palace.h"

namespace tolvan {
namespace {

// Only squares that a piece's pattern links to the general are looked at, and
// each piece of the right kind found there is still judged by IsLegalMove; so the
// answer is that of trying every attacker on the board.
class AttackSearch {
  public:
    AttackSearch(const Position& position, Square general, bool mine)
        : position_(position),
          cells_(position.board.cells().data()),
          general_(general),
          index_(CellIndex(general.col, general.row)),
          mine_(mine),
          base_(IsGreen(position.board[general]) ? '1' : 'a') {}

    bool Found() const { return AlongLines() || HorseJumps(); }

  private:
    PieceCode At(int index) const {
        assert(index >= 0 && index < kCells);
        return cells_[index];
    }

    // The attackers' codes run from base_ in the order of Kind.
    bool IsAttacker(PieceCode code, Kind kind) const {
        return code == static_cast<PieceCode>(base_ + static_cast<int>(kind));
    }

    // Chariot, general or soldier: the kinds that take along a line without a screen.
    bool TakesDirectly(PieceCode code) const {
        constexpr unsigned kKinds = 1u << static_cast<int>(Kind::Chariot) |
                                    1u << static_cast<int>(Kind::General) |
                                    1u << static_cast<int>(Kind::Soldier);
        const unsigned kind = static_cast<unsigned>(code - base_);
        return kind < 7 && (kKinds >> kind & 1u);
    }

    bool Reaches(int index) const {
        return IsLegalMove(position_, index / kRows + 1, index % kRows + 1, general_.col,
                           general_.row, mine_);
    }

    // On each line the first piece may be one that takes directly, and the piece
    // after it a cannon with the first as its screen.
    bool AlongLine(int stride, int length) const {
        int i = index_;
        for (; length > 0; --length) {
            i += stride;
            if (At(i) != kEmpty) break;
        }
        if (length == 0) return false;
        if (TakesDirectly(At(i)) && Reaches(i)) return true;
        while (--length > 0) {
            i += stride;
            if (At(i) != kEmpty) return IsAttacker(At(i), Kind::Cannon) && Reaches(i);
        }
        return false;
    }

    bool AlongLines() const {
        return AlongLine(-1, general_.row - 1) || AlongLine(1, kRows - general_.row) ||
               AlongLine(-kRows, general_.col - 1) || AlongLine(kRows, kColumns - general_.col);
    }

    // An empty diagonal neighbour is the leg of two horse jumps onto the general;
    // the general stands in a palace, so the columns two away are on the board.
    // Advisors and elephants never leave their own half, and the general tested
    // is in the other palace, so they need no look.
    bool HorseJumps() const {
        const int row = general_.row;
        return (row > 1 && HorseJumpsOver(-kRows, -1, row > 2)) ||
               (row > 1 && HorseJumpsOver(kRows, -1, row > 2)) ||
               (row < kRows && HorseJumpsOver(-kRows, 1, row < kRows - 1)) ||
               (row < kRows && HorseJumpsOver(kRows, 1, row < kRows - 1));
    }

    // dc is a step across in cells (plus or minus one column), dr one row.
    bool HorseJumpsOver(int dc, int dr, bool twoRowsAway) const {
        const int leg = index_ + dc + dr;
        const int across = leg + dc, along = leg + dr;
        // A first look without branching on what stands where. When the squares
        // two rows away are off the board, `along` still indexes a cell of the
        // grid (the general is in a palace), and its answer is masked off.
        const bool suspect =
            (At(leg) == kEmpty) & (IsAttacker(At(across), Kind::Horse) |
                                   (twoRowsAway & IsAttacker(At(along), Kind::Horse)));
        if (!suspect) return false;
        if (IsAttacker(At(across), Kind::Horse) && Reaches(across)) return true;
        return twoRowsAway && IsAttacker(At(along), Kind::Horse) && Reaches(along);
    }

    const Position& position_;
    const PieceCode* cells_;
    Square general_;
    int index_;
    bool mine_;
    PieceCode base_;
};

// Puts a piece on a square and empties the square it came from, for as long as
// the object lives.
class TrialMove {
  public:
    TrialMove(Board& board, Square from, Square to)
        : board_(board), move_{from, to}, captured_(MakeMove(board, move_)) {}
    ~TrialMove() { UnmakeMove(board_, move_, captured_); }
    TrialMove(const TrialMove&) = delete;
    TrialMove& operator=(const TrialMove&) = delete;

  private:
    Board& board_;
    Move move_;
    PieceCode captured_;
};

// The general of the top palace tried against the local pieces (mine), or that of
// the bottom palace against the opponent's.
bool GeneralAttacked(const Position& position, bool mine) {
    const Square general = FindGeneral(position.board, mine ? Palace::Top : Palace::Bottom);
    if (!IsSquare(general)) return false;
    return AttackSearch(position, general, mine).Found();
}

// Whether some legal move of the opponent's piece on `from` ends the check.
bool CanEndCheck(Position& position, Square from) {
    return ForEachCandidate(position.board, from, [&](Square to) {
        if (position.IsTheirs(position.board[to])) return false;
        if (!IsLegalMove(position, from.col, from.row, to.col, to.row, false)) return false;
        const TrialMove trial(position.board, from, to);
        return !GeneralAttacked(position, true);
    });
}

}  // namespace

bool IsGeneralAttacked(const Position& position, AttackMode mode) {
    return GeneralAttacked(position, mode == AttackMode::Winning);
}

bool ExposesOwnGeneral(Position& position, int fromCol, int fromRow, int toCol, int toRow) {
    if (position.IsMine(position.board(toCol, toRow))) return true;
    const TrialMove trial(position.board, {fromCol, fromRow}, {toCol, toRow});
    return GeneralAttacked(position, false);
}

bool IsCheckmate(Position& position) {
    for (int col = 1; col <= kColumns; ++col) {
        for (int row = 1; row <= kRows; ++row) {
            const Square from{col, row};
            if (position.IsTheirs(position.board[from]) && CanEndCheck(position, from)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace tolvan
