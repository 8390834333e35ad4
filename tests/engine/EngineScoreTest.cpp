/*
 * Table-driven checks of three score helpers. ForRed turns a score given for the side to move into
 * red's view, in pawns, with a signed mate distance. IsBetter ranks scores so that any mate given
 * beats every centipawn score and any mate suffered loses to them. AcceptsDrawOffer says when the
 * engine's own score is low enough to take a draw.
 */
#include <gtest/gtest.h>

#include "engine/EngineScore.h"
#include "rules/Board.h"

namespace tolvan {
namespace {

using Kind = EngineScore::Kind;

// A centipawn score is divided by 100 and its sign flipped when green is to move: 150 with green
// to move gives -1.5 for red. Mate 0 means the side to move is already mated, so with red to move
// it gives -kMatePawns and mateIn 0.
TEST(EngineScore, ScoresForTheSideToMoveAreTurnedToRedsSideInPawns) {
    const struct {
        EngineScore score;
        char toMove;
        double pawns;
        std::optional<int> mateIn;
    } cases[] = {
        {{Kind::Centipawns, 150}, kRedSide, 1.5, {}},
        {{Kind::Centipawns, 150}, kGreenSide, -1.5, {}},
        {{Kind::Centipawns, -37}, kGreenSide, 0.37, {}},
        {{Kind::Centipawns, 0}, kGreenSide, 0, {}},
        {{Kind::Mate, 3}, kRedSide, kMatePawns, 3},
        {{Kind::Mate, 3}, kGreenSide, -kMatePawns, -3},
        {{Kind::Mate, -2}, kGreenSide, kMatePawns, 2},
        {{Kind::Mate, 0}, kRedSide, -kMatePawns, 0},
        {{Kind::Mate, 0}, kGreenSide, kMatePawns, 0},
    };
    for (const auto& c : cases) {
        const RedEvaluation red = ForRed(c.score, c.toMove);
        // The score value and side are streamed so that a failing row can be found in the table.
        EXPECT_DOUBLE_EQ(red.pawns, c.pawns) << c.score.value << ' ' << c.toMove;
        EXPECT_EQ(red.mateIn, c.mateIn) << c.score.value << ' ' << c.toMove;
    }
}

// Each neighbouring pair is checked both ways. Mate 5 still beats 30000 centipawns, and mate 0
// ranks below mate -1.
TEST(EngineScore, MatesGivenBeatAllPawnsAndMatesSufferedLoseToThem) {
    // Best first.
    const EngineScore order[] = {
        {Kind::Mate, 1},        {Kind::Mate, 5},         {Kind::Centipawns, 30000},
        {Kind::Centipawns, 20}, {Kind::Centipawns, -20}, {Kind::Centipawns, -30000},
        {Kind::Mate, -6},       {Kind::Mate, -1},        {Kind::Mate, 0},
    };
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        EXPECT_TRUE(IsBetter(order[i], order[i + 1])) << i;
        EXPECT_FALSE(IsBetter(order[i + 1], order[i])) << i;
    }
    // The order is strict: a score is never better than itself.
    EXPECT_FALSE(IsBetter(order[3], order[3]));
}

// -151 accepts and -150 does not, so the cut lies strictly below -150 centipawns. Any mate against
// the engine accepts, mate 0 included, while a mate for it never does.
TEST(EngineScore, ADrawIsAcceptedOnlyWhenTheEngineIsClearlyWorse) {
    const struct {
        EngineScore own;
        bool accepts;
    } cases[] = {
        {{Kind::Centipawns, -151}, true}, {{Kind::Centipawns, -150}, false},
        {{Kind::Centipawns, 0}, false},   {{Kind::Centipawns, 400}, false},
        {{Kind::Mate, -4}, true},         {{Kind::Mate, 0}, true},
        {{Kind::Mate, 2}, false},
    };
    for (const auto& [own, accepts] : cases) {
        EXPECT_EQ(AcceptsDrawOffer(own), accepts) << static_cast<int>(own.kind) << ' ' << own.value;
    }
}

}  // namespace
}  // namespace tolvan
