/*
 * Tests ReadUciLine, which sorts each engine line into a reply kind and reads info and bestmove
 * lines into fields. Moves are written with ranks 1 to 10 by the engine and come out as the same
 * board moves that ICCS text writes with ranks 0 to 9. Iccs builds the expected moves and assumes
 * its text is valid.
 */
#include <gtest/gtest.h>

#include "engine/UciReply.h"
#include "record/IccsMove.h"

namespace tolvan {
namespace {

Move Iccs(const char* text) {
    return *IccsMoveFromText(text);
}

// Lines with unknown words count as Other, not Malformed. Malformed covers a missing or
// non-numeric value, an unknown score kind, multipv 0, a bad pv move and a depth that overflows.
TEST(UciReply, EachLineIsReadIntoItsKind) {
    const struct {
        const char* line;
        UciReplyKind kind;
    } cases[] = {
        {"uciok", UciReplyKind::UciOk},
        {"readyok", UciReplyKind::ReadyOk},
        {"id name Fairy-Stockfish 11.1 LB 64", UciReplyKind::IdName},
        {"id author Someone", UciReplyKind::Other},
        {"option name Hash type spin default 16 min 1 max 131072", UciReplyKind::Other},
        {"Fairy-Stockfish 11.1 LB 64 by Fabian Fichter", UciReplyKind::Other},
        {"info string variant xiangqi", UciReplyKind::Other},
        {"info depth 3 currmove h3e3 currmovenumber 1", UciReplyKind::Info},
        {"bestmove h3e3 ponder h8e8", UciReplyKind::BestMove},
        {"bestmove (none)", UciReplyKind::BestMove},
        {"bestmove e2", UciReplyKind::Malformed},
        {"bestmove", UciReplyKind::Malformed},
        {"info depth x", UciReplyKind::Malformed},
        {"info depth 4 score cp", UciReplyKind::Malformed},
        {"info depth 4 score knots 3", UciReplyKind::Malformed},
        {"info depth 4 multipv 0", UciReplyKind::Malformed},
        {"info depth 4 score cp 10 pv h3e3 zz", UciReplyKind::Malformed},
        {"info depth 99999999999999", UciReplyKind::Malformed},
        // A score the other side's view cannot hold: -1 times it is no int.
        {"info depth 4 score cp -2147483648 pv h10g8", UciReplyKind::Malformed},
        {"info depth 4 score mate -2147483648", UciReplyKind::Malformed},
        {"info depth 4 score cp -2147483647 pv h10g8", UciReplyKind::Info},
    };
    for (const auto& [line, kind] : cases) EXPECT_EQ(ReadUciLine(line).kind, kind) << line;
}

// Each UCI rank is one higher than its ICCS rank: h1g3 is read as h0g2. The nps and tbhits fields
// are read past without breaking the parse.
TEST(UciReply, AnInfoLineGivesItsDepthScoreLineNumberAndMoves) {
    const UciReply reply = ReadUciLine(
        "info depth 5 seldepth 6 multipv 2 score cp -117 nodes 2842 nps 101500 tbhits 0 "
        "time 28 pv h1g3 b8c8 a10a9");
    ASSERT_EQ(reply.kind, UciReplyKind::Info);
    const EngineInfo& info = reply.info;
    EXPECT_EQ(info.depth, 5);
    EXPECT_EQ(info.multiPv, 2);
    EXPECT_EQ(info.nodes, 2842);
    EXPECT_EQ(info.timeMs, 28);
    ASSERT_TRUE(info.score);
    EXPECT_EQ(*info.score, (EngineScore{EngineScore::Kind::Centipawns, -117}));
    const std::vector<Move> pv{Iccs("h0g2"), Iccs("b7c7"), Iccs("a9a8")};
    EXPECT_EQ(info.pv, pv);
}

// A bound after the score is kept with it as Lower.
TEST(UciReply, MateScoresAndBoundsAreKept) {
    const auto mate = ReadUciLine("info depth 9 score mate -3 pv a1a2").info.score;
    ASSERT_TRUE(mate);
    EXPECT_EQ(*mate, (EngineScore{EngineScore::Kind::Mate, -3}));
    const auto bound = ReadUciLine("info depth 9 score cp 40 lowerbound nodes 5").info.score;
    ASSERT_TRUE(bound);
    EXPECT_EQ(*bound, (EngineScore{EngineScore::Kind::Centipawns, 40, EngineScore::Bound::Lower}));
}

// Any ponder move after the best move is skipped, and both "(none)" and "0000" give no best move.
TEST(UciReply, ABestMoveIsInRedsFrameAndNoMoveIsNone) {
    const UciReply move = ReadUciLine("bestmove a10a9 ponder b1c3");
    ASSERT_TRUE(move.bestMove);
    EXPECT_EQ(*move.bestMove, Iccs("a9a8"));
    EXPECT_FALSE(ReadUciLine("bestmove (none)").bestMove);
    EXPECT_FALSE(ReadUciLine("bestmove 0000").bestMove);
}

}  // namespace
}  // namespace tolvan
