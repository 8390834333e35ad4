// Two linked copies of ours play a perpetual check by clicks: both end the
// game with the same verdict, and both records end alike. A plain peer cannot
// be told, so there the player's losing click is refused instead.
#include <QLabel>

#include "record/GameRecord.h"
#include "rules/Fen.h"
#include "rules/GamePosition.h"
#include "table/GameFile.h"
#include "table/Table.h"
#include "tests/gui/Controls.h"
#include "tests/gui/LinkedForms.h"
#include "tests/gui/RawPeer.h"

namespace tolvan::testing {
namespace {

// A red-frame square of a move's text ("f2e2": files a..i, ranks from red's side).
Square RedFrameSquare(const char*& at) {
    const int col = *at++ - 'a' + 1;
    int rank = 0;
    while (*at >= '0' && *at <= '9') rank = rank * 10 + *at++ - '0';
    return Square{col, kRows + 1 - rank};
}

// Green's pawns check red's general on every move of theirs.
constexpr const char* kPawnChecks = "3k5/9/9/9/9/5p3/9/5p3/5K3/5C3 w";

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
        const char* at = uci;
        const Square from = RedFrameSquare(at);
        const Square to = RedFrameSquare(at);
        const bool redMoves = a->table().CurrentMatch().MyTurn();
        TMainForm& mover = redMoves ? *a : *b;
        TMainForm& other = redMoves ? *b : *a;
        const char side = redMoves ? kRedSide : kGreenSide;
        Move(mover, other, SeatSquare(from, side), SeatSquare(to, side));
    }
};

TEST_F(RepetitionGame, APerpetualCheckEndsTheGameOnBothSidesWithTheSameRecordEnding) {
    Link();
    StartFrom(kPawnChecks);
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

// The window plays green against a bare 1.0.3 peer, which took red.
TEST_F(LinkedForms, WithAPlainPeerTheLosingCheckIsRefusedOnTheBoardAndNothingGoes) {
    RawPeer peer;
    peer.ConnectTo(StartWaiting());
    ASSERT_TRUE(WaitUntil([&] { return peer.Received().contains("ext"); }));
    peer.Send("new00\r\n");
    ASSERT_TRUE(WaitUntil([&] { return a->CurrentMatch().GameRunning(); }));
    const GamePosition start = FromSeatView(*PositionFromFen(kPawnChecks), kRedSide);
    a->table().CurrentMatch().StartFrom(SeatView(start, kGreenSide), false);

    // The peer's general steps to and fro in red's own view (column, row).
    const QByteArray redMoves[] = {"mov6,9,5,9,x\r\n", "mov5,9,6,9,x\r\n"};
    const char* greenMoves[] = {"f3e3", "e3f3"};
    for (int ply = 0; ply < 8; ply += 2) {
        const std::size_t played = a->CurrentMatch().Moves().size();
        peer.Send(redMoves[ply / 2 % 2]);
        ASSERT_TRUE(WaitUntil([&] { return a->CurrentMatch().Moves().size() == played + 1; }));
        const char* at = greenMoves[ply / 2 % 2];
        const Square from = SeatSquare(RedFrameSquare(at), kGreenSide);
        const Square to = SeatSquare(RedFrameSquare(at), kGreenSide);
        const QByteArray sentBefore = peer.Received();
        PlayMove(*a, from, to);
        if (ply < 6) {
            ASSERT_EQ(a->CurrentMatch().Moves().size(), played + 2) << "ply " << ply;
            continue;
        }
        // The fourth check would come round again: refused, the pawn stays.
        EXPECT_EQ(a->CurrentMatch().Moves().size(), played + 1);
        EXPECT_EQ(ComputerChatLabel(a)->text(), QStringLiteral("走錯了：長將，必須變著"));
        ASSERT_NE(ImageAt(*a, from), nullptr);
        EXPECT_EQ(ImageAt(*a, to), nullptr);
        EXPECT_TRUE(a->CurrentMatch().MyTurn());
        EXPECT_TRUE(a->CurrentMatch().GameRunning());
        QTest::qWait(50);
        EXPECT_EQ(peer.Received(), sentBefore);
    }
}

}  // namespace
}  // namespace tolvan::testing
