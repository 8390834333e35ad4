#include "rules/Chase.h"

#include "rules/AttackSets.h"

namespace tolvan {
namespace {

SquareSet Column(int col) {
    SquareSet set;
    for (int row = 1; row <= kRows; ++row) set.set(CellIndex(col, row));
    return set;
}

SquareSet Row(int row) {
    SquareSet set;
    for (int col = 1; col <= kColumns; ++col) set.set(CellIndex(col, row));
    return set;
}

// The whole row or column through two squares of one line.
SquareSet LineThrough(Square a, Square b) {
    return a.row == b.row ? Row(a.row) : Column(a.col);
}

SquareSet Neighbours(Square s, bool diagonal) {
    SquareSet set;
    for (int dc = -1; dc <= 1; ++dc) {
        for (int dr = -1; dr <= 1; ++dr) {
            const bool isDiagonal = dc != 0 && dr != 0;
            const Square n{s.col + dc, s.row + dr};
            if ((dc != 0 || dr != 0) && isDiagonal == diagonal && IsSquare(n)) set.set(CellOf(n));
        }
    }
    return set;
}

SquareSet RowAndColumn(Square s) {
    SquareSet set = Row(s.row) | Column(s.col);
    set.reset(CellOf(s));
    return set;
}

class ChaseFinder {
  public:
    explicit ChaseFinder(const ChaseInput& in)
        : in_(in),
          board_(in.board),
          victimRed_(in.victimRed),
          victim_(PiecesOf(board_, victimRed_)),
          victimGeneral_(GeneralOf(board_, victimRed_)),
          moverGeneral_(GeneralOf(board_, !victimRed_)),
          pins_(in.blockers[victimRed_ ? 0 : 1]) {
        AddFacingGeneralPins();
        neverChased_ = PiecesOf(board_, victimRed_, Kind::General) | UncrossedSoldiers();
    }

    SquareSet Find() {
        DirectAttacks();
        DiscoveredAttacks();
        NewPins();
        NewDiscoveredChecks();
        return chased_;
    }

  private:
    SquareSet UncrossedSoldiers() const {
        SquareSet set;
        ForEachCell(PiecesOf(board_, victimRed_, Kind::Soldier), [&](int cell) {
            const int row = SquareAt(cell).row;
            if (victimRed_ ? row >= 6 : row <= 5) set.set(cell);
        });
        return set;
    }

    // With both generals on one column, the victim's only other piece on it
    // may not leave it.
    void AddFacingGeneralPins() {
        if (!IsSquare(moverGeneral_) || !IsSquare(victimGeneral_)) return;
        SquareSet column = victim_ & Column(moverGeneral_.col);
        if (!column.test(CellOf(victimGeneral_))) return;
        column.reset(CellOf(victimGeneral_));
        if (column.count() <= 1) pins_ |= column;
    }

    SquareSet VictimOf(Kind kind) const { return PiecesOf(board_, victimRed_, kind); }

    // The victim's pieces of the attacker's own kind attack back, so they
    // are not chased, unless pinned; a horse whose jumps are not all open
    // may be attacked by a horse it cannot attack.
    SquareSet DropMutual(Square attacker, Kind kind, SquareSet attacks) const {
        const SquareSet same = attacks & VictimOf(kind);
        if (kind == Kind::Horse && (Neighbours(attacker, true) & Occupied()).any()) {
            ForEachCell(same, [&](int cell) {
                const Square h = SquareAt(cell);
                if (AttackSet(board_, h, board_[h], Reach::Free).test(CellOf(attacker))) {
                    attacks.reset(cell);
                }
            });
            return attacks;
        }
        return attacks & (~VictimOf(kind) | pins_);
    }

    SquareSet Occupied() const { return victim_ | PiecesOf(board_, !victimRed_); }

    // Protected only by the general, on a line the mover's general sees: the
    // general may not take there.
    bool Unprotected(Square attacker, int target) const {
        Board lifted = board_;
        lifted[attacker] = kEmpty;
        const SquareSet roots = AttackersOf(lifted, SquareAt(target), victimRed_) & ~pins_;
        if (roots.none()) return true;
        if (!IsSquare(victimGeneral_) || !IsSquare(moverGeneral_)) return false;
        SquareSet generalOnly;
        generalOnly.set(CellOf(victimGeneral_));
        if (roots != generalOnly) return false;
        // As far as a chariot on the mover's general's square would reach.
        return AttackSet(lifted, moverGeneral_, '2', Reach::Free).test(target);
    }

