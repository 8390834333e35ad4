#include "rules/Legality.h"

#include <cstdlib>

#include "rules/Palace.h"

namespace tolvan {
namespace {

struct Step {
    int fc, fr, tc, tr;
    int dc() const { return tc - fc; }
    int dr() const { return tr - fr; }
};

constexpr int Sign(int v) {
    return (v > 0) - (v < 0);
}

// The mover's colour comes from the side it plays for, not from its code.
bool MoverIsRed(const Position& position, bool mine) {
    return (position.mySide == kRedSide) == mine;
}

bool IsMoversColour(PieceCode code, bool moverIsRed) {
    return moverIsRed ? IsRed(code) : IsGreen(code);
}

// The local player's pieces live on the bottom half; the opponent's on the top.
Palace OwnPalace(bool mine) {
    return mine ? Palace::Bottom : Palace::Top;
}
Palace OpposingPalace(bool mine) {
    return mine ? Palace::Top : Palace::Bottom;
}
bool InOwnHalf(int row, bool mine) {
    return mine ? row >= 6 : row <= 5;
}

// Pieces strictly between two squares of one column or one row.
int PiecesBetween(const Board& board, const Step& s) {
    const auto& cells = board.cells();
    const int stride = s.dc() == 0 ? Sign(s.dr()) : kRows * Sign(s.dc());
    const int end = CellIndex(s.tc, s.tr);
    int count = 0;
    for (int i = CellIndex(s.fc, s.fr) + stride; i != end; i += stride) {
        count += cells[i] != kEmpty;
    }
    return count;
}

bool ColumnClearBetween(const Board& board, int col, int rowA, int rowB) {
    const int low = rowA < rowB ? rowA : rowB;
    const int high = rowA < rowB ? rowB : rowA;
    for (int row = low + 1; row < high; ++row) {
        if (board(col, row) != kEmpty) return false;
    }
    return true;
}

bool KeepsLine(const Step& s) {
    return s.dc() == 0 || s.dr() == 0;
}

// The general may cross the board along an open column to take the other general.
bool CapturesFacingGeneral(const Position& position, const Step& s, bool mine) {
    const PieceCode otherGeneral = MoverIsRed(position, mine) ? 'a' : '1';
    if (position.board(s.tc, s.tr) != otherGeneral) return false;
    // With no general in the opposing palace there is nothing to face: the
    // general is left with its ordinary steps.
    const Square facing = FindGeneral(position.board, OpposingPalace(mine));
    if (!IsSquare(facing) || s.tc != facing.col) return false;
    return ColumnClearBetween(position.board, facing.col, s.fr, facing.row);
}

bool GeneralMoves(const Position& position, const Step& s, bool mine) {
    if (!KeepsLine(s)) return false;
    if (s.tc < 4 || s.tc > 6) return false;
    if (std::abs(s.dc()) > 1) return false;
    if (CapturesFacingGeneral(position, s, mine)) return true;
    if (std::abs(s.dr()) == 1 && !InPalaceRows(s.tr, OwnPalace(mine))) return false;
    return std::abs(s.dr()) <= 1;
}

bool ChariotMoves(const Board& board, const Step& s) {
    return KeepsLine(s) && PiecesBetween(board, s) == 0;
}

bool HorseMoves(const Board& board, const Step& s) {
    const int adc = std::abs(s.dc()), adr = std::abs(s.dr());
    if (!((adc == 1 && adr == 2) || (adc == 2 && adr == 1))) return false;
    // The leg is the square next to the horse along the two-square part of the jump.
    const int legCol = adc == 2 ? s.fc + Sign(s.dc()) : s.fc;
    const int legRow = adr == 2 ? s.fr + Sign(s.dr()) : s.fr;
    return board(legCol, legRow) == kEmpty;
}

bool CannonMoves(const Board& board, const Step& s) {
    if (!KeepsLine(s)) return false;
    const int screens = PiecesBetween(board, s);
    return board(s.tc, s.tr) == kEmpty ? screens == 0 : screens == 1;
}

bool AdvisorMoves(const Step& s, bool mine) {
    if (std::abs(s.dc()) != 1 || std::abs(s.dr()) != 1) return false;
    return s.tc >= 4 && s.tc <= 6 && InPalaceRows(s.tr, OwnPalace(mine));
}

bool ElephantMoves(const Board& board, const Step& s, bool mine) {
    if (std::abs(s.dc()) != 2 || std::abs(s.dr()) != 2) return false;
    if (!InOwnHalf(s.tr, mine)) return false;
    return board(s.fc + s.dc() / 2, s.fr + s.dr() / 2) == kEmpty;
}

bool SoldierMoves(const Step& s, bool mine) {
    if (!KeepsLine(s) || std::abs(s.dc()) > 1 || std::abs(s.dr()) > 1) return false;
    // The local player's soldiers go toward row 1, the opponent's toward row 10.
    if (mine ? s.dr() > 0 : s.dr() < 0) return false;
    // Sideways only once across the river, judged where the soldier stands.
    if (s.dc() != 0 && InOwnHalf(s.fr, mine)) return false;
    return true;
}

}  // namespace

bool IsLegalMove(const Position& position, int fromCol, int fromRow, int toCol, int toRow,
                 bool mine) {
    const Board& board = position.board;
    if (IsMoversColour(board(toCol, toRow), MoverIsRed(position, mine))) return false;
    const Step s{fromCol, fromRow, toCol, toRow};
    switch (KindOf(board(fromCol, fromRow))) {
        case Kind::General:
            return GeneralMoves(position, s, mine);
        case Kind::Chariot:
            return ChariotMoves(board, s);
        case Kind::Horse:
            return HorseMoves(board, s);
        case Kind::Cannon:
            return CannonMoves(board, s);
        case Kind::Advisor:
            return AdvisorMoves(s, mine);
        case Kind::Elephant:
            return ElephantMoves(board, s, mine);
        case Kind::Soldier:
            return SoldierMoves(s, mine);
        case Kind::None:
            return false;
    }
    return false;
}

}  // namespace tolvan
