#include "rules/Setup.h"

namespace tolvan {

HandicapRemoval HandicapSquares(SetupSide side, int handicap) {
    // In red's own view; red gives the handicap, so these are the bottom pieces.
    static constexpr HandicapRemoval kRedView[] = {
        {},
        {{{{9, 10}, {}}}, 1},           // one chariot
        {{{{8, 10}, {}}}, 1},           // one horse
        {{{{8, 8}, {}}}, 1},            // one cannon
        {{{{1, 10}, {9, 10}}}, 2},      // both chariots
        {{{{2, 10}, {8, 10}}}, 2},      // both horses
        {{{{2, 8}, {8, 8}}}, 2},        // both cannons
    };
    if (side == SetupSide::None || handicap < 1 || handicap > 6) return {};
    HandicapRemoval removal = kRedView[handicap];
    if (side == SetupSide::Green) {
        for (int i = 0; i < removal.count; ++i) removal.squares[i] = Mirror(removal.squares[i]);
    }
    return removal;
}

void SetUpBoard(Board& board, SetupSide side, int handicap) {
    board.Clear();
    if (side == SetupSide::None) return;
    for (const auto& spec : kPieceImages) board[OpeningSquare(spec, side)] = spec.code;
    const HandicapRemoval removal = HandicapSquares(side, handicap);
    for (int i = 0; i < removal.count; ++i) board[removal.squares[i]] = kEmpty;
}

}  // namespace tolvan
