/*
 * Tests the move text. MoveNotation is read from the position before the move and checked against
 * a table of examples under each local colour, together with its conversion by NumeralsToDigits.
 * Further tests cover the endings added for check and mate, and check that every legal move in
 * random games gives four characters. ReplaceAll is checked on its edge cases. Each table example
 * places its one piece alone, so nothing else on the board can change the text.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "rules/Fen.h"
#include "rules/LegalMoves.h"
#include "rules/Notation.h"
#include "rules/Perft.h"
#include "tests/rules/TestPosition.h"

namespace tolvan {
namespace {

struct WorkedExample {
    PieceCode code;
    Square from, to;
    // The expected MoveNotation text; wire is that text after NumeralsToDigits.
    const char* notation;
    const char* wire;
};

class Notation : public ::testing::TestWithParam<WorkedExample> {};

TEST_P(Notation, NamesThePieceFileActionAndFinalNumeral) {
    const WorkedExample& e = GetParam();
    // The local player's colour does not change the text: files always count
    // from the local player's right.
    for (const char side : {kRedSide, kGreenSide}) {
        // Only the moving piece is on the board.
        const Position p = Placed(side, {{e.from, e.code}});
        const std::string text = MoveNotation(p, e.from.col, e.from.row, e.to.col, e.to.row);
        EXPECT_EQ(text, e.notation);
        EXPECT_EQ(NumeralsToDigits(text), e.wire);
    }
}

// File numerals are 10 minus the column: the '4' from (8,8) is on file 2 and goes along its row to
// (5,8), file 5, and the 'd' from (2,8) is on file 8. The '2' going from (1,10) to (1,8) ends with
// its two rows, while the '3' going from (2,10) to (3,8) ends with the file it reaches, 10 − 3 =
// 7.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, Notation,
    ::testing::Values(WorkedExample{'4', {8, 8}, {5, 8}, "炮二平五", "炮2平5"},
                      WorkedExample{'3', {2, 10}, {3, 8}, "馬八進七", "馬8進7"},
                      WorkedExample{'2', {1, 10}, {1, 8}, "車九進二", "車9進2"},
                      WorkedExample{'2', {1, 5}, {1, 9}, "車九退四", "車9退4"},
                      WorkedExample{'7', {3, 7}, {3, 6}, "兵七進一", "兵7進1"},
                      WorkedExample{'7', {5, 5}, {4, 5}, "兵五平六", "兵5平6"},
                      WorkedExample{'5', {4, 10}, {5, 9}, "仕六進五", "仕6進5"},
                      WorkedExample{'6', {3, 10}, {5, 8}, "相七進五", "相7進5"},
                      WorkedExample{'1', {5, 10}, {5, 9}, "帥五進一", "帥5進1"},
                      WorkedExample{'1', {5, 9}, {4, 9}, "帥五平六", "帥5平6"},
                      WorkedExample{'d', {2, 8}, {5, 8}, "砲八平五", "砲8平5"},
                      WorkedExample{'f', {7, 10}, {5, 8}, "象三進五", "象3進5"},
                      WorkedExample{'e', {6, 10}, {5, 9}, "士四進五", "士4進5"},
                      // Beyond the worked examples:
                      WorkedExample{'1', {5, 10}, {5, 1}, "帥五進一", "帥5進1"},
                      WorkedExample{'a', {5, 8}, {5, 9}, "將五退一", "將5退1"},
                      WorkedExample{'b', {9, 10}, {9, 1}, "車一進九", "車1進9"},
                      WorkedExample{'4', {1, 1}, {1, 2}, "炮九退一", "炮9退1"},
                      WorkedExample{'c', {5, 5}, {6, 7}, "馬五退四", "馬5退4"},
                      WorkedExample{'g', {9, 4}, {9, 3}, "卒一進一", "卒1進1"},
                      WorkedExample{'g', {2, 3}, {1, 3}, "卒八平九", "卒8平9"}));

// The lone '2' at (9,10) goes nine rows to (9,1). The caller appends both endings, and
// NumeralsToDigits changes only the numerals.
TEST(MoveNotation, ACheckmatingMoveCarriesBothEndingsToTheWire) {
    const Position p = Placed(kRedSide, {{{9, 10}, '2'}});
    const std::string text =
        MoveNotation(p, 9, 10, 9, 1) + std::string(kCheckEnding) + std::string(kMateEnding);
    EXPECT_EQ(text, "車一進九，將軍! 你無棋了!");
    EXPECT_EQ(NumeralsToDigits(text), "車1進9，將軍! 你無棋了!");
}

TEST(MoveNotation, IsReadFromThePositionBeforeTheMove) {
    // After the move the from-square is empty: no piece name, nothing but a file.
    const Position p = Placed(kRedSide, {{{5, 8}, '4'}});
    // With (8,8) empty, only the file numeral is left: 10 − 8 = 2.
    EXPECT_EQ(MoveNotation(p, 8, 8, 5, 8), "二");
}

// Every legal move of a game gives exactly four characters.
TEST(MoveNotation, EveryLegalMoveGivesFourCharacters) {
    // A fixed seed gives the same 20 games of up to 80 plies on every run. Each position's whole
    // move list is checked before one move is picked at random.
    std::mt19937 rng(11);
    for (int game = 0; game < 20; ++game) {
        Position p = *PositionFromFen(kOpeningFen);
        for (int ply = 0; ply < 80; ++ply) {
            std::vector<Move> moves;
            ForEachLegalMove(p, [&](Move m) { moves.push_back(m); });
            if (moves.empty()) break;
            for (const Move m : moves) {
                const std::string text =
                    MoveNotation(p, m.from.col, m.from.row, m.to.col, m.to.row);
                ASSERT_EQ(text.size(), 12u) << text;  // four characters of three UTF-8 bytes
            }
            p = PlayAndPass(p, moves[rng() % moves.size()]);
        }
    }
}

struct ReplaceCase {
    const char* text;
    const char* pattern;
    const char* replacement;
    const char* result;
};

class ReplaceAllCases : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceAllCases, ReplacesEveryOccurrenceOnce) {
    const ReplaceCase& c = GetParam();
    EXPECT_EQ(ReplaceAll(c.text, c.pattern, c.replacement), c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReplaceAllCases,
    ::testing::Values(ReplaceCase{"車九進二", "五", "5", "車九進二"},  // not there
                      ReplaceCase{"一一", "一", "1", "11"},
                      ReplaceCase{"abc", "", "x", "abc"},       // an empty pattern is never found
                      ReplaceCase{"aaa", "aa", "b", "ba"},      // occurrences do not overlap
                      ReplaceCase{"一", "一", "一一", "一一"},  // the replacement is not searched
                      ReplaceCase{"", "一", "1", ""}));

TEST(NumeralsToDigits, TurnsEveryNumeralAndLeavesTheEndings) {
    EXPECT_EQ(NumeralsToDigits("一二三四五六七八九"), "123456789");
    // The check and mate endings hold no numeral, so they pass through unchanged.
    EXPECT_EQ(NumeralsToDigits(std::string(kCheckEnding) + std::string(kMateEnding)),
              "，將軍! 你無棋了!");
}

}  // namespace
}  // namespace tolvan
