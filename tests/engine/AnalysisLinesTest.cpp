/*
 * Tests that AnalysisLines collects the engine's info lines by multipv slot and calls a set whole
 * only when every slot has reached one depth, that it has no more slots than the position has
 * moves, and that PvNotation writes a line as the move list would, stopping at the first move the
 * rules refuse.
 */
#include <gtest/gtest.h>

#include "engine/AnalysisLines.h"
#include "engine/PvNotation.h"
#include "engine/UciReply.h"
#include "record/IccsMove.h"
#include "record/RecordFen.h"

namespace tolvan {
namespace {

EngineInfo Info(const char* line) {
    return ReadUciLine(line).info;
}

TEST(AnalysisLines, ASetIsWholeOnlyWhenEveryLineHasReachedTheDepth) {
    AnalysisLines lines;
    lines.Begin(OpeningPosition());
    ASSERT_EQ(lines.LineCount(), 3);
    EXPECT_FALSE(lines.Take(Info("info depth 1 multipv 1 score cp 117 pv h1g3")));
    EXPECT_FALSE(lines.Take(Info("info depth 1 multipv 2 score cp 72 pv b1c3")));
    // A currmove line has no score or pv, so it completes nothing, even at a greater depth.
    EXPECT_FALSE(lines.Take(Info("info depth 3 currmove h3e3 currmovenumber 1")));
    EXPECT_TRUE(lines.Take(Info("info depth 1 multipv 3 score cp 56 pv h3e3")));
    EXPECT_EQ(lines.Depth(), 1);
    // Depth 2 under way: the panel keeps depth 1 until its three lines are in.
    EXPECT_FALSE(lines.Take(Info("info depth 2 multipv 1 score cp 117 pv h1g3 b8c8")));
    EXPECT_FALSE(lines.Take(Info("info depth 2 multipv 2 score cp 75 pv h3g3 h8c8")));
    ASSERT_EQ(lines.Lines().size(), 3u);
    // While depth 2 is incomplete, the third slot still holds its depth-1 line.
    EXPECT_EQ(lines.Lines()[2].pv.front(), *IccsMoveFromText("h2e2"));
    EXPECT_TRUE(lines.Take(Info("info depth 2 multipv 3 score cp 70 pv h3e3 i7i6")));
    EXPECT_EQ(lines.Depth(), 2);
    EXPECT_EQ(lines.Lines()[1].score.value, 75);
    EXPECT_EQ(lines.Lines()[1].pv.size(), 2u);
}

TEST(AnalysisLines, APositionWithFewerMovesThanLinesHasFewerLines) {
    // Green to move with the general alone in the corner of its palace: two moves.
    const auto position = GamePositionFromFen("3k5/9/9/9/9/9/9/9/9/5K3 b", nullptr);
    ASSERT_TRUE(position);
    AnalysisLines lines;
    lines.Begin(*position);
    ASSERT_EQ(lines.LineCount(), 2);
    EXPECT_FALSE(lines.Take(Info("info depth 4 multipv 1 score cp 0 pv d10d9")));
    EXPECT_TRUE(lines.Take(Info("info depth 4 multipv 2 score cp 0 pv d10e10")));
    // A multipv number beyond the line count does not make a new whole set.
    EXPECT_FALSE(lines.Take(Info("info depth 4 multipv 3 score cp 0 pv d10e10")));
}

TEST(PvNotation, ALineIsWrittenAsTheMoveListWritesItUpToAMoveOurRulesRefuse) {
    const std::vector<Move> pv{*IccsMoveFromText("h2e2"), *IccsMoveFromText("h9g7"),
                               *IccsMoveFromText("h0g2"), *IccsMoveFromText("a0a5")};
    // The fourth move, a0a5, is refused by the rules, so only three names are written.
    EXPECT_EQ(PvNotation(OpeningPosition(), pv),
              (std::vector<std::string>{"炮二平五", "馬8進7", "馬二進三"}));
}

}  // namespace
}  // namespace tolvan
