// After every move the mover sends a fingerprint of its position; a copy of
// ours whose own position differs says so, and both keep the game still
// until a new game or a surrender.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "match/PositionDigest.h"
#include "net/MessageFormat.h"
#include "rules/Fen.h"
#include "tests/match/LinkedMatches.h"

namespace tolvan::testing {
namespace {

const std::string kDiffer = "status 棋盤不一致";

bool Has(const std::vector<std::string>& record, const std::string& entry) {
    return std::find(record.begin(), record.end(), entry) != record.end();
}

// Red took the call and starts a one-minute game.
class BoardCheck : public ::testing::Test {
  protected:
    void SetUp() override {
        red.match.SessionStarted(true, OursBeforeAnnouncing());
        green.match.SessionStarted(false, OursBeforeAnnouncing());
        red.match.PeerKnown(Announced(true, true), 0);
        green.match.PeerKnown(Announced(true, true), 0);
        ASSERT_TRUE(red.match.StartOwnGame(1, 0, 0));
        Settle(red, green);
        red.record.clear();
        green.record.clear();
    }

    void ExpectPaused(const Copy& c) {
        EXPECT_TRUE(Has(c.record, kDiffer));
        EXPECT_TRUE(Has(c.record, "paused"));
        EXPECT_TRUE(c.match.Paused());
        EXPECT_TRUE(c.match.GameRunning());
        EXPECT_FALSE(c.match.MyTurn());
        EXPECT_FALSE(c.match.ClockTicking());
    }

    // Red's board and green's differ once red has moved a piece without a line.
    void MakeBoardsDiffer() {
        red.match.PutPiece({{1, 10}, {1, 9}});
        ASSERT_TRUE(red.match.PlayLocalMove({{8, 8}, {5, 8}}));
        Settle(red, green);
    }

    Copy red, green;
};

TEST_F(BoardCheck, TheMoverSendsAFingerprintAfterEachMoveThatBothSeatsComputeAlike) {
    ASSERT_TRUE(red.match.PlayLocalMove({{8, 8}, {5, 8}}));
    const std::uint64_t digest = PositionDigest(red.match.position(), kGreenSide);
    EXPECT_EQ(red.sent.back(), "dig1," + Hex64(digest));
    Settle(red, green);
    EXPECT_EQ(PositionDigest(green.match.position(), kGreenSide), digest);
    EXPECT_NE(PositionDigest(green.match.position(), kRedSide), digest) << "the side to move counts";
    EXPECT_FALSE(Has(green.record, kDiffer));
    EXPECT_TRUE(green.match.MyTurn());
}

// The fingerprint as another program would compute it: FNV-1a 64 of the FEN.
TEST(PositionDigest, IsFnv1aOfThePlacementAndTheSideToMove) {
    EXPECT_EQ(Fnv1a64(""), 0xcbf29ce484222325ULL);
    EXPECT_EQ(Fnv1a64("a"), 0xaf63dc4c8601ec8cULL);
    const Position opening = *PositionFromFen(kOpeningFen);
    EXPECT_EQ(PositionDigest(opening, kRedSide), Fnv1a64(kOpeningFen));
    const Position greenSeat{HalfTurned(opening.board), kGreenSide};
    EXPECT_EQ(PositionDigest(greenSeat, kRedSide), Fnv1a64(kOpeningFen));
}

TEST_F(BoardCheck, BoardsThatDifferPauseBothCopiesUntilANewGame) {
    MakeBoardsDiffer();
    ExpectPaused(green);
    ExpectPaused(red);
    EXPECT_EQ(green.sent.back(), "dif1");

    // Nothing moves a piece in the meantime, and no draw is asked about.
    const Position held = green.match.position();
    HandleLine("mov8,10,7,8,馬2進3", green);
    HandleLine("dw0", green);
    EXPECT_EQ(green.match.position().board, held.board);
    EXPECT_EQ(green.drawQuestions, 0);
    EXPECT_FALSE(green.match.PlayLocalMove({{2, 10}, {3, 8}}));

    // Green starts a new game; red, whose own game was the paused one, takes it up.
    ASSERT_TRUE(green.match.StartOwnGame(0, 0, 0));
    Settle(red, green);
    EXPECT_FALSE(red.match.Paused());
    EXPECT_FALSE(green.match.Paused());
    EXPECT_EQ(red.match.position().mySide, kGreenSide);
    EXPECT_TRUE(green.match.MyTurn());
    EXPECT_EQ(red.match.position().board, HalfTurned(green.match.position().board));
}

TEST_F(BoardCheck, ASurrenderEndsAPausedGame) {
    MakeBoardsDiffer();
    red.match.Surrender();
    Settle(red, green);
    for (const Copy* c : {&red, &green}) {
        EXPECT_FALSE(c->match.GameRunning());
        EXPECT_FALSE(c->match.Paused());
    }
    EXPECT_EQ(green.match.Result(), MatchResult::LocalWin);
}

// A move the receiver refuses leaves it a move behind: the fingerprint that
// follows catches it.
TEST_F(BoardCheck, ARefusedMoveIsCaught) {
    ASSERT_TRUE(red.match.PlayLocalMove({{8, 8}, {5, 8}}));
    red.outgoing.front() = "mov8,8,7,7,x";  // a cannon moving aslant
    Settle(red, green);
    EXPECT_TRUE(Has(green.record, "status 對方走法不合規則: x"));
    ExpectPaused(green);
    ExpectPaused(red);
}

// The receiver may move before the fingerprint of the move it answered
// arrives; the fingerprint is of the position it names, not the latest.
TEST_F(BoardCheck, AFingerprintThatCrossesTheNextMoveIsNoFalseAlarm) {
    ASSERT_TRUE(red.match.PlayLocalMove({{8, 8}, {5, 8}}));
    ASSERT_TRUE(DeliverOne(red, green));  // the move, not yet its fingerprint
    ASSERT_TRUE(green.match.PlayLocalMove({{2, 8}, {5, 8}}));
    Settle(red, green);
    EXPECT_FALSE(Has(green.record, kDiffer));
    EXPECT_FALSE(Has(red.record, kDiffer));
    EXPECT_TRUE(red.match.MyTurn());
}

TEST_F(BoardCheck, AFingerprintOfAMoveNotYetSeenIsADifference) {
    HandleLine("dig7,0123456789abcdef", green);
    ExpectPaused(green);
    EXPECT_EQ(green.sent.back(), "dif7");
}

TEST(BoardCheckWithAPeerThatDoesNotCheck, NoFingerprintIsSent) {
    Copy red, green;
    red.match.SessionStarted(true, OursBeforeAnnouncing());
    red.match.PeerKnown(Announced(true, false), 0);
    ASSERT_TRUE(red.match.StartOwnGame(0, 0, 0));
    ASSERT_TRUE(red.match.PlayLocalMove({{8, 8}, {5, 8}}));
    for (const std::string& line : red.sent) EXPECT_NE(line.substr(0, 3), "dig") << line;
}

}  // namespace
}  // namespace tolvan::testing
