// The moves left to a side that must not lose by the repetition rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rules/Fen.h"
#include "rules/LegalMoves.h"
#include "rules/RepetitionSafeMoves.h"

namespace tolvan {
namespace {

// "c3a3": files a..i, ranks 1..10 from red's side.
Move Uci(const std::string& text) {
    const auto square = [](char file, int rank) {
        return Square{file - 'a' + 1, kRows + 1 - rank};
    };
    return {square(text[0], text[1] - '0'), square(text[2], text[3] - '0')};
}

std::vector<Move> Legal(const GamePosition& position) {
    Position mover = MoverView(position);
    std::vector<Move> moves;
    ForEachLegalMove(mover, [&](Move m) { moves.push_back(SeatMove(m, position.toMove)); });
    return moves;
}

// Red's cannon chases green's chariot to and fro; the ninth move would lose.
TEST(RepetitionSafeMoves, LeaveOutOnlyTheMovesThatLoseAndNothingBeforeAnyDoes) {
    const auto view =
        PositionFromFen("2bakabnr/9/r1n1c4/2p1p1p1p/PP7/9/4P1P1P/2C3NC1/9/1NBAKAB1R w");
    ASSERT_TRUE(view);
    RepetitionJudge judge(FromSeatView(*view, view->mySide));
    EXPECT_TRUE(RepetitionSafeMoves(judge).empty()) << "nothing to leave out at the start";
    for (const char* m : {"c3a3", "a8b8", "a3b3", "b8a8", "b3a3", "a8b8", "a3b3", "b8a8"})
        judge.Play(Uci(m));

    const std::vector<Move> safe = RepetitionSafeMoves(judge);
    std::vector<Move> expected = Legal(judge.Current());
    std::erase(expected, Uci("b3a3"));
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(safe, expected);

    RepetitionJudge lost = judge;
    const RepetitionVerdict verdict = lost.Play(Uci("b3a3"));
    EXPECT_TRUE(LosesFor(verdict, kRedSide));
    EXPECT_FALSE(LosesFor(verdict, kGreenSide));
}

}  // namespace
}  // namespace tolvan
