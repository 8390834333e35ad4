/*
 * Checks IsLegalMove square by square against a table of hand-placed positions, each listing every
 * destination one piece can reach. Each case runs twice: as written with the local player red, and
 * through Recoloured with the local player green, using the same squares and mine flag. Every
 * square on the board is asked, so wrong acceptances and wrong refusals both fail, and the board
 * must come back unchanged. A last test shows that the mine flag, not the piece code, sets which
 * way a piece plays.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "rules/Legality.h"
#include "tests/rules/TestPosition.h"

namespace tolvan {
namespace {

// Written for a local player with red ('1'..'7' are the local pieces). Each case
// also runs with the colours exchanged, the local player then having green.
struct DestinationCase {
    // Used with a colour suffix as the test name, so it must stay a valid identifier.
    std::string name;
    // Placed on an otherwise empty board for a local red player.
    std::vector<Piece> pieces;
    Square from;
    // Passed as IsLegalMove's last argument: true plays the piece in the local player's direction,
    // false in the opponent's.
    bool mine;
    // The exact set, in any order: every square not listed here must be refused.
    std::vector<Square> reachable;
};

// Every square of the board is tried, so a move that should be refused and is
// not (the own square, an own piece, a blocked jump) shows up as well.
class Destinations : public ::testing::TestWithParam<std::tuple<DestinationCase, char>> {};

TEST_P(Destinations, AreExactlyTheReachableSquares) {
    // c is the case; side is the local player's colour for this run.
    const auto& [c, side] = GetParam();
    Position position = Placed(kRedSide, c.pieces);
    if (side == kGreenSide) position = Recoloured(position);
    // Kept to check that asking about every destination changes nothing.
    const Board before = position.board;
    for (int col = 1; col <= kColumns; ++col) {
        for (int row = 1; row <= kRows; ++row) {
            const Square to{col, row};
            const bool expected =
                std::find(c.reachable.begin(), c.reachable.end(), to) != c.reachable.end();
            // EXPECT rather than ASSERT, so every wrong square of a case is reported, not just the
            // first.
            EXPECT_EQ(IsLegalMove(position, c.from.col, c.from.row, col, row, c.mine), expected)
                << "to " << to;
        }
    }
    EXPECT_EQ(position.board, before);
}

// Trace of the first case, mine true, from (5,5). Up the column it passes (5,4) and (5,3) and
// takes the 'g' at (5,2), so the 'a' behind it at (5,1) is out of reach. Down, it stops at (5,7)
// before the own '7' at (5,8). Left, it takes the 'b' at (2,5) and never reaches (1,5). Right, the
// row is open to (9,5). The second case plays from the opponent's side, so there the '7' is taken
// and the 'g' blocks.
const DestinationCase kCases[] = {
    {"ChariotStopsAtTheFirstPieceTakingOnlyTheOtherColour",
     {{{5, 5}, '2'}, {{5, 8}, '7'}, {{2, 5}, 'b'}, {{5, 2}, 'g'}, {{5, 1}, 'a'}},
     {5, 5},
     true,
     {{5, 4},
      {5, 3},
      {5, 2},
      {5, 6},
      {5, 7},
      {4, 5},
      {3, 5},
      {2, 5},
      {6, 5},
      {7, 5},
      {8, 5},
      {9, 5}}},
    {"OpponentChariotTakesTheLocalPlayersPieces",
     {{{5, 5}, 'b'}, {{5, 2}, 'g'}, {{5, 8}, '7'}},
     {5, 5},
     false,
     {{5, 4},
      {5, 3},
      {5, 6},
      {5, 7},
      {5, 8},
      {4, 5},
      {3, 5},
      {2, 5},
      {1, 5},
      {6, 5},
      {7, 5},
      {8, 5},
      {9, 5}}},
    {"HorseWithTheSquareAboveTakenOnlyJumpsSideways",
     {{{2, 10}, '3'}, {{2, 9}, '7'}},
     {2, 10},
     true,
     {{4, 9}}},
    {"HorseWithTheSquareBesideTakenStillJumpsUp",
     {{{2, 10}, '3'}, {{3, 10}, '6'}},
     {2, 10},
     true,
     {{1, 8}, {3, 8}}},
    {"HorseLegsAboveAndRightBlocked",
     {{{5, 5}, '3'}, {{5, 4}, 'g'}, {{6, 5}, '7'}, {{3, 6}, '7'}, {{4, 7}, 'c'}},
     {5, 5},
     true,
     {{3, 4}, {4, 7}, {6, 7}}},
    {"HorseLegsBelowAndLeftBlocked",
     {{{5, 5}, '3'}, {{5, 6}, 'g'}, {{4, 5}, 'g'}},
     {5, 5},
     true,
     {{4, 3}, {6, 3}, {7, 4}, {7, 6}}},
    {"CannonTakesOnlyOverExactlyOneScreen",
     {{{5, 5}, '4'},
      {{5, 3}, '7'},
      {{5, 1}, 'a'},
      {{5, 6}, 'g'},
      {{5, 8}, 'c'},
      {{5, 10}, 'b'},
      {{6, 5}, '7'},
      {{7, 5}, '7'},
      {{8, 5}, 'b'}},
     {5, 5},
     true,
     {{5, 4}, {5, 1}, {5, 8}, {4, 5}, {3, 5}, {2, 5}, {1, 5}}},
    {"ElephantOnTheRiverBankStaysOnItsSide", {{{3, 6}, '6'}}, {3, 6}, true, {{1, 8}, {5, 8}}},
    {"ElephantWithABlockedEye",
     {{{5, 8}, '6'}, {{4, 7}, '7'}},
     {5, 8},
     true,
     {{7, 6}, {3, 10}, {7, 10}}},
    {"OpponentElephantStaysOnTheTopHalf", {{{3, 5}, 'f'}}, {3, 5}, false, {{1, 3}, {5, 3}}},
    {"AdvisorInTheCornerGoesOnlyToTheCentre", {{{4, 10}, '5'}}, {4, 10}, true, {{5, 9}}},
    {"AdvisorInTheCentreReachesAllFourCorners",
     {{{5, 9}, '5'}},
     {5, 9},
     true,
     {{4, 8}, {6, 8}, {4, 10}, {6, 10}}},
    {"OpponentAdvisorKeepsToTheTopPalace",
     {{{5, 2}, 'e'}},
     {5, 2},
     false,
     {{4, 1}, {6, 1}, {4, 3}, {6, 3}}},
    {"SoldierBeforeTheRiverOnlyGoesForward", {{{3, 6}, '7'}}, {3, 6}, true, {{3, 5}}},
    {"SoldierAcrossTheRiverAlsoGoesSideways",
     {{{3, 5}, '7'}},
     {3, 5},
     true,
     {{3, 4}, {2, 5}, {4, 5}}},
    {"SoldierOnTheFarRowOnlyGoesSideways", {{{9, 1}, '7'}}, {9, 1}, true, {{8, 1}}},
    {"OpponentSoldierBeforeTheRiverGoesDown", {{{1, 4}, 'g'}}, {1, 4}, false, {{1, 5}}},
    {"OpponentSoldierAcrossTheRiver", {{{1, 6}, 'g'}}, {1, 6}, false, {{1, 7}, {2, 6}}},
    {"GeneralKeepsToItsPalaceRows", {{{5, 8}, '1'}}, {5, 8}, true, {{4, 8}, {6, 8}, {5, 9}}},
    {"GeneralKeepsToItsPalaceColumns", {{{4, 10}, '1'}}, {4, 10}, true, {{4, 9}, {5, 10}}},
    {"GeneralTakesTheFacingGeneralAlongAnOpenColumn",
     {{{5, 10}, '1'}, {{5, 1}, 'a'}},
     {5, 10},
     true,
     {{4, 10}, {6, 10}, {5, 9}, {5, 1}}},
    {"GeneralCannotTakeTheOtherGeneralPastAPiece",
     {{{5, 10}, '1'}, {{5, 1}, 'a'}, {{5, 5}, 'g'}},
     {5, 10},
     true,
     {{4, 10}, {6, 10}, {5, 9}}},
    {"OpponentGeneralReachesTheFacingLocalGeneral",
     {{{5, 1}, 'a'}, {{5, 10}, '1'}},
     {5, 1},
     false,
     {{4, 1}, {6, 1}, {5, 2}, {5, 10}}},
    {"GeneralCannotTakeAcrossFromAnotherColumn",
     {{{4, 10}, '1'}, {{5, 1}, 'a'}},
     {4, 10},
     true,
     {{4, 9}, {5, 10}}},
    {"WithNoGeneralInTheOpposingPalaceOnlyStepsRemain",
     {{{5, 10}, '1'}, {{5, 4}, 'a'}},
     {5, 10},
     true,
     {{4, 10}, {6, 10}, {5, 9}}},
};

// Combine pairs every case with each colour, 25 cases giving 50 tests.
INSTANTIATE_TEST_SUITE_P(BothColours, Destinations,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(kRedSide, kGreenSide)),
                         [](const auto& info) {
                             // For example
                             // "ChariotStopsAtTheFirstPieceTakingOnlyTheOtherColour_LocalGreen".
                             return std::get<0>(info.param).name +
                                    (std::get<1>(info.param) == kRedSide ? "_LocalRed"
                                                                         : "_LocalGreen");
                         });

// The code on the from-square gives the kind; the side it plays for comes from
// the flag, so the same soldier moves up for one answer and down for the other.
TEST(IsLegalMove, TheFlagNotTheCodeGivesTheDirectionOfPlay) {
    // A lone '7' on (3,5), with nothing to block it.
    const Position p = Placed(kRedSide, {{{3, 5}, '7'}});
    // With mine true it goes to the lower row number, row 4, and row 6 is refused.
    EXPECT_TRUE(IsLegalMove(p, 3, 5, 3, 4, true));
    EXPECT_FALSE(IsLegalMove(p, 3, 5, 3, 6, true));
    // With false the same code plays the other way, so row 6 is allowed and row 4 refused.
    EXPECT_FALSE(IsLegalMove(p, 3, 5, 3, 4, false));
    EXPECT_TRUE(IsLegalMove(p, 3, 5, 3, 6, false));
}

}  // namespace
}  // namespace tolvan
