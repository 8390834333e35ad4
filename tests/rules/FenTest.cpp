#include <gtest/gtest.h>

#include <string>

#include "rules/Fen.h"
#include "rules/Setup.h"

namespace tolvan {
namespace {

TEST(PositionFromFen, TheOpeningWithRedToMoveIsRedsOpeningBoard) {
    const auto p = PositionFromFen(kOpeningFen);
    ASSERT_TRUE(p);
    Board expected;
    SetUpBoard(expected, SetupSide::Red, 0);
    EXPECT_EQ(p->board, expected);
    EXPECT_EQ(p->mySide, kRedSide);
}

TEST(PositionFromFen, BlackToMoveIsTurnedSoBlackPlaysGreenAtTheBottom) {
    const auto p = PositionFromFen("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b");
    ASSERT_TRUE(p);
    Board expected;
    SetUpBoard(expected, SetupSide::Green, 0);
    EXPECT_EQ(p->board, expected);
    EXPECT_EQ(p->mySide, kGreenSide);
}

TEST(PositionFromFen, TakesEAndHForElephantAndHorseAndIgnoresLaterFields) {
    const auto p =
        PositionFromFen("rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w - - 0 1");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->board, PositionFromFen(kOpeningFen)->board);
}

TEST(PositionFromFen, TurnsAnUnevenPositionSquareBySquare) {
    // A red chariot on a0 (red's bottom left), black to move.
    const auto p = PositionFromFen("4k4/9/9/9/9/9/9/9/9/R3K4 b");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->board(9, 1), '2');
    EXPECT_EQ(p->board(5, 1), '1');
    EXPECT_EQ(p->board(5, 10), 'a');
}

class BadFen : public ::testing::TestWithParam<const char*> {};

TEST_P(BadFen, IsRefusedWithAReason) {
    std::string why;
    EXPECT_FALSE(PositionFromFen(GetParam(), &why));
    EXPECT_FALSE(why.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, BadFen,
                         ::testing::Values("", "   ", "9/9/9/9/9/9/9/9/9", "9/9/9/9/9/9/9/9/9/9/9",
                                           "8/9/9/9/9/9/9/9/9/9", "91/9/9/9/9/9/9/9/9/9",
                                           "4k5/9/9/9/9/9/9/9/9/4K4", "4x4/9/9/9/9/9/9/9/9/4K4",
                                           "4k4/9/9/9/0/9/9/9/9/4K4", "9/9/9/9/9/9/9/9/9/9 r",
                                           "9/9/9/9/9/9/9/9/9/9/ w"));

TEST(FenFromPosition, WritesBackWhatPositionFromFenRead) {
    for (const char* fen :
         {kOpeningFen.data(), "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b",
          "3k5/4a4/9/9/2P6/9/9/9/4A4/R3K4 w", "4k4/9/9/9/9/9/9/9/9/R3K4 b"}) {
        const auto p = PositionFromFen(fen);
        ASSERT_TRUE(p) << fen;
        EXPECT_EQ(FenFromPosition(*p), fen);
    }
}

TEST(FenMoveText, WritesMovesInTheFensOwnFrame) {
    const auto red = PositionFromFen(kOpeningFen);
    EXPECT_EQ(FenMoveText(*red, {{8, 8}, {5, 8}}), "h2e2");
    const auto black =
        PositionFromFen("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b");
    EXPECT_EQ(FenMoveText(*black, {{8, 8}, {5, 8}}), "b7e7");
}

}  // namespace
}  // namespace tolvan
