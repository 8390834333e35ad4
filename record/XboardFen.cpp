#include "record/XboardFen.h"

#include "rules/Fen.h"

namespace tolvan {
namespace {

char XboardLetter(char letter) {
    switch (letter) {
        case 'N':
            return 'H';
        case 'B':
            return 'E';
        case 'n':
            return 'h';
        case 'b':
            return 'e';
        default:
            return letter;
    }
}

}  // namespace

std::string XboardFen(const GamePosition& position) {
    // The game's own FEN, "placement w", with XBoard's letters in the placement.
    std::string fen = FenFromPosition(MoverView(position));
    const std::size_t placementEnd = fen.find(' ');
    for (std::size_t i = 0; i < placementEnd; ++i) fen[i] = XboardLetter(fen[i]);
    return fen + " 0 1";
}

}  // namespace tolvan
