#include "match/PositionDigest.h"

#include "rules/Fen.h"

namespace tolvan {

std::uint64_t Fnv1a64(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

std::uint64_t PositionDigest(const Position& seatView, char toMove) {
    // The FEN writer takes the side to move at the bottom.
    const bool turned = (seatView.mySide == kRedSide) != (toMove == kRedSide);
    const Position moverView{turned ? HalfTurned(seatView.board) : seatView.board, toMove};
    return Fnv1a64(FenFromPosition(moverView));
}

std::uint64_t PositionDigest(const GamePosition& position) {
    return Fnv1a64(FenFromPosition(MoverView(position)));
}

}  // namespace tolvan
