#include "rules/Perft.h"

#include "rules/LegalMoves.h"
#include "rules/MakeMove.h"

namespace tolvan {
namespace {

// Takes its own copy: the legality tests write trial moves into it.
std::uint64_t CountFrom(Position position, int depth) {
    if (depth <= 0) return 1;
    std::uint64_t nodes = 0;
    ForEachLegalMove(position, [&](Move move) {
        // The last ply is only counted, not played.
        nodes += depth == 1 ? 1 : CountFrom(PlayAndPass(position, move), depth - 1);
    });
    return nodes;
}

}  // namespace

Position PlayAndPass(const Position& position, Move move) {
    Board board = position.board;
    MakeMove(board, move);
    return {HalfTurned(board), OtherSide(position.mySide)};
}

std::uint64_t Perft(const Position& position, int depth) {
    return CountFrom(position, depth);
}

std::vector<DivideRow> PerftDivide(const Position& position, int depth) {
    std::vector<DivideRow> rows;
    if (depth <= 0) return rows;
    Position scratch = position;
    ForEachLegalMove(scratch, [&](Move move) {
        rows.push_back({move, CountFrom(PlayAndPass(scratch, move), depth - 1)});
    });
    return rows;
}

}  // namespace tolvan
