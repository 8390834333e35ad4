/*
 * Tests the move judges. IsAcceptableOpponentMove is checked for the opponent's moves;
 * IsAcceptableLocalMove and JudgeLocalMove are checked for the local player's, along with
 * IsStalemate, and MakeMove with UnmakeMove. Table positions are placed for a local red player;
 * opponent cases are judged again after Recoloured, with the same squares. A judge that tries
 * moves on a position must leave its board as it found it, and JudgeLocalMove's reason must agree
 * with IsAcceptableLocalMove.
 */
#include <gtest/gtest.h>

#include "rules/MakeMove.h"
#include "rules/MoveJudge.h"
#include "rules/Setup.h"
#include "tests/rules/TestPosition.h"

namespace tolvan {
namespace {

struct OpponentCase {
    const char* name;
    std::vector<Piece> pieces;  // local player red, at the bottom
    Move move;
    bool accepted;
};

// Lone generals off the file, so only the pieces named matter.
std::vector<Piece> With(std::vector<Piece> pieces) {
    // The local '1' stands on column 4 and the opponent's 'a' on column 6, so no case's pieces
    // stand between facing generals.
    pieces.push_back({{4, 10}, '1'});
    pieces.push_back({{6, 1}, 'a'});
    return pieces;
}

class OpponentMoves : public ::testing::TestWithParam<OpponentCase> {};

TEST_P(OpponentMoves, AreJudgedInTheirDirectionOfPlay) {
    const OpponentCase& c = GetParam();
    const Position red = Placed(kRedSide, c.pieces);
    // Judged twice with the same move squares, the second time with the colours exchanged.
    EXPECT_EQ(IsAcceptableOpponentMove(red, c.move), c.accepted) << red;
    EXPECT_EQ(IsAcceptableOpponentMove(Recoloured(red), c.move), c.accepted);
}

// In LeavingItsGeneralAttacked, the 'b' at (6,3) is all that stands between the 'a' at (6,1) and
// the local '2' at (6,9), so moving it to (1,3) opens column 6 and is refused. The last case
// places its own generals: the 'a' at (4,1) already faces the '2' at (4,9) along an open column,
// yet the 'b' taking the '1' at (5,10) is accepted.
INSTANTIATE_TEST_SUITE_P(
    Table, OpponentMoves,
    ::testing::Values(
        OpponentCase{"SoldierStepsDownTheBoard", With({{{1, 4}, 'g'}}), {{1, 4}, {1, 5}}, true},
        OpponentCase{"SoldierMayNotStepBack", With({{{1, 4}, 'g'}}), {{1, 4}, {1, 3}}, false},
        OpponentCase{"LocalPieceIsNotTheirs", With({{{1, 7}, '7'}}), {{1, 7}, {1, 6}}, false},
        OpponentCase{"EmptySquareMovesNothing", With({}), {{1, 4}, {1, 5}}, false},
        OpponentCase{"OffTheBoard", With({{{9, 1}, 'b'}}), {{9, 1}, {10, 1}}, false},
        OpponentCase{"LeavingItsGeneralAttacked",
                     With({{{6, 3}, 'b'}, {{6, 9}, '2'}}),
                     {{6, 3}, {1, 3}},
                     false},
        OpponentCase{"TakingTheLocalGeneralEvenWhenExposed",
                     {{{5, 10}, '1'}, {{5, 3}, 'b'}, {{4, 1}, 'a'}, {{4, 9}, '2'}},
                     {{5, 3}, {5, 10}},
                     true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LocalMoves, AreRefusedOffTheBoardOntoOwnPiecesAndIntoCheck) {
    Position p;
    // The set-up board, with the local player red.
    SetUpBoard(p.board, SetupSide::Red, 0);
    EXPECT_TRUE(IsAcceptableLocalMove(p, {{2, 8}, {5, 8}}));
    // Column 10 lies off the board.
    EXPECT_FALSE(IsAcceptableLocalMove(p, {{9, 10}, {10, 10}}));
    EXPECT_FALSE(IsAcceptableLocalMove(p, {{1, 10}, {1, 7}}));
    EXPECT_FALSE(IsAcceptableLocalMove(p, {{2, 1}, {3, 3}})) << "the opponent's horse";

    Position pinned =
        Placed(kRedSide, {{{5, 10}, '1'}, {{5, 8}, '2'}, {{5, 1}, 'b'}, {{4, 1}, 'a'}});
    // The '2' at (5,8) is the only piece between the '1' at (5,10) and the 'b' at (5,1); leaving
    // the column uncovers the general.
    EXPECT_FALSE(IsAcceptableLocalMove(pinned, {{5, 8}, {1, 8}}));
    // Compared with a freshly placed board, so any trial move left in place would show.
    EXPECT_EQ(pinned.board,
              Placed(kRedSide, {{{5, 10}, '1'}, {{5, 8}, '2'}, {{5, 1}, 'b'}, {{4, 1}, 'a'}}).board)
        << "the trial move is taken back";
}

TEST(Stalemate, IsNoMoveLeftWithoutCheck) {
    // The green general alone in its palace corner, boxed in by two chariots
    // that do not attack it.
    const Position boxed =
        Placed(kRedSide, {{{6, 10}, '1'}, {{4, 1}, 'a'}, {{5, 9}, '2'}, {{6, 2}, '2'}});
    // The 'a' at (4,1) has two palace steps. (5,1) lies on the open column of the '2' at (5,9),
    // and (4,2) on the open row of the '2' at (6,2). Neither '2' lines up with (4,1), so there is
    // no check either.
    Position p = boxed;
    EXPECT_TRUE(IsStalemate(p)) << p;
    // The same position with the colours exchanged, the local player now green.
    Position r = Recoloured(boxed);
    EXPECT_TRUE(IsStalemate(r));

    // Here the '2' at (4,5) shares column 4 with the 'a' at (4,1), with nothing between them, so
    // the 'a' is attacked.
    Position check =
        Placed(kRedSide, {{{6, 10}, '1'}, {{4, 1}, 'a'}, {{4, 5}, '2'}, {{5, 2}, '2'}});
    EXPECT_FALSE(IsStalemate(check)) << "in check it is mate, not stalemate";

    Position opening;
    SetUpBoard(opening.board, SetupSide::Red, 0);
    EXPECT_FALSE(IsStalemate(opening));
}

TEST(MakeMove, ReturnsTheTakenPieceAndUnmakeRestoresIt) {
    Position p;
    SetUpBoard(p.board, SetupSide::Red, 0);
    const Board before = p.board;
    // From (2,8) to (2,1): the set-up board has a 'c' on (2,1), which MakeMove must return while
    // the '4' lands there.
    const Move take{{2, 8}, {2, 1}};
    EXPECT_EQ(MakeMove(p.board, take), 'c');
    EXPECT_EQ(p.board(2, 1), '4');
    EXPECT_EQ(p.board(2, 8), kEmpty);
    // UnmakeMove is given the taken code so it can put it back on the to-square.
    UnmakeMove(p.board, take, 'c');
    EXPECT_EQ(p.board, before);
}

struct RefusalCase {
    const char* name;
    std::vector<Piece> pieces;  // local player red, at the bottom
    Move move;
    MoveRefusal why;
};

class LocalRefusals : public ::testing::TestWithParam<RefusalCase> {};

// A refused move says why: against the rules, into check, or generals face to face.
TEST_P(LocalRefusals, SayWhy) {
    const RefusalCase& c = GetParam();
    // Not const, so a trial move the judges leave behind would show in the board check below.
    Position red = Placed(kRedSide, c.pieces);
    const Position before = red;
    EXPECT_EQ(JudgeLocalMove(red, c.move), c.why) << red;
    EXPECT_EQ(red.board, before.board) << "trial moves are undone";
    // The yes-or-no judge accepts exactly when the reason is None.
    EXPECT_EQ(IsAcceptableLocalMove(red, c.move), c.why == MoveRefusal::None);
}

// In IntoCheck, the '2' at (5,9) is all that stands between the '1' at (5,10) and the 'b' at
// (5,3), so moving it gives LeavesCheck. In GeneralsFaceToFace, the '7' is the only piece between
// the generals on column 5, and moving it aside gives GeneralsFace instead. The general stepping
// from (4,10) onto the open column 5 gives GeneralsFace as well.
INSTANTIATE_TEST_SUITE_P(
    Table, LocalRefusals,
    ::testing::Values(
        RefusalCase{"Accepted", With({{{1, 7}, '7'}}), {{1, 7}, {1, 6}}, MoveRefusal::None},
        RefusalCase{"AgainstTheRules", With({{{1, 7}, '7'}}), {{1, 7}, {1, 8}}, MoveRefusal::Illegal},
        RefusalCase{"NotOwnPiece", With({{{1, 4}, 'g'}}), {{1, 4}, {1, 5}}, MoveRefusal::Illegal},
        RefusalCase{"OntoOwnPiece", With({{{1, 7}, '7'}, {{1, 6}, '7'}}), {{1, 7}, {1, 6}},
                    MoveRefusal::Illegal},
        RefusalCase{"IntoCheck",
                    {{{5, 10}, '1'}, {{4, 1}, 'a'}, {{5, 9}, '2'}, {{5, 3}, 'b'}},
                    {{5, 9}, {1, 9}},
                    MoveRefusal::LeavesCheck},
        RefusalCase{"GeneralsFaceToFace",
                    {{{5, 10}, '1'}, {{5, 1}, 'a'}, {{5, 5}, '7'}},
                    {{5, 5}, {4, 5}},
                    MoveRefusal::GeneralsFace},
        RefusalCase{"GeneralStepsOntoTheOpenFile",
                    {{{4, 10}, '1'}, {{5, 1}, 'a'}},
                    {{4, 10}, {5, 10}},
                    MoveRefusal::GeneralsFace}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tolvan
