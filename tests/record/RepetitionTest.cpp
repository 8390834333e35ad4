#include <gtest/gtest.h>

#include <vector>

#include "record/Replay.h"
#include "rules/Repetition.h"
#include "tests/record/RecordFixtures.h"

namespace tolvan {
namespace {

// Both horses out and back: the opening comes back with red to move.
const std::vector<Move> kHorsesOutAndBack{
    {{2, 10}, {3, 8}}, {{8, 1}, {7, 3}}, {{3, 8}, {2, 10}}, {{7, 3}, {8, 1}}};

GameRecord HorsesOutAndBack(int times) {
    GameRecord record;
    GamePosition position = record.start = OpeningPosition();
    for (int i = 0; i < times; ++i) {
        for (const Move move : kHorsesOutAndBack) {
            record.moves.push_back(RecordMove(position, move));
            position = Played(position, move);
        }
    }
    return record;
}

TEST(ReplayPositions, GivesTheStartAndThePositionAfterEachMove) {
    const GameRecord record = HorsesOutAndBack(1);
    const std::vector<GamePosition> positions = ReplayPositions(record);
    ASSERT_EQ(positions.size(), 5u);
    EXPECT_EQ(positions[0], OpeningPosition());
    EXPECT_EQ(positions[1].board(3, 8), '3');
    EXPECT_EQ(positions[1].toMove, kGreenSide);
    EXPECT_EQ(positions[4], OpeningPosition());
    EXPECT_EQ(FinalPosition(record), positions.back());
}

TEST(RepetitionCounter, NoticesTheThirdAppearanceWithTheSameSideToMove) {
    RepetitionCounter counter;
    std::vector<int> counts;
    for (const GamePosition& p : ReplayPositions(HorsesOutAndBack(2)))
        counts.push_back(counter.Add(p));
    // The opening with red to move at plies 0, 4 and 8; the horses out at 2 and 6.
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 2, 3}));
    EXPECT_EQ(counts.back(), kNoticedRepetition);
}

TEST(RepetitionCounter, TellsTheSideToMoveApart) {
    RepetitionCounter counter;
    const GamePosition red = OpeningPosition();
    EXPECT_EQ(counter.Add(red), 1);
    EXPECT_EQ(counter.Add(GamePosition{red.board, kGreenSide}), 1);
    EXPECT_EQ(counter.Add(red), 2);
    counter.Clear();
    EXPECT_EQ(counter.Add(red), 1);
}

// The two copies of a match see the board from opposite seats and must agree.
TEST(KeyOf, IsTheSameFromEitherPlayersSeat) {
    const GamePosition afterCannon = Played(OpeningPosition(), {{8, 8}, {5, 8}});
    const Position redSeat{afterCannon.board, kRedSide};
    const Position greenSeat{HalfTurned(afterCannon.board), kGreenSide};
    EXPECT_EQ(KeyOf(FromSeatView(redSeat, kGreenSide)), KeyOf(FromSeatView(greenSeat, kGreenSide)));
    EXPECT_EQ(KeyOf(FromSeatView(greenSeat, kGreenSide)), KeyOf(afterCannon));
}

}  // namespace
}  // namespace tolvan
