#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "rules/Fen.h"
#include "rules/Perft.h"

namespace tolvan {
namespace {

struct PerftRow {
    const char* name;
    const char* fen;
    int depth;
    std::uint64_t nodes;
};

class PerftCounts : public ::testing::TestWithParam<PerftRow> {};

TEST_P(PerftCounts, MatchTheKnownCount) {
    const PerftRow& row = GetParam();
    const auto position = PositionFromFen(row.fen);
    ASSERT_TRUE(position);
    EXPECT_EQ(Perft(*position, row.depth), row.nodes);
}

// The small positions were counted by hand; the comments give the count.
INSTANTIATE_TEST_SUITE_P(
    Table, PerftCounts,
    ::testing::Values(PerftRow{"Opening1", kOpeningFen.data(), 1, 44},
                      PerftRow{"Opening2", kOpeningFen.data(), 2, 1920},
                      PerftRow{"Opening3", kOpeningFen.data(), 3, 79666},
                      PerftRow{"Opening4", kOpeningFen.data(), 4, 3290240},
                      // The general may not step onto the other general's open column: 2 steps.
                      PerftRow{"FlyingGeneralStep", "3k5/9/9/9/9/9/9/9/9/4K4 w", 1, 2},
                      // ... and then black has 2 after K to f0 and 1 after K to e1.
                      PerftRow{"FlyingGeneralBothSides", "3k5/9/9/9/9/9/9/9/9/4K4 w", 2, 3},
                      // The horse between the generals cannot move at all: 3 general steps.
                      PerftRow{"PinnedByTheFacingGeneral", "4k4/9/9/9/4N4/9/9/9/9/4K4 w", 1, 3},
                      // Cannon: takes the rook over one screen, not the horse over two, and
                      // not the adjacent pawn: 9; general 2; pawn across the river 3.
                      PerftRow{"CannonScreens", "r4k3/9/9/p8/C2P1p1n1/9/9/9/9/3K5 w", 1, 14},
                      // Horse with two legs blocked: 3; pawn 1; rook 17; general 1 (e1 is
                      // attacked along rank 1).
                      PerftRow{"HorseLegs", "5k3/9/9/9/9/4p4/4NP3/2R6/5r3/3K5 w", 1, 22},
                      // Elephants: the river bank one 2, the corner one 1 (eye blocked); general 2.
                      PerftRow{"ElephantEyesAndRiver", "3k5/9/9/9/9/2B6/9/9/7p1/4K1B2 w", 1, 5},
                      PerftRow{"ElephantEyesAndRiverForBlack", "2b1k4/1P7/9/9/6b2/9/9/9/9/5K3 b", 1,
                               5},
                      // Soldiers: before the river 1 and 1, across it 3, on the last rank 1;
                      // general 2.
                      PerftRow{"SoldiersAndTheRiver", "5k2P/9/9/9/4P4/2P6/P8/9/9/3K5 w", 1, 8},
                      // In check from the rook: horse takes it or steps between (2), rook
                      // steps between (1), general steps aside (2).
                      PerftRow{"CheckEvasion", "3k5/9/4r4/9/3N5/9/9/R8/9/4K4 w", 1, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PerftDivide, SplitsTheCountByFirstMove) {
    const auto opening = PositionFromFen(kOpeningFen);
    const auto rows = PerftDivide(*opening, 2);
    ASSERT_EQ(rows.size(), 44u);
    std::uint64_t total = 0;
    for (const DivideRow& row : rows) total += row.nodes;
    EXPECT_EQ(total, 1920u);
}

}  // namespace
}  // namespace tolvan
