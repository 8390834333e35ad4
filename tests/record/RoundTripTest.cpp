/*
 * Writes random games in every format, reads them back and requires the same start, result, tags
 * in order, and moves. RandomGames plays six games for each handicap from 0 to 6 and each format,
 * and reads back both RecordBytes and RecordText. A further test starts from the middle of a
 * random game with green to move, so the start has to survive the round trip as a FEN.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>

#include "record/RecordReader.h"
#include "record/RecordWriter.h"
#include "record/Replay.h"
#include "tests/record/RecordFixtures.h"

namespace tolvan {
namespace {

// The move loop asserts, so it stops at the first differing move and names that move counting from
// 1.
void ExpectSameGame(const GameRecord& read, const GameRecord& written) {
    EXPECT_EQ(read.start, written.start);
    EXPECT_EQ(read.result, written.result);
    EXPECT_EQ(read.tags, written.tags);
    ASSERT_EQ(read.moves.size(), written.moves.size());
    for (std::size_t i = 0; i < written.moves.size(); ++i) {
        ASSERT_EQ(read.moves[i], written.moves[i]) << "move " << i + 1;
    }
}

// Adds tags including a value with quotes, which must be escaped and read back unchanged, and a ?
// value, then sets the result.
GameRecord Tagged(GameRecord record, GameResult result) {
    SetTag(record, "Event", "隨機對局");
    SetTag(record, "Date", "2026.12.13");
    SetTag(record, "Red", "red \"player\"");
    SetTag(record, "Black", "10.0.0.2");
    SetTag(record, "Opening", "?");
    record.result = result;
    return record;
}

// Indexed by game % 4, so the six games for each parameter cover every result.
constexpr GameResult kResults[] = {GameResult::RedWins, GameResult::BlackWins, GameResult::Draw,
                                   GameResult::Unknown};

// Handicap 0..6 and the format.
class RandomGames : public ::testing::TestWithParam<std::tuple<int, RecordFormat>> {};

TEST_P(RandomGames, ComeBackMoveForMoveFromTheSavedBytesAndFromTheText) {
    const auto [handicap, format] = GetParam();
    // Seeded by handicap, so each parameter is reproducible. Games run 60, 110 and so on up to 310
    // plies, or fewer if the side to move has no legal move.
    std::mt19937 rng(100 + handicap);
    for (int game = 0; game < 6; ++game) {
        const GameRecord written =
            Tagged(RandomGame(rng, OpeningPosition(handicap), 60 + 50 * game), kResults[game % 4]);
        RecordError error;
        const auto fromBytes = ReadRecord(RecordBytes(written, format), &error);
        ASSERT_TRUE(fromBytes) << error.line << ": " << error.reason.Filled() << "\n"
                               << RecordText(written, format);
        ExpectSameGame(*fromBytes, written);
        const auto fromText = ReadRecord(RecordText(written, format), &error);
        ASSERT_TRUE(fromText) << error.line << ": " << error.reason.Filled();
        ExpectSameGame(*fromText, written);
    }
}

INSTANTIATE_TEST_SUITE_P(HandicapsAndFormats, RandomGames,
                         ::testing::Combine(::testing::Range(0, 7),
                                            ::testing::Values(RecordFormat::Iccs, RecordFormat::Wxf,
                                                              RecordFormat::Chinese)));

// A record that starts in the middle of a game with green to move, as a FEN.
TEST(RoundTrip, KeepsAStartFromTheMiddleOfAGame) {
    // 41 plies from the opening leave green to move when all are played; the continue skips any
    // game whose start has red to move, which happens when that first game stopped early.
    std::mt19937 rng(77);
    for (int game = 0; game < 10; ++game) {
        const GameRecord opening = RandomGame(rng, OpeningPosition(), 41);
        GameRecord written = RandomGame(rng, FinalPosition(opening), 80);
        if (written.start.toMove != kGreenSide) continue;
        for (const auto format : {RecordFormat::Iccs, RecordFormat::Wxf, RecordFormat::Chinese}) {
            RecordError error;
            const auto read = ReadRecord(RecordBytes(written, format), &error);
            ASSERT_TRUE(read) << error.line << ": " << error.reason.Filled();
            ExpectSameGame(*read, written);
        }
    }
}

}  // namespace
}  // namespace tolvan
