/*
 * Computes the squares one piece attacks on any occupancy, and from that the attackers of a
 * square, check on a general, and the pieces pinned before a general. AttackSet picks step or line
 * helpers by kind, and Reach decides whether the palace, the own half and the soldier's river
 * limit apply. AttackersOf runs the cheap geometric MayReach test before building each candidate's
 * Confined set. GeneralBlockers collects enemy pieces that are blocked from the general, then
 * counts what stands on each one's path.
 */
#include "rules/AttackSets.h"

#include <cstdlib>

#include "rules/Candidates.h"

namespace tolvan {
namespace {

using candidates_detail::kDiagonal;
using candidates_detail::kElephantJump;
using candidates_detail::kHorseJump;
using candidates_detail::kOrthogonal;
using candidates_detail::Offset;

bool Occupied(const Board& board, Square s) {
    return board[s] != kEmpty;
}

// Red's palace is columns 4..6 from row 8 on, green's columns 4..6 of rows 1..3.
bool InPalace(Square s, bool red) {
    return s.col >= 4 && s.col <= 6 && (red ? s.row >= 8 : s.row <= 3);
}

// The river lies between rows 5 and 6.
bool InOwnHalf(Square s, bool red) {
    return red ? s.row >= 6 : s.row <= 5;
}

// keep receives both the target and the offset, so a block can be judged from the jump's
// direction.
template <std::size_t N, class Keep>
void AddSteps(Square from, const Offset (&offsets)[N], Keep keep, SquareSet& out) {
    for (const Offset& o : offsets) {
        const Square to{from.col + o.dc, from.row + o.dr};
        if (IsSquare(to) && keep(to, o)) out.set(CellOf(to));
    }
}

// A chariot reaches every square up to and including the first piece; a
// cannon only the piece beyond its screen.
void AddLines(const Board& board, Square from, bool cannon, SquareSet& out) {
    auto add = [&](Square to) {
        if (!cannon || Occupied(board, to)) out.set(CellOf(to));
        return false;
    };
    candidates_detail::VisitLines(board, from, cannon, add);
}

// The horse is stopped by a piece on its leg, the square next to it along the
// long part of the jump; the elephant by one on the square it jumps across.
bool HorseLegFree(const Board& board, Square from, Offset o) {
    // For a jump of (1, -2) the leg is one row along dr: (from.col, from.row - 1).
    const Square leg{from.col + (std::abs(o.dc) == 2 ? o.dc / 2 : 0),
                     from.row + (std::abs(o.dr) == 2 ? o.dr / 2 : 0)};
    return !Occupied(board, leg);
}

bool ElephantEyeFree(const Board& board, Square from, Offset o) {
    // The eye is the midpoint of the jump: (+2, +2) checks (col+1, row+1).
    return !Occupied(board, {from.col + o.dc / 2, from.row + o.dr / 2});
}

void AddSoldier(Square from, bool red, bool confined, SquareSet& out) {
    // Red moves toward row 1, so forward is -1 for red and +1 for green. A backward step is never
    // added, and sideways steps count only across the river or under Free reach.
    const int forward = red ? -1 : 1;
    const bool sideways = !confined || !InOwnHalf(from, red);
    AddSteps(
        from, kOrthogonal,
        [&](Square, Offset o) { return o.dr == forward || (o.dr == 0 && sideways); }, out);
}

// Tests distance alone, ignoring blocks and direction; a soldier one step behind its target still
// passes, and AttackSet decides.
bool MayReach(Kind kind, Square from, Square target) {
    const int dc = std::abs(from.col - target.col), dr = std::abs(from.row - target.row);
    switch (kind) {
        case Kind::Chariot:
        case Kind::Cannon:
            return dc == 0 || dr == 0;
        case Kind::Horse:
            return (dc == 1 && dr == 2) || (dc == 2 && dr == 1);
        case Kind::Elephant:
            return dc == 2 && dr == 2;
        case Kind::Advisor:
            return dc == 1 && dr == 1;
        case Kind::General:
        case Kind::Soldier:
            return dc + dr == 1;
        case Kind::None:
            return false;
    }
    return false;
}

}  // namespace

SquareSet AttackSet(const Board& board, Square from, PieceCode piece, Reach reach) {
    SquareSet out;
    const bool red = IsRed(piece);
    const bool confined = reach == Reach::Confined;
    switch (KindOf(piece)) {
        case Kind::Chariot:
            AddLines(board, from, false, out);
            break;
        case Kind::Cannon:
            AddLines(board, from, true, out);
            break;
        case Kind::Horse:
            AddSteps(
                from, kHorseJump, [&](Square, Offset o) { return HorseLegFree(board, from, o); },
                out);
            break;
        case Kind::Elephant:
            AddSteps(
                from, kElephantJump,
                [&](Square to, Offset o) {
                    return ElephantEyeFree(board, from, o) && (!confined || InOwnHalf(to, red));
                },
                out);
            break;
        case Kind::Advisor:
            AddSteps(
                from, kDiagonal, [&](Square to, Offset) { return !confined || InPalace(to, red); },
                out);
            break;
        case Kind::General:
            AddSteps(
                from, kOrthogonal,
                [&](Square to, Offset) { return !confined || InPalace(to, red); }, out);
            break;
        case Kind::Soldier:
            AddSoldier(from, red, confined, out);
            break;
        case Kind::None:
            break;
    }
    return out;
}

SquareSet AttackersOf(const Board& board, Square target, bool red) {
    SquareSet attackers;
    const int t = CellOf(target);
    // The final test uses the Confined set, so a soldier that has not crossed the river does not
    // attack sideways.
    ForEachCell(PiecesOf(board, red), [&](int cell) {
        const Square from = SquareAt(cell);
        const PieceCode piece = board[from];
        if (MayReach(KindOf(piece), from, target) &&
            AttackSet(board, from, piece, Reach::Confined).test(t)) {
            attackers.set(cell);
        }
    });
    return attackers;
}

Square GeneralOf(const Board& board, bool red) {
    const PieceCode general = red ? '1' : 'a';
    const auto& cells = board.cells();
    for (int i = 0; i < kCells; ++i) {
        if (cells[i] == general) return SquareAt(i);
    }
    return {};
}

bool GeneralInCheck(const Board& board, bool red) {
    const Square general = GeneralOf(board, red);
    // A board without that general is never in check.
    return IsSquare(general) && AttackersOf(board, general, !red).any();
}

namespace {

// Squares strictly between two squares of one line.
SquareSet Between(Square a, Square b) {
    SquareSet set;
    // dc and dr are the signs of the difference, -1, 0 or 1. For a=(5,10) and b=(5,6) the set is
    // rows 9, 8 and 7. The squares must share a line or an exact diagonal, as an elephant's eye
    // does.
    const int dc = (b.col > a.col) - (b.col < a.col), dr = (b.row > a.row) - (b.row < a.row);
    for (Square s{a.col + dc, a.row + dr}; s != b; s.col += dc, s.row += dr) set.set(CellOf(s));
    return set;
}

// The square that stops a horse on `horse` from taking on `target` (a horse's
// jump away): next to the horse, diagonally next to the target.
Square HorseLeg(Square horse, Square target) {
    // Horse at (3,5) and target (4,7): dr = 2, so the leg is (3,6).
    const int dc = target.col - horse.col, dr = target.row - horse.row;
    return {horse.col + (std::abs(dc) == 2 ? dc / 2 : 0),
            horse.row + (std::abs(dr) == 2 ? dr / 2 : 0)};
}

// An enemy piece that would attack the general if pieces between were gone,
// and does not now.
struct Sniper {
    Square at;
    Kind kind;
};

}  // namespace

SquareSet GeneralBlockers(const Board& board, bool red) {
    SquareSet blockers;
    const Square general = GeneralOf(board, red);
    if (!IsSquare(general)) return blockers;
    const int g = CellOf(general);
    Sniper snipers[32];
    int count = 0;
    Board lifted = board;  // the sliding snipers (all but cannons) taken off
    ForEachCell(PiecesOf(board, !red), [&](int cell) {
        const Square at = SquareAt(cell);
        const Kind kind = KindOf(board[at]);
        // Soldiers, advisors and generals attack only adjacent squares, so nothing can stand
        // between them and the general.
        if (kind != Kind::Chariot && kind != Kind::Cannon && kind != Kind::Horse &&
            kind != Kind::Elephant) {
            return;
        }
        if (!MayReach(kind, at, general)) return;
        // A piece that already attacks the general is a checker, not a sniper.
        if (AttackSet(board, at, board[at], Reach::Free).test(g)) return;
        snipers[count++] = {at, kind};
        // Taking these off keeps one sniper standing in another's path from counting as a blocker.
        // A cannon's path is counted on the unchanged board, where any piece can serve as a
        // screen.
        if (kind != Kind::Cannon) lifted[at] = kEmpty;
    });
    for (int i = 0; i < count; ++i) {
        const Sniper& s = snipers[i];
        SquareSet between;
        if (s.kind == Kind::Horse) {
            between.set(CellOf(HorseLeg(s.at, general)));
        } else {
            between = Between(general, s.at);
        }
        const Board& occupancy = s.kind == Kind::Cannon ? board : lifted;
        SquareSet standing;
        ForEachCell(between, [&](int cell) {
            if (occupancy.cells()[cell] != kEmpty) standing.set(cell);
        });
        const std::size_t n = standing.count();
        // A cannon with one piece between would already attack and was skipped. With two between,
        // it attacks once either one leaves, so both count. Example: general (5,10), pieces at
        // (5,8) and (5,7), cannon (5,4): n = 2.
        if (n == 1 || (s.kind == Kind::Cannon && n == 2)) blockers |= standing;
    }
    return blockers;
}

}  // namespace tolvan
