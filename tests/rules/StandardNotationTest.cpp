#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "rules/Fen.h"
#include "rules/LegalMoves.h"
#include "rules/Perft.h"
#include "rules/StandardNotation.h"
#include "tests/rules/TestPosition.h"

namespace tolvan {
namespace {

// Pieces and the move in red's frame (red at the bottom, rows 7..10 at the start).
struct NotationCase {
    const char* what;
    std::vector<Piece> pieces;
    Move move;
    const char* text;
};

void PrintTo(const NotationCase& c, std::ostream* out) {
    *out << c.what;
}

class StandardNotationCases : public ::testing::TestWithParam<NotationCase> {};

// The text depends on the colour that moves, not on the seat it is seen from.
TEST_P(StandardNotationCases, IsTheSameFromEitherSeat) {
    const NotationCase& c = GetParam();
    const Position redSeat = Placed(kRedSide, c.pieces);
    const Position greenSeat{HalfTurned(redSeat.board), kGreenSide};
    EXPECT_EQ(StandardNotation(redSeat, c.move), c.text);
    EXPECT_EQ(StandardNotation(greenSeat, {Mirror(c.move.from), Mirror(c.move.to)}), c.text);
}

// Red's pieces are '1'..'7', green's (black in records) 'a'..'g'.
INSTANTIATE_TEST_SUITE_P(
    EachPieceBothColours, StandardNotationCases,
    ::testing::Values(
        NotationCase{"red general up", {{{5, 10}, '1'}}, {{5, 10}, {5, 9}}, "帥五進一"},
        NotationCase{"green general down its file", {{{5, 1}, 'a'}}, {{5, 1}, {5, 2}}, "將5進1"},
        NotationCase{"green general across", {{{5, 2}, 'a'}}, {{5, 2}, {4, 2}}, "將5平4"},
        NotationCase{"general takes the facing general",
                     {{{5, 10}, '1'}, {{5, 1}, 'a'}},
                     {{5, 10}, {5, 1}},
                     "帥五進九"},
        NotationCase{"red chariot up", {{{1, 10}, '2'}}, {{1, 10}, {1, 8}}, "車九進二"},
        NotationCase{"red chariot across", {{{1, 10}, '2'}}, {{1, 10}, {2, 10}}, "車九平八"},
        NotationCase{"green chariot up", {{{1, 1}, 'b'}}, {{1, 1}, {1, 3}}, "車1進2"},
        NotationCase{"green chariot back", {{{1, 5}, 'b'}}, {{1, 5}, {1, 2}}, "車1退3"},
        NotationCase{"green chariot across", {{{1, 1}, 'b'}}, {{1, 1}, {4, 1}}, "車1平4"},
        NotationCase{"red horse", {{{2, 10}, '3'}}, {{2, 10}, {3, 8}}, "馬八進七"},
        NotationCase{"green horse", {{{8, 1}, 'c'}}, {{8, 1}, {7, 3}}, "馬8進7"},
        NotationCase{"green horse back", {{{5, 5}, 'c'}}, {{5, 5}, {6, 3}}, "馬5退6"},
        NotationCase{"red cannon across", {{{8, 8}, '4'}}, {{8, 8}, {5, 8}}, "炮二平五"},
        NotationCase{"red cannon back", {{{8, 8}, '4'}}, {{8, 8}, {8, 9}}, "炮二退一"},
        NotationCase{"green cannon across", {{{2, 3}, 'd'}}, {{2, 3}, {5, 3}}, "砲2平5"},
        NotationCase{"red advisor", {{{4, 10}, '5'}}, {{4, 10}, {5, 9}}, "仕六進五"},
        NotationCase{"green advisor", {{{6, 1}, 'e'}}, {{6, 1}, {5, 2}}, "士6進5"},
        NotationCase{"red elephant", {{{3, 10}, '6'}}, {{3, 10}, {5, 8}}, "相七進五"},
        NotationCase{"green elephant", {{{7, 1}, 'f'}}, {{7, 1}, {5, 3}}, "象7進5"},
        NotationCase{"red soldier", {{{3, 7}, '7'}}, {{3, 7}, {3, 6}}, "兵七進一"},
        NotationCase{"green soldier", {{{3, 4}, 'g'}}, {{3, 4}, {3, 5}}, "卒3進1"},
        NotationCase{"green soldier across", {{{3, 6}, 'g'}}, {{3, 6}, {4, 6}}, "卒3平4"}));

INSTANTIATE_TEST_SUITE_P(
    TandemPieces, StandardNotationCases,
    ::testing::Values(
        NotationCase{
            "rear red chariot", {{{1, 10}, '2'}, {{1, 6}, '2'}}, {{1, 10}, {1, 7}}, "後車進三"},
        NotationCase{
            "front red chariot", {{{1, 10}, '2'}, {{1, 6}, '2'}}, {{1, 6}, {1, 3}}, "前車進三"},
        // Green's front is toward red's side: the larger row in red's frame.
        NotationCase{
            "front green chariot", {{{9, 1}, 'b'}, {{9, 5}, 'b'}}, {{9, 5}, {9, 8}}, "前車進3"},
        NotationCase{
            "rear green chariot", {{{9, 1}, 'b'}, {{9, 5}, 'b'}}, {{9, 1}, {6, 1}}, "後車平6"},
        NotationCase{
            "rear red horse", {{{3, 8}, '3'}, {{3, 6}, '3'}}, {{3, 8}, {2, 10}}, "後馬退八"},
        NotationCase{
            "front green cannon", {{{2, 3}, 'd'}, {{2, 1}, 'd'}}, {{2, 3}, {5, 3}}, "前砲平5"},
        NotationCase{"a chariot of the other colour on the file is no tandem",
                     {{{1, 10}, '2'}, {{1, 6}, 'b'}},
                     {{1, 10}, {1, 7}},
                     "車九進三"},
        NotationCase{"advisors on one file keep the file, advancing",
                     {{{4, 10}, '5'}, {{4, 8}, '5'}},
                     {{4, 10}, {5, 9}},
                     "仕六進五"},
        NotationCase{"advisors on one file keep the file, retreating",
                     {{{4, 10}, '5'}, {{4, 8}, '5'}},
                     {{4, 8}, {5, 9}},
                     "仕六退五"},
        NotationCase{"elephants on one file keep the file",
                     {{{3, 10}, '6'}, {{3, 6}, '6'}},
                     {{3, 6}, {5, 8}},
                     "相七退五"}));

const std::vector<Piece> kThreeRedSoldiers{{{3, 3}, '7'}, {{3, 4}, '7'}, {{3, 5}, '7'}};
const std::vector<Piece> kThreeGreenSoldiers{{{7, 8}, 'g'}, {{7, 7}, 'g'}, {{7, 6}, 'g'}};
const std::vector<Piece> kFourRedSoldiers{
    {{3, 2}, '7'}, {{3, 3}, '7'}, {{3, 4}, '7'}, {{3, 5}, '7'}};
const std::vector<Piece> kFiveRedSoldiers{
    {{3, 1}, '7'}, {{3, 2}, '7'}, {{3, 3}, '7'}, {{3, 4}, '7'}, {{3, 5}, '7'}};
const std::vector<Piece> kRedSoldiersOnTwoFiles{
    {{3, 4}, '7'}, {{3, 5}, '7'}, {{7, 3}, '7'}, {{7, 5}, '7'}};
const std::vector<Piece> kGreenSoldiersOnTwoFiles{
    {{3, 7}, 'g'}, {{3, 8}, 'g'}, {{7, 6}, 'g'}, {{7, 7}, 'g'}, {{7, 8}, 'g'}};

INSTANTIATE_TEST_SUITE_P(
    Soldiers, StandardNotationCases,
    ::testing::Values(
        NotationCase{"front of three", kThreeRedSoldiers, {{3, 3}, {4, 3}}, "前兵平六"},
        NotationCase{"middle of three", kThreeRedSoldiers, {{3, 4}, {4, 4}}, "中兵平六"},
        NotationCase{"rear of three", kThreeRedSoldiers, {{3, 5}, {2, 5}}, "後兵平八"},
        NotationCase{"green front of three", kThreeGreenSoldiers, {{7, 8}, {7, 9}}, "前卒進1"},
        NotationCase{"green middle of three", kThreeGreenSoldiers, {{7, 7}, {6, 7}}, "中卒平6"},
        NotationCase{"green rear of three", kThreeGreenSoldiers, {{7, 6}, {8, 6}}, "後卒平8"},
        NotationCase{"front of four", kFourRedSoldiers, {{3, 2}, {3, 1}}, "前兵進一"},
        NotationCase{"second of four", kFourRedSoldiers, {{3, 3}, {4, 3}}, "二兵平六"},
        NotationCase{"third of four", kFourRedSoldiers, {{3, 4}, {4, 4}}, "三兵平六"},
        NotationCase{"rear of four", kFourRedSoldiers, {{3, 5}, {4, 5}}, "後兵平六"},
        NotationCase{"fourth of five", kFiveRedSoldiers, {{3, 4}, {2, 4}}, "四兵平八"},
        NotationCase{"third of five", kFiveRedSoldiers, {{3, 3}, {4, 3}}, "三兵平六"},
        NotationCase{"two files: the file follows the place",
                     kRedSoldiersOnTwoFiles,
                     {{3, 4}, {3, 3}},
                     "前七進一"},
        NotationCase{"two files: rear one", kRedSoldiersOnTwoFiles, {{7, 5}, {8, 5}}, "後三平二"},
        NotationCase{"two files, green middle of three",
                     kGreenSoldiersOnTwoFiles,
                     {{7, 7}, {6, 7}},
                     "中7平6"},
        NotationCase{"two files, green front of two",
                     kGreenSoldiersOnTwoFiles,
                     {{3, 8}, {3, 9}},
                     "前3進1"}));

// What MoveNotation could not do: in random games, no two legal moves of one
// position read the same.
TEST(StandardNotation, TellsEveryLegalMoveOfAPositionApart) {
    std::mt19937 rng(2003);
    int tandemPositions = 0;
    for (int game = 0; game < 40; ++game) {
        Position p = *PositionFromFen(kOpeningFen);
        for (int ply = 0; ply < 150; ++ply) {
            std::vector<Move> moves;
            ForEachLegalMove(p, [&](Move m) { moves.push_back(m); });
            if (moves.empty()) break;
            std::map<std::string, Move> seen;
            bool tandem = false;
            for (const Move m : moves) {
                const std::string text = StandardNotation(p, m);
                tandem = tandem || text.starts_with("前") || text.starts_with("後");
                const auto [at, added] = seen.emplace(text, m);
                ASSERT_TRUE(added) << text << " names two moves in\n" << p;
            }
            tandemPositions += tandem;
            p = PlayAndPass(p, moves[rng() % moves.size()]);
        }
    }
    EXPECT_GT(tandemPositions, 0);  // the games did put same pieces on one file
}

}  // namespace
}  // namespace tolvan