    void Add(Square attacker, Kind kind, SquareSet attacks) {
        if ((attacks & ~chased_).none()) return;
        attacks &= ~neverChased_;
        if (kind == Kind::Horse || kind == Kind::Cannon)
            chased_ |= attacks & VictimOf(Kind::Chariot);
        if (kind == Kind::Elephant || kind == Kind::Advisor) {
            chased_ |= attacks &
                       (VictimOf(Kind::Chariot) | VictimOf(Kind::Cannon) | VictimOf(Kind::Horse));
        }
        attacks = DropMutual(attacker, kind, attacks);
        ForEachCell(attacks, [&](int target) {
            if (Unprotected(attacker, target)) chased_.set(target);
        });
    }

    // The moved piece's attacks; a chariot or cannon counts none along the
    // line it moved on.
    void DirectAttacks() {
        const Square to = in_.move.to;
        const Kind kind = KindOf(board_[to]);
        if (kind == Kind::General || kind == Kind::Soldier) return;
        SquareSet attacks = AttackSet(board_, to, board_[to], Reach::Confined) & victim_;
        if (kind == Kind::Chariot || kind == Kind::Cannon) {
            attacks &= ~LineThrough(in_.move.from, to);
        }
        Add(to, kind, attacks);
    }

    // Attacks the move opened for another piece: a horse's leg or an
    // elephant's eye freed, a screen or a block moved on a line.
    void DiscoveredAttacks() {
        const Move m = in_.move;
        const bool moverRed = !victimRed_;
        const SquareSet candidates =
            (Neighbours(m.from, false) & PiecesOf(board_, moverRed, Kind::Horse)) |
            (Neighbours(m.from, true) & PiecesOf(board_, moverRed, Kind::Elephant)) |
            (RowAndColumn(m.from) & (PiecesOf(board_, moverRed, Kind::Chariot) |
                                     PiecesOf(board_, moverRed, Kind::Cannon))) |
            (RowAndColumn(m.to) & PiecesOf(board_, moverRed, Kind::Cannon));
        Board before = board_;
        if (!in_.captured) before[m.to] = kEmpty;
        before[m.from] = board_[m.to];
        ForEachCell(candidates, [&](int cell) {
            const Square s = SquareAt(cell);
            const PieceCode piece = board_[s];
            const SquareSet discovered = victim_ & AttackSet(board_, s, piece, Reach::Free) &
                                         ~AttackSet(before, s, piece, Reach::Free);
            Add(s, KindOf(piece), discovered);
        });
    }

    SquareSet NewlyBlocking() const {
        return in_.blockers[victimRed_ ? 0 : 1] & ~in_.victimBlockersBefore;
    }

    // A defender newly pinned protects nothing it attacks that the mover
    // attacks with a piece free to take.
    void NewPins() {
        const SquareSet moverFree = ~in_.blockers[victimRed_ ? 1 : 0];
        ForEachCell(NewlyBlocking() & victim_, [&](int cell) {
            const Square s = SquareAt(cell);
            const SquareSet fakeRooted =
                victim_ & ~neverChased_ & AttackSet(board_, s, board_[s], Reach::Free);
            ForEachCell(fakeRooted, [&](int target) {
                if ((AttackersOf(board_, SquareAt(target), !victimRed_) & moverFree).any()) {
                    chased_.set(target);
                }
            });
        });
    }

    // A mover's piece that now uncovers check when it moves threatens what it
    // attacks, unless the general could take back.
    void NewDiscoveredChecks() {
        if (!IsSquare(victimGeneral_)) return;
        const SquareSet generalReach =
            AttackSet(board_, victimGeneral_, board_[victimGeneral_], Reach::Confined);
        ForEachCell(NewlyBlocking() & ~victim_ & Occupied(), [&](int cell) {
            const Square s = SquareAt(cell);
            SquareSet attacks = AttackSet(board_, s, board_[s], Reach::Confined) & victim_;
            chased_ |= attacks & ~generalReach;
            attacks &= generalReach;
            Board lifted = board_;
            lifted[s] = kEmpty;
            lifted[victimGeneral_] = kEmpty;
            ForEachCell(attacks, [&](int target) {
                if (AttackersOf(lifted, SquareAt(target), !victimRed_).any()) chased_.set(target);
            });
        });
    }

    const ChaseInput& in_;
    const Board& board_;
    bool victimRed_;
    SquareSet victim_;
    Square victimGeneral_;
    Square moverGeneral_;
    SquareSet pins_;
    SquareSet neverChased_;
    SquareSet chased_;
};

}  // namespace

SquareSet ChasedBy(const ChaseInput& input) {
    return ChaseFinder(input).Find();
}

}  // namespace tolvan
