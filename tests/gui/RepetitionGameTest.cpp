// Two linked copies of ours play a perpetual check by clicks: both end the
// game with the same verdict, and both records end alike.
#include <QLabel>

#include "record/GameRecord.h"
#include "rules/Fen.h"
#include "rules/GamePosition.h"
#include "table/GameFile.h"
#include "table/Table.h"
#include "tests/gui/Controls.h"
#include "tests/gui/LinkedForms.h"

namespace tolvan::testing {
namespace {

class RepetitionGame : public LinkedForms {
  protected:
    // Both copies go on from `fen`, `a` as red.
    void StartFrom(const char* fen) {
        const GamePosition start = FromSeatView(*PositionFromFen(fen), kRedSide);
        a->table().CurrentMatch().StartFrom(SeatView(start, kRedSide), start.toMove == kRedSide);
        b->table().CurrentMatch().StartFrom(SeatView(start, kGreenSide),
                                            start.toMove == kGreenSide);
    }

    // A red-frame move ("f2e2") clicked on the copy whose turn it is.
    void Play(const char* uci) {
        const auto square = [&](const char*& at) {
            const int col = *at++ - 'a' + 1;
            int rank = 0;
            while (*at >= '0' && *at <= '9') rank = rank * 10 + *at++ - '0';
            return Square{col, kRows + 1 - rank};
        };
        const char* at = uci;
        const Square from = square(at);
        const Square to = square(at);
        const bool redMoves = a->table().CurrentMatch().MyTurn();
        TMainForm& mover = redMoves ? *a : *b;
        TMainForm& other = redMoves ? *b : *a;
        const char side = redMoves ? kRedSide : kGreenSide;
        Move(mover, other, SeatSquare(from, side), SeatSquare(to, side));
    }
};

TEST_F(RepetitionGame, APerpetualCheckEndsTheGameOnBothSidesWithTheSameRecordEnding) {
    Link();
    // Green's pawns check red's general on every move of theirs.
    StartFrom("3k5/9/9/9/9/5p3/9/5p3/5K3/5C3 w");
    for (int round = 0; round < 2; ++round)
        for (const char* move : {"f2e2", "f3e3", "e2f2", "e3f3"}) Play(move);

    for (TMainForm* form : {a.get(), b.get()}) {
        ASSERT_TRUE(WaitUntil([&] { return !form->table().CurrentMatch().GameRunning(); }));
        EXPECT_EQ(ComputerChatLabel(form)->text(), QStringLiteral("紅勝：長將"));
        EXPECT_EQ(ResultBanner(form)->text(), QStringLiteral("紅勝：長將"));
        const GameRecord record = form->table().File().Record();
        EXPECT_EQ(record.result, GameResult::RedWins);
        EXPECT_EQ(TagValue(record, "Termination"), std::optional<std::string>("紅勝：長將"));
        EXPECT_EQ(record.moves.size(), 8U);
    }
    EXPECT_EQ(cuesA.played.last(), QStringLiteral("win"));
    EXPECT_EQ(cuesB.played.last(), QStringLiteral("lose"));
    EXPECT_TRUE(b->ChatLog().last().endsWith(QStringLiteral("本機> 長將作負")))
        << b->ChatLog().last().toStdString();
    EXPECT_TRUE(a->ChatLog().last().endsWith(QStringLiteral("對方> 長將作負")))
        << a->ChatLog().last().toStdString();
}

}  // namespace
}  // namespace tolvan::testing
