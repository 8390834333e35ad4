#include <gtest/gtest.h>

#include "rules/Check.h"
#include "rules/Setup.h"
#include "tests/rules/TestPosition.h"

namespace tolvan {
namespace {

// Positions are written for a local player with red; every test also runs with
// the colours exchanged.
class CheckRules : public ::testing::TestWithParam<char> {
  protected:
    Position At(const std::vector<Piece>& pieces) const {
        const Position red = Placed(kRedSide, pieces);
        return GetParam() == kRedSide ? red : Recoloured(red);
    }
};

INSTANTIATE_TEST_SUITE_P(BothColours, CheckRules, ::testing::Values(kRedSide, kGreenSide),
                         [](const auto& info) {
                             return std::string(info.param == kRedSide ? "LocalRed" : "LocalGreen");
                         });

TEST(IsGeneralAttacked, NeitherGeneralIsAttackedInEitherOpening) {
    for (const SetupSide side : {SetupSide::Red, SetupSide::Green}) {
        Position p;
        SetUpBoard(p.board, side, 0);
        p.mySide = side == SetupSide::Red ? kRedSide : kGreenSide;
        EXPECT_FALSE(IsGeneralAttacked(p, AttackMode::Winning));
        EXPECT_FALSE(IsGeneralAttacked(p, AttackMode::Losing));
    }
}

TEST_P(CheckRules, FacingGeneralsAreCheckBothWays) {
    const Position p = At({{{5, 10}, '1'}, {{5, 1}, 'a'}});
    EXPECT_TRUE(IsGeneralAttacked(p, AttackMode::Winning));
    EXPECT_TRUE(IsGeneralAttacked(p, AttackMode::Losing));
}

struct AttackCase {
    const char* what;
    std::vector<Piece> pieces;
    AttackMode mode;
    bool attacked;
};

// The local general sits on (4, 10) unless a case says otherwise, out of the
// top general's column.
TEST_P(CheckRules, EachKindAttacksByItsOwnRule) {
    const AttackCase cases[] = {
        {"chariot on an open column", {{{5, 5}, '2'}}, AttackMode::Winning, true},
        {"chariot behind a piece", {{{5, 5}, '2'}, {{5, 3}, 'g'}}, AttackMode::Winning, false},
        {"cannon with no screen", {{{5, 5}, '4'}}, AttackMode::Winning, false},
        {"cannon with one screen", {{{5, 5}, '4'}, {{5, 3}, 'g'}}, AttackMode::Winning, true},
        {"cannon with two screens",
         {{{5, 5}, '4'}, {{5, 3}, 'g'}, {{5, 4}, '7'}},
         AttackMode::Winning,
         false},
        {"horse jumping two rows", {{{4, 3}, '3'}}, AttackMode::Winning, true},
        {"horse with its leg blocked", {{{4, 3}, '3'}, {{4, 2}, 'e'}}, AttackMode::Winning, false},
        {"horse jumping two columns", {{{7, 2}, '3'}}, AttackMode::Winning, true},
        {"horse blocked beside it", {{{7, 2}, '3'}, {{6, 2}, 'e'}}, AttackMode::Winning, false},
        {"soldier below the general", {{{5, 2}, '7'}}, AttackMode::Winning, true},
        {"soldier beside the general", {{{6, 1}, '7'}}, AttackMode::Winning, true},
        {"opponent chariot down an open column", {{{4, 3}, 'b'}}, AttackMode::Losing, true},
        {"opponent soldier above the local general", {{{4, 9}, 'g'}}, AttackMode::Losing, true},
        {"opponent soldier beside the local general", {{{5, 10}, 'g'}}, AttackMode::Losing, true},
    };
    for (const AttackCase& c : cases) {
        std::vector<Piece> pieces = c.pieces;
        pieces.push_back({{5, 1}, 'a'});
        pieces.push_back({{4, 10}, '1'});
        EXPECT_EQ(IsGeneralAttacked(At(pieces), c.mode), c.attacked) << c.what;
    }
}

TEST_P(CheckRules, SoldiersNeverAttackBackwards) {
    const Position p = At({{{5, 9}, '1'}, {{5, 10}, 'g'}, {{4, 1}, 'a'}});
    EXPECT_FALSE(IsGeneralAttacked(p, AttackMode::Losing));
}

TEST_P(CheckRules, NoGeneralInTheTopPalaceIsNeverCheck) {
    // The general has just been taken, or stands where no palace search looks.
    const Position p = At({{{5, 10}, '1'}, {{5, 5}, '2'}, {{5, 4}, 'a'}});
    EXPECT_FALSE(IsGeneralAttacked(p, AttackMode::Winning));
}

TEST_P(CheckRules, ThePieceBetweenFacingGeneralsMayOnlyMoveAlongTheColumn) {
    Position p = At({{{5, 10}, '1'}, {{5, 1}, 'a'}, {{5, 6}, '2'}});
    const Board before = p.board;
    EXPECT_TRUE(ExposesOwnGeneral(p, 5, 6, 4, 6));
    EXPECT_FALSE(ExposesOwnGeneral(p, 5, 6, 5, 3));
    EXPECT_EQ(p.board, before);
}

TEST_P(CheckRules, AMoveOntoAnOwnPieceIsRefusedEvenWhenHarmless) {
    Position p = At({{{5, 10}, '1'}, {{4, 1}, 'a'}, {{1, 10}, '2'}, {{1, 7}, '7'}});
    const Board before = p.board;
    EXPECT_TRUE(ExposesOwnGeneral(p, 1, 10, 1, 7));
    EXPECT_TRUE(ExposesOwnGeneral(p, 1, 10, 1, 10));
    EXPECT_EQ(p.board, before);
}

TEST_P(CheckRules, ACheckIsAnsweredByTakingTheCheckerOrSteppingAside) {
    // The opponent's chariot on (5, 3) checks down column 5.
    Position p = At({{{5, 10}, '1'}, {{4, 1}, 'a'}, {{5, 3}, 'b'}, {{1, 3}, '2'}, {{9, 9}, '7'}});
    const Board before = p.board;
    EXPECT_FALSE(ExposesOwnGeneral(p, 1, 3, 5, 3)) << "takes the checker";
    EXPECT_FALSE(ExposesOwnGeneral(p, 5, 10, 6, 10)) << "steps out of the column";
    EXPECT_TRUE(ExposesOwnGeneral(p, 5, 10, 5, 9)) << "stays in the column";
    EXPECT_TRUE(ExposesOwnGeneral(p, 9, 9, 9, 8)) << "ignores the check";
    EXPECT_TRUE(ExposesOwnGeneral(p, 5, 10, 4, 10)) << "steps into the facing general";
    EXPECT_EQ(p.board, before);
}

struct MateCase {
    const char* what;
    std::vector<Piece> pieces;
    bool mate;
};

// In each escape case exactly one kind of answer exists; the mate case beside
// it takes that answer away.
TEST_P(CheckRules, CheckmateNeedsEveryKindOfAnswerToFail) {
    const MateCase cases[] = {
        {"an advisor can step between",
         {{{5, 1}, 'a'}, {{4, 1}, 'e'}, {{6, 1}, 'e'}, {{5, 6}, '2'}, {{4, 10}, '1'}},
         false},
        {"elephants cannot step between",
         {{{5, 1}, 'a'}, {{4, 1}, 'f'}, {{6, 1}, 'f'}, {{5, 6}, '2'}, {{4, 10}, '1'}},
         true},
        {"a horse can take the checker",
         {{{5, 1}, 'a'},
          {{4, 1}, 'f'},
          {{6, 1}, 'f'},
          {{5, 3}, '2'},
          {{4, 5}, 'c'},
          {{4, 10}, '1'}},
         false},
        {"nothing can take the checker",
         {{{5, 1}, 'a'}, {{4, 1}, 'f'}, {{6, 1}, 'f'}, {{5, 3}, '2'}, {{4, 10}, '1'}},
         true},
        {"the general can step aside",
         {{{5, 1}, 'a'}, {{6, 1}, 'f'}, {{5, 6}, '2'}, {{6, 10}, '1'}},
         false},
        {"stepping aside would face the other general",
         {{{5, 1}, 'a'}, {{6, 1}, 'f'}, {{5, 6}, '2'}, {{4, 10}, '1'}},
         true},
    };
    for (const MateCase& c : cases) {
        Position p = At(c.pieces);
        const Board before = p.board;
        ASSERT_TRUE(IsGeneralAttacked(p, AttackMode::Winning)) << c.what;
        EXPECT_EQ(IsCheckmate(p), c.mate) << c.what;
        EXPECT_EQ(p.board, before) << c.what;
    }
}

TEST_P(CheckRules, NoLegalMoveAtAllCountsAsMateEvenWithoutCheck) {
    // The general is not attacked, but both its steps are.
    Position p = At({{{4, 1}, 'a'}, {{1, 2}, '2'}, {{5, 9}, '2'}, {{6, 10}, '1'}});
    ASSERT_FALSE(IsGeneralAttacked(p, AttackMode::Winning));
    EXPECT_TRUE(IsCheckmate(p));
}

}  // namespace
}  // namespace tolvan
