/*
 * Tests writing and reading moves in the ICCS, WXF and Chinese forms, on the opening position and
 * on small positions placed around the two generals. Parameterised tables pin the WXF text for
 * pieces that share a file and the reading of each form. Each of ReadMove's four outcomes (Read,
 * Ambiguous, Illegal, NotAMove) gets cases. The last test plays seeded random games and checks
 * that every legal move, written by MoveText in each format, is read back by ReadMove as that same
 * move.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "record/IccsMove.h"
#include "record/MoveText.h"
#include "record/ReadMove.h"
#include "record/WxfNotation.h"
#include "rules/StandardNotation.h"
#include "tests/record/RecordFixtures.h"

namespace tolvan {
namespace {

// Squares are {column, row}, with row 10 as red's back rank and row 1 as green's; IccsText below
// writes row 10 as rank 0.
const Piece kRedGeneral{{5, 10}, '1'};
const Piece kGreenGeneral{{4, 1}, 'a'};  // off red's general's file

// Both generals are added to every placed position, so the fixtures list only the pieces under
// test; red moves unless told otherwise.
GamePosition WithGenerals(std::vector<Piece> pieces, char toMove = kRedSide) {
    pieces.push_back(kRedGeneral);
    pieces.push_back(kGreenGeneral);
    return PlacedGame(pieces, toMove);
}

// Two red chariots on column 1. The one on row 6 is nearer green and so is the front one, which
// the WXF table writes as R++3 for its three-row advance to row 3.
const GamePosition kTandemChariots = WithGenerals({{{1, 10}, '2'}, {{1, 6}, '2'}});
const GamePosition kThreeSoldiers = WithGenerals({{{3, 3}, '7'}, {{3, 4}, '7'}, {{3, 5}, '7'}});
// Soldiers stacked three, four or five deep on column 3, which is red's file 7. With four, the
// table expects the front and rear marks doubled in place of the letter (+++1, --.6) and the inner
// two written as P+ and P-.
const GamePosition kFourSoldiers =
    WithGenerals({{{3, 2}, '7'}, {{3, 3}, '7'}, {{3, 4}, '7'}, {{3, 5}, '7'}});
const GamePosition kFiveSoldiers =
    WithGenerals({{{3, 1}, '7'}, {{3, 2}, '7'}, {{3, 3}, '7'}, {{3, 4}, '7'}, {{3, 5}, '7'}});
// Two soldiers on column 3 (file 7) and three on column 7 (file 3). Here the file number stands
// where the letter would, as in 7++1, 33.4 and 3-.2.
const GamePosition kSoldiersOnTwoFiles =
    WithGenerals({{{3, 4}, '7'}, {{3, 5}, '7'}, {{7, 3}, '7'}, {{7, 4}, '7'}, {{7, 5}, '7'}});
const GamePosition kTandemAdvisors = WithGenerals({{{4, 10}, '5'}, {{4, 8}, '5'}});
// Green's cannons sit on column 2, rows 3 and 1, with green to move. For green the front one is on
// row 3, nearer red, so moving it back to row 2 is written C+-1.
const GamePosition kGreenTandemCannons = WithGenerals({{{2, 3}, 'd'}, {{2, 1}, 'd'}}, kGreenSide);

struct WxfCase {
    const char* what;
    GamePosition position;
    Move move;
    const char* wxf;
};

void PrintTo(const WxfCase& c, std::ostream* out) {
    *out << c.what;
}

class WxfCases : public ::testing::TestWithParam<WxfCase> {};

TEST_P(WxfCases, WritesTheFederationsForm) {
    const WxfCase& c = GetParam();
    EXPECT_EQ(MoveText(c.position, c.move, RecordFormat::Wxf), c.wxf);
}

// Files count from each side's own right. Red's horse on column 2 is on file 8 and lands on column
// 3, file 7, giving H8+7; green's horse on column 8 is also on file 8 and goes to column 7, also
// H8+7.
INSTANTIATE_TEST_SUITE_P(
    Table, WxfCases,
    ::testing::Values(
        WxfCase{"red cannon across", OpeningPosition(), {{8, 8}, {5, 8}}, "C2.5"},
        WxfCase{"red horse", OpeningPosition(), {{2, 10}, {3, 8}}, "H8+7"},
        WxfCase{"green horse", {OpeningPosition().board, kGreenSide}, {{8, 1}, {7, 3}}, "H8+7"},
        WxfCase{"green elephant", {OpeningPosition().board, kGreenSide}, {{3, 1}, {5, 3}}, "E3+5"},
        WxfCase{"red general", OpeningPosition(), {{5, 10}, {5, 9}}, "K5+1"},
        WxfCase{"front of two", kTandemChariots, {{1, 6}, {1, 3}}, "R++3"},
        WxfCase{"rear of two", kTandemChariots, {{1, 10}, {1, 7}}, "R-+3"},
        WxfCase{"green front cannon back", kGreenTandemCannons, {{2, 3}, {2, 2}}, "C+-1"},
        WxfCase{"advisors keep the file", kTandemAdvisors, {{4, 8}, {5, 9}}, "A6-5"},
        WxfCase{"front of three", kThreeSoldiers, {{3, 3}, {4, 3}}, "P+.6"},
        WxfCase{"middle of three", kThreeSoldiers, {{3, 4}, {4, 4}}, "P7.6"},
        WxfCase{"rear of three", kThreeSoldiers, {{3, 5}, {2, 5}}, "P-.8"},
        WxfCase{"front of four", kFourSoldiers, {{3, 2}, {3, 1}}, "+++1"},
        WxfCase{"second of four", kFourSoldiers, {{3, 3}, {4, 3}}, "P+.6"},
        WxfCase{"third of four", kFourSoldiers, {{3, 4}, {4, 4}}, "P-.6"},
        WxfCase{"rear of four", kFourSoldiers, {{3, 5}, {4, 5}}, "--.6"},
        WxfCase{"middle of five", kFiveSoldiers, {{3, 3}, {4, 3}}, "P7.6"},
        WxfCase{"two files: front", kSoldiersOnTwoFiles, {{3, 4}, {3, 3}}, "7++1"},
        WxfCase{"two files: middle", kSoldiersOnTwoFiles, {{7, 4}, {6, 4}}, "33.4"},
        WxfCase{"two files: rear", kSoldiersOnTwoFiles, {{7, 5}, {8, 5}}, "3-.2"}));

// Columns 1 to 9 become A to I, and the rank is 10 minus the row: {8,8} is H2 and {9,10} is I0.
TEST(IccsText, WritesFilesFromRedsLeftAndRanksFromRedsSide) {
    EXPECT_EQ(IccsText({{8, 8}, {5, 8}}), "H2-E2");
    EXPECT_EQ(IccsText({{1, 1}, {9, 10}}), "A9-I0");
}

TEST(IccsMoveFromText, TakesEitherCaseWithOrWithoutTheDash) {
    const Move move{{8, 8}, {5, 8}};
    for (const char* text : {"H2-E2", "h2e2", "h2-e2", "H2E2"})
        EXPECT_EQ(IccsMoveFromText(text), move);
    // Refused here: a file past I, a missing rank, a doubled dash, trailing text, a plus in place
    // of the dash, and empty input.
    for (const char* text : {"J2-E2", "H2-E", "H2--E2", "H2-E2x", "H2+E2", ""}) {
        EXPECT_FALSE(IccsMoveFromText(text)) << text;
    }
}

struct ReadCase {
    const char* what;
    GamePosition position;
    const char* text;
    MoveReading reading;
    Move move;
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.what << ": " << c.text;
}

class ReadMoveCases : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadMoveCases, FindsTheMoveTheTextMeans) {
    const ReadCase& c = GetParam();
    const ReadMoveOutcome outcome = ReadMove(c.position, c.text);
    EXPECT_EQ(outcome.reading, c.reading);
    // Only a Read outcome has a move to compare; the other rows leave theirs empty.
    if (c.reading == MoveReading::Read) {
        EXPECT_EQ(outcome.move, c.move);
    }
}

// After red's central cannon, green's horse goes from {8,1} to {7,3}. In ICCS that is H9-G7, since
// row 1 is rank 9 and row 3 is rank 7.
const GamePosition kGreenAfterCannon = Played(OpeningPosition(), {{8, 8}, {5, 8}});
constexpr Move kCentralCannon{{8, 8}, {5, 8}};
constexpr Move kGreenHorse{{8, 1}, {7, 3}};

INSTANTIATE_TEST_SUITE_P(
    WrittenForms, ReadMoveCases,
    ::testing::Values(
        ReadCase{"ICCS", OpeningPosition(), "H2-E2", MoveReading::Read, kCentralCannon},
        ReadCase{"ICCS lower case", OpeningPosition(), "h2e2", MoveReading::Read, kCentralCannon},
        ReadCase{"WXF", OpeningPosition(), "C2.5", MoveReading::Read, kCentralCannon},
        ReadCase{"WXF with =", OpeningPosition(), "c2=5", MoveReading::Read, kCentralCannon},
        ReadCase{"Chinese", OpeningPosition(), "炮二平五", MoveReading::Read, kCentralCannon},
        ReadCase{"Chinese, other cannon name", OpeningPosition(), "砲二平五", MoveReading::Read,
                 kCentralCannon},
        ReadCase{"Chinese with digits", OpeningPosition(), "炮2平5", MoveReading::Read,
                 kCentralCannon},
        ReadCase{"green, Chinese", kGreenAfterCannon, "馬8進7", MoveReading::Read, kGreenHorse},
        ReadCase{"green, simplified", kGreenAfterCannon, "马8进7", MoveReading::Read, kGreenHorse},
        ReadCase{"green, full-width digits", kGreenAfterCannon, "马８进７", MoveReading::Read,
                 kGreenHorse},
        ReadCase{"green, Chinese numerals", kGreenAfterCannon, "馬八進七", MoveReading::Read,
                 kGreenHorse},
        ReadCase{"green, WXF with N", kGreenAfterCannon, "N8+7", MoveReading::Read, kGreenHorse},
        ReadCase{"green, ICCS", kGreenAfterCannon, "H9-G7", MoveReading::Read, kGreenHorse}));

// 車九進五 names only file 9, which is column 1. The rear chariot's five-row advance would have to
// pass the front one on row 6, so only the front chariot can reach row 1. 車九平八 fits both chariots
// and is Ambiguous.
INSTANTIATE_TEST_SUITE_P(
    SamePiecesOnOneFile, ReadMoveCases,
    ::testing::Values(
        ReadCase{"前", kTandemChariots, "前車進三", MoveReading::Read, {{1, 6}, {1, 3}}},
        ReadCase{
            "后, simplified", kTandemChariots, "后车进三", MoveReading::Read, {{1, 10}, {1, 7}}},
        ReadCase{"place after the name",
                 kTandemChariots,
                 "車前進三",
                 MoveReading::Read,
                 {{1, 6}, {1, 3}}},
        ReadCase{"WXF rear", kTandemChariots, "R-+3", MoveReading::Read, {{1, 10}, {1, 7}}},
        ReadCase{"file only, one of them can",
                 kTandemChariots,
                 "車九進五",
                 MoveReading::Read,
                 {{1, 6}, {1, 1}}},
        ReadCase{"中", kThreeSoldiers, "中兵平六", MoveReading::Read, {{3, 4}, {4, 4}}},
        ReadCase{"WXF middle", kThreeSoldiers, "P7.6", MoveReading::Read, {{3, 4}, {4, 4}}},
        ReadCase{"二 of four", kFourSoldiers, "二兵平六", MoveReading::Read, {{3, 3}, {4, 3}}},
        ReadCase{"WXF -- of four", kFourSoldiers, "--.6", MoveReading::Read, {{3, 5}, {4, 5}}},
        ReadCase{"四 of five", kFiveSoldiers, "四兵平八", MoveReading::Read, {{3, 4}, {2, 4}}},
        ReadCase{
            "place and file", kSoldiersOnTwoFiles, "前七進一", MoveReading::Read, {{3, 4}, {3, 3}}},
        ReadCase{"place and file, WXF",
                 kSoldiersOnTwoFiles,
                 "33.4",
                 MoveReading::Read,
                 {{7, 4}, {6, 4}}},
        ReadCase{"green front cannon",
                 kGreenTandemCannons,
                 "前砲退1",
                 MoveReading::Read,
                 {{2, 3}, {2, 2}}},
        ReadCase{"either chariot could", kTandemChariots, "車九平八", MoveReading::Ambiguous, {}}));

// Illegal rows parse as a move that no piece can make in this position, such as A0-A5 through
// red's own soldier; NotAMove rows do not parse at all.
INSTANTIATE_TEST_SUITE_P(
    Refused, ReadMoveCases,
    ::testing::Values(
        ReadCase{"chariot through a soldier", OpeningPosition(), "A0-A5", MoveReading::Illegal, {}},
        ReadCase{"green piece on red's turn", OpeningPosition(), "H9-G7", MoveReading::Illegal, {}},
        ReadCase{
            "no cannon on file three", OpeningPosition(), "炮三平五", MoveReading::Illegal, {}},
        ReadCase{"horse cannot go across", OpeningPosition(), "H8.7", MoveReading::Illegal, {}},
        ReadCase{"no front chariot", OpeningPosition(), "前車進一", MoveReading::Illegal, {}},
        ReadCase{"English", OpeningPosition(), "Nf3", MoveReading::NotAMove, {}},
        ReadCase{"five characters", OpeningPosition(), "炮二平五五", MoveReading::NotAMove, {}},
        ReadCase{"no action", OpeningPosition(), "炮二二五", MoveReading::NotAMove, {}},
        ReadCase{"WXF without number", OpeningPosition(), "C2.", MoveReading::NotAMove, {}}));

// Every legal move of positions from random games, written in each format, reads
// back as that move and no other: the writers and the reader agree, also on
// same pieces sharing a file.
TEST(ReadMove, ReadsEveryLegalMoveBackFromEachFormat) {
    // The fixed seed makes the games the same on every run. The thirty games cycle OpeningPosition
    // through arguments 0 to 6 and run for up to 160 plies each, ending early when no legal move
    // is left.
    std::mt19937 rng(12);
    for (int game = 0; game < 30; ++game) {
        GamePosition position = OpeningPosition(game % 7);
        for (int ply = 0; ply < 160; ++ply) {
            const std::vector<Move> moves = LegalRecordMoves(position);
            if (moves.empty()) break;
            for (const Move move : moves) {
                for (const auto format :
                     {RecordFormat::Iccs, RecordFormat::Wxf, RecordFormat::Chinese}) {
                    const std::string text = MoveText(position, move, format);
                    const ReadMoveOutcome outcome = ReadMove(position, text);
                    // ASSERT stops at the first move whose text does not read back, and the
                    // streamed text shows which written form failed.
                    ASSERT_EQ(outcome.reading, MoveReading::Read) << text;
                    ASSERT_EQ(outcome.move, move) << text;
                }
            }
            // The game goes on with a randomly chosen move from the list just checked.
            position = Played(position, moves[rng() % moves.size()]);
        }
    }
}

}  // namespace
}  // namespace tolvan
