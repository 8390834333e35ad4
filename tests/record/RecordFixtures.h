// Positions, random games and encodings for the record tests.
#pragma once

#include <iconv.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "record/GameRecord.h"
#include "rules/GamePosition.h"
#include "rules/LegalMoves.h"
#include "tests/rules/TestPosition.h"

namespace tolvan {

// Pieces in red's frame.
inline GamePosition PlacedGame(const std::vector<Piece>& pieces, char toMove = kRedSide) {
    return {Placed(kRedSide, pieces).board, toMove};
}

inline std::vector<Move> LegalRecordMoves(const GamePosition& position) {
    Position view = MoverView(position);
    std::vector<Move> moves;
    ForEachLegalMove(view, [&](Move m) { moves.push_back(SeatMove(m, position.toMove)); });
    return moves;
}

// Up to `plies` moves picked at random among the legal ones; fewer when the
// side to move has none.
inline GameRecord RandomGame(std::mt19937& rng, const GamePosition& start, int plies) {
    GameRecord record;
    record.start = start;
    GamePosition position = start;
    for (int ply = 0; ply < plies; ++ply) {
        const std::vector<Move> moves = LegalRecordMoves(position);
        if (moves.empty()) break;
        const Move move = moves[rng() % moves.size()];
        record.moves.push_back(RecordMove(position, move));
        position = Played(position, move);
    }
    return record;
}

// UTF-8 text in another encoding, for sample files as other programs save them.
inline std::string Encoded(std::string_view utf8, const char* charset) {
    const iconv_t cd = iconv_open(charset, "UTF-8");
    std::string out(utf8.size() * 2 + 16, '\0');
    char* src = const_cast<char*>(utf8.data());
    std::size_t srcLeft = utf8.size();
    char* dst = out.data();
    std::size_t dstLeft = out.size();
    iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    out.resize(out.size() - dstLeft);
    return out;
}

}  // namespace tolvan
