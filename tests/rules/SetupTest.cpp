#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "rules/Geometry.h"
#include "rules/Setup.h"

namespace tolvan {
namespace {

int CountPieces(const Board& b) {
    int n = 0;
    for (PieceCode p : b.cells()) n += IsPiece(p) ? 1 : 0;
    return n;
}

TEST(SetUpBoard, FullOpeningForRedHasRedAtTheBottom) {
    Board b;
    SetUpBoard(b, SetupSide::Red, 0);
    EXPECT_EQ(CountPieces(b), 32);
    EXPECT_EQ(b(5, 10), '1');
    EXPECT_EQ(b(5, 1), 'a');
    EXPECT_EQ(b(2, 8), '4');
    EXPECT_EQ(b(8, 3), 'd');
    EXPECT_EQ(b(9, 7), '7');
    EXPECT_EQ(b(1, 4), 'g');
    EXPECT_EQ(b(5, 5), kEmpty);
}

TEST(SetUpBoard, GreenOpeningSwapsColoursBetweenTopAndBottom) {
    Board b;
    SetUpBoard(b, SetupSide::Green, 0);
    EXPECT_EQ(CountPieces(b), 32);
    EXPECT_EQ(b(5, 10), 'a');
    EXPECT_EQ(b(5, 1), '1');
    EXPECT_EQ(b(1, 1), '2');
    EXPECT_EQ(b(2, 8), 'd');
    EXPECT_EQ(b(2, 3), '4');
}

struct HandicapCase {
    SetupSide side;
    int handicap;
    std::vector<Square> emptied;
};

class Handicap : public ::testing::TestWithParam<HandicapCase> {};

TEST_P(Handicap, RemovesExactlyRedsPiecesOnBothCopies) {
    const HandicapCase& c = GetParam();
    Board full, b;
    SetUpBoard(full, c.side, 0);
    SetUpBoard(b, c.side, c.handicap);
    EXPECT_EQ(CountPieces(b), 32 - static_cast<int>(c.emptied.size()));
    for (Square s : c.emptied) {
        EXPECT_TRUE(IsRed(full[s])) << s.col << "," << s.row;
        EXPECT_EQ(b[s], kEmpty) << s.col << "," << s.row;
    }
}

INSTANTIATE_TEST_SUITE_P(BothSides, Handicap,
                         ::testing::Values(HandicapCase{SetupSide::Red, 1, {{9, 10}}},
                                           HandicapCase{SetupSide::Green, 1, {{1, 1}}},
                                           HandicapCase{SetupSide::Red, 2, {{8, 10}}},
                                           HandicapCase{SetupSide::Green, 2, {{2, 1}}},
                                           HandicapCase{SetupSide::Red, 3, {{8, 8}}},
                                           HandicapCase{SetupSide::Green, 3, {{2, 3}}},
                                           HandicapCase{SetupSide::Red, 4, {{1, 10}, {9, 10}}},
                                           HandicapCase{SetupSide::Green, 4, {{1, 1}, {9, 1}}},
                                           HandicapCase{SetupSide::Red, 5, {{2, 10}, {8, 10}}},
                                           HandicapCase{SetupSide::Green, 5, {{2, 1}, {8, 1}}},
                                           HandicapCase{SetupSide::Red, 6, {{2, 8}, {8, 8}}},
                                           HandicapCase{SetupSide::Green, 6, {{2, 3}, {8, 3}}},
                                           HandicapCase{SetupSide::Red, 7, {}},
                                           HandicapCase{SetupSide::Green, -1, {}}),
                         [](const auto& info) {
                             const std::string side =
                                 info.param.side == SetupSide::Red ? "Red" : "Green";
                             return side + (info.param.handicap < 0 ? "Minus" : "") +
                                    std::to_string(std::abs(info.param.handicap));
                         });

TEST(SetUpBoard, UnknownSideLeavesAnEmptyGrid) {
    Board b;
    SetUpBoard(b, SetupSide::Red, 0);
    SetUpBoard(b, ParseSetupSide("Red"), 0);
    EXPECT_EQ(CountPieces(b), 0);
}

TEST(Geometry, PointsMapToSquaresAtTheBorders) {
    EXPECT_EQ(PointToColumn(0), 1);
    EXPECT_EQ(PointToColumn(2), 1);
    EXPECT_EQ(PointToColumn(43), 1);
    EXPECT_EQ(PointToColumn(44), 2);
    EXPECT_EQ(PointToRow(45), 1);
    EXPECT_EQ(PointToRow(46), 2);
    EXPECT_EQ(PointToColumn(364), 10);  // right strip: not a square
    EXPECT_EQ(PointToRow(406), 11);     // bottom strip: not a square
    EXPECT_FALSE(IsSquare(PointToSquare(364, 100)));
    EXPECT_FALSE(IsSquare(PointToSquare(100, 409)));
}

TEST(Geometry, EverySquaresImagePositionMapsBack) {
    for (int c = 1; c <= 9; ++c)
        for (int r = 1; r <= 10; ++r) {
            EXPECT_EQ(PointToSquare(SquareLeft(c), SquareTop(r)), (Square{c, r}));
        }
    EXPECT_FALSE(IsSquare(PointToSquare(kParkedPos, kParkedPos)));
}

}  // namespace
}  // namespace tolvan
