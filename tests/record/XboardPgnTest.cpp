#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "record/RecordReader.h"
#include "record/RecordWriter.h"
#include "record/XboardFen.h"
#include "tests/record/RecordFixtures.h"

namespace tolvan {
namespace {

// Moves in red's frame, column 1..9 from red's left and row 1..10 from black's side.
GameRecord Game(GamePosition start, std::vector<Move> moves, GameResult result) {
    GameRecord record;
    record.start = start;
    GamePosition position = start;
    for (const Move move : moves) {
        record.moves.push_back(RecordMove(position, move));
        position = Played(position, move);
    }
    record.result = result;
    return record;
}

GameRecord TaggedOpeningGame() {
    // 炮二平五 馬8進7 炮五進四 (takes the middle soldier) 車9平8.
    GameRecord record = Game(
        OpeningPosition(), {{{8, 8}, {5, 8}}, {{8, 1}, {7, 3}}, {{5, 8}, {5, 4}}, {{9, 1}, {8, 1}}},
        GameResult::RedWins);
    SetTag(record, "Event", "友誼賽");
    SetTag(record, "Date", "2026.12.13");
    SetTag(record, "Red", "alice");
    SetTag(record, "Black", "192.0.2.10");
    SetTag(record, "Opening", "中炮");
    // As read back from a file of this form: written once, from the roster and the form.
    SetTag(record, "White", "bob");
    SetTag(record, "Variant", "xiangqi");
    SetTag(record, "SetUp", "1");
    return record;
}

constexpr std::string_view kUnknownRoster =
    "[Event \"?\"]\n"
    "[Site \"?\"]\n"
    "[Date \"????.??.??\"]\n"
    "[Round \"?\"]\n"
    "[White \"?\"]\n"
    "[Black \"?\"]\n";

struct XboardCase {
    const char* what;
    GameRecord record;
    std::string text;
};

std::vector<XboardCase> XboardCases() {
    const std::string roster(kUnknownRoster);
    return {
        {"the opening, both sides' moves and a capture, red wins", TaggedOpeningGame(),
         "[Event \"友誼賽\"]\n"
         "[Site \"?\"]\n"
         "[Date \"2026.12.13\"]\n"
         "[Round \"?\"]\n"
         "[White \"alice\"]\n"
         "[Black \"192.0.2.10\"]\n"
         "[Result \"1-0\"]\n"
         "[Variant \"xiangqi\"]\n"
         "[Opening \"中炮\"]\n"
         "\n"
         "1. h2e2 h9g7 2. e2e6 i9h9 1-0\n"},
        {"red gives both chariots; the cannon takes the horse, the chariot the cannon",
         Game(OpeningPosition(4), {{{8, 8}, {8, 1}}, {{9, 1}, {8, 1}}}, GameResult::BlackWins),
         roster + "[Result \"0-1\"]\n"
                  "[Variant \"xiangqi\"]\n"
                  "[SetUp \"1\"]\n"
                  "[FEN \"rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/1HEAKAEH1 w 0 1\"]\n"
                  "\n"
                  "1. h2h9 i9h9 0-1\n"},
        {"black opens, a draw",
         Game({OpeningPosition().board, kGreenSide}, {{{8, 1}, {7, 3}}, {{8, 8}, {5, 8}}},
              GameResult::Draw),
         roster + "[Result \"1/2-1/2\"]\n"
                  "[Variant \"xiangqi\"]\n"
                  "[SetUp \"1\"]\n"
                  "[FEN \"rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR b 0 1\"]\n"
                  "\n"
                  "1... h9g7 2. h2e2 1/2-1/2\n"},
        {"no moves, no result", GameRecord{},
         roster + "[Result \"*\"]\n"
                  "[Variant \"xiangqi\"]\n"
                  "\n"
                  "*\n"},
    };
}

TEST(XboardPgn, WritesTheRosterWithWhiteTheVariantXboardsFenAndCoordinateMoves) {
    for (const XboardCase& c : XboardCases()) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RecordText(c.record, RecordFormat::XboardPgn), c.text);
    }
}

// What XBoard's Save Position wrote for the opening and for a game it loaded.
TEST(XboardPgn, FenMatchesWhatXboardSaves) {
    EXPECT_EQ(XboardFen(OpeningPosition()),
              "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w 0 1");
    // 炮二平五 馬8進7 馬二進三: XBoard saved "... b 3 2"; only the counters differ.
    const GameRecord game =
        Game(OpeningPosition(), {{{8, 8}, {5, 8}}, {{8, 1}, {7, 3}}, {{8, 10}, {7, 8}}},
             GameResult::Unknown);
    GamePosition position = game.start;
    for (const RecordedMove& m : game.moves) position = Played(position, m.move);
    EXPECT_EQ(XboardFen(position),
              "rheakae1r/9/1c4hc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C1H2/9/RHEAKAE1R b 0 1");
}

// The reader was not made for this form, but its coordinate moves and FEN are
// ones it reads: a saved game comes back move for move, from any handicap.
TEST(XboardPgn, ComesBackThroughTheReader) {
    constexpr GameResult kResults[] = {GameResult::RedWins, GameResult::BlackWins, GameResult::Draw,
                                       GameResult::Unknown};
    std::mt19937 rng(31);
    for (int handicap = 0; handicap <= 6; ++handicap) {
        GameRecord written = RandomGame(rng, OpeningPosition(handicap), 120);
        written.result = kResults[handicap % 4];
        const std::string bytes = RecordBytes(written, RecordFormat::XboardPgn);
        RecordError error;
        const auto read = ReadRecord(bytes, &error);
        ASSERT_TRUE(read) << error.line << ": " << error.reason.Filled() << "\n" << bytes;
        EXPECT_EQ(read->start, written.start);
        EXPECT_EQ(read->moves, written.moves);
        EXPECT_EQ(read->result, written.result);
    }
}

}  // namespace
}  // namespace tolvan
