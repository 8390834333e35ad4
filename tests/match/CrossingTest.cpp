// Lines that cross the end of a game, questions and choices that outlive
// their game or their link, and a peer that sends the same line again and
// again: nothing is played after the end, nothing is asked twice, and no
// reply is sent more than once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "match/HeldGame.h"
#include "rules/Fen.h"
#include "net/MessageFormat.h"
#include "tests/match/LinkedMatches.h"

namespace tolvan::testing {
namespace {

constexpr std::int64_t kMinute = 60 * 1000;

std::size_t CountPrefix(const std::vector<std::string>& lines, const std::string& prefix) {
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

void Link(Copy& host, Copy& caller, std::int64_t now) {
    host.nowMs = caller.nowMs = now;
    host.match.SessionStarted(true, OursBeforeAnnouncing());
    caller.match.SessionStarted(false, OursBeforeAnnouncing());
    host.match.PeerKnown(Announced(true, true), now);
    caller.match.PeerKnown(Announced(true, true), now);
    Settle(host, caller);
}

void Play(Copy& mover, Copy& other, Move move) {
    ASSERT_TRUE(mover.match.PlayLocalMove(move));
    Settle(mover, other);
}

// Red started a one-minute game and played 炮二平五; green is to move.
class Crossing : public ::testing::Test {
  protected:
    void SetUp() override {
        Link(red, green, 0);
        ASSERT_TRUE(red.match.StartOwnGame(1, 0, 0));
        Settle(red, green);
        Play(red, green, {{8, 8}, {5, 8}});
        red.record.clear();
        green.record.clear();
        red.sent.clear();
        green.sent.clear();
    }

    Copy red;
    Copy green;
};

// A game over on red's side while green's move is still on its way.
struct EndBeforeMove {
    const char* name;
    std::function<void(Copy& red, Copy& green)> end;
};

class MoveAfterTheEnd : public Crossing, public ::testing::WithParamInterface<EndBeforeMove> {};

TEST_P(MoveAfterTheEnd, IsRefusedAndStartsNoClock) {
    ASSERT_TRUE(green.match.PlayLocalMove({{2, 8}, {5, 8}}));  // in flight
    GetParam().end(red, green);
    ASSERT_FALSE(red.match.GameRunning());
    const std::size_t keptMoves = red.match.Record().Record().moves.size();
    const std::vector<std::string> sentBefore = red.sent;
    Settle(green, red);

    EXPECT_EQ(red.match.Record().Record().moves.size(), keptMoves) << "no move after the result";
    EXPECT_FALSE(red.match.ClockTicking());
    EXPECT_FALSE(red.match.MyTurn());
    EXPECT_EQ(CountPrefix(red.record, "result 沒有進行中的對局，不接受對方的走法"), 1u);
    EXPECT_FALSE(Has(red.record, "own 哎，時限到了，想不到應怎樣下啊!"));
    // Nothing goes out because of it: no clock, no time-up, no digest.
    EXPECT_EQ(CountPrefix(red.sent, "clk") + CountPrefix(red.sent, "tim"), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Crossing, MoveAfterTheEnd,
    ::testing::Values(EndBeforeMove{"Surrender", [](Copy& r, Copy&) { r.match.Surrender(); }},
                      EndBeforeMove{"DrawAccepted",
                                    [](Copy& r, Copy& g) {
                                        r.match.OfferDraw();
                                        DeliverOne(r, g);  // the offer
                                        g.match.AnswerDrawOffer(true);
                                        // Green's move left before the answer.
                                        std::swap(g.outgoing.front(), g.outgoing.back());
                                        DeliverOne(g, r);
                                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Crossing, AMoveOutOfTurnIsRefusedAndTheGameGoesOn) {
    Play(green, red, {{2, 8}, {5, 8}});  // 砲8平5: red to move
    HandleLine("mov8,10,7,8,馬8進7", red);
    HandleLine("mov8,10,7,8,馬8進7", red);
    EXPECT_EQ(red.match.Moves().size(), 2u);
    EXPECT_EQ(CountPrefix(red.record, "result 不是對方的回合，不接受對方的走法"), 1u)
        << "said once, not for every line";
    EXPECT_TRUE(red.match.GameRunning());
    EXPECT_TRUE(red.match.MyTurn());
    Play(red, green, {{8, 10}, {7, 8}});
    EXPECT_EQ(red.match.Moves().size(), 3u);
}

// Green is to move: red's reach is out of turn, green's wrong moves say why.
TEST_F(Crossing, ARefusedMoveSaysWhy) {
    red.match.TriedOutOfTurn();
    EXPECT_FALSE(red.match.PlayLocalMove({{2, 10}, {3, 8}}));
    EXPECT_FALSE(green.match.PlayLocalMove({{1, 7}, {1, 8}}));  // a soldier stepping back
    EXPECT_EQ(CountPrefix(red.record, "status 走錯了：不是你的回合"), 2u);
    EXPECT_EQ(CountPrefix(green.record, "status 走錯了：走法不合規則"), 1u);
    EXPECT_TRUE(green.match.MyTurn());
}

TEST_F(Crossing, LinesAboutAnEndedGameChangeNothingAndSayNothing) {
    green.match.Surrender();
    Settle(green, red);
    const std::vector<std::string> before = red.record;
    const std::vector<std::string> sentBefore = red.sent;
    for (int i = 0; i < 1000; ++i) {
        for (const char* line : {"sur", "tim", "win", "clk30", "dw0", "dw1", "dw2"})
            HandleLine(line, red);
    }
    EXPECT_EQ(red.record, before);
    EXPECT_EQ(red.sent, sentBefore);
    EXPECT_EQ(red.ends.size(), 1u);
}

TEST(WinClaim, TheMoveThatTookTheGeneralStillFollowsItsWin) {
    // As a 1.0.3 peer sends it: "win" first, then the move that took the general.
    Copy red;
    red.match.StartFrom(*PositionFromFen("3k5/9/9/9/9/9/9/9/4r4/4K4 w"), false);
    HandleLine("win", red);
    HandleLine("mov5,2,5,1,車5進1", red);  // green's view: its chariot takes the general
    EXPECT_EQ(red.match.Moves().size(), 1u);
    EXPECT_TRUE(red.match.GameLost());
    EXPECT_EQ(red.match.Result(), MatchResult::LocalLoss);
    EXPECT_EQ(CountPrefix(red.record, "result "), 0u);
}

TEST_F(Crossing, ADrawQuestionClosesWithItsGameAndItsLateAnswerIsVoid) {
    red.match.OfferDraw();
    Settle(red, green);
    ASSERT_EQ(green.drawQuestions, 1);
    red.match.Surrender();
    Settle(red, green);
    EXPECT_TRUE(Has(green.record, "question closed"));

    // The next game: a new offer is asked anew, and the old box's answer does nothing.
    ASSERT_TRUE(green.match.StartOwnGame(0, 0, 0));
    Settle(green, red);
    green.match.AnswerDrawOffer(true);
    EXPECT_TRUE(green.match.GameRunning());
    red.match.OfferDraw();
    Settle(red, green);
    EXPECT_EQ(green.drawQuestions, 2);
}

TEST(Choice, ALinkLostWhileChoosingStartsNoGame) {
    Copy red, green;
    Link(red, green, 0);
    red.match.BeginNewGameChoice();
    red.match.SessionEnded(1000);
    EXPECT_EQ(red.choicesCancelled, 1);
    EXPECT_TRUE(Has(red.record, "status 連線已中斷，新局沒有開始"));
    EXPECT_FALSE(red.match.StartOwnGame(1, 0, 2000));
    red.match.EndNewGameChoice();
    EXPECT_FALSE(red.match.GameRunning());
    EXPECT_TRUE(red.sent.empty() || red.sent.back().rfind("new", 0) != 0);
}

// Red and green played three moves, then the link was cut; both hold the game.
class Held : public ::testing::Test {
  protected:
    void SetUp() override {
        Link(red, green, 0);
        ASSERT_TRUE(red.match.StartOwnGame(1, 0, 0));
        Settle(red, green);
        Play(red, green, {{8, 8}, {5, 8}});
        Play(green, red, {{2, 8}, {5, 8}});
        Play(red, green, {{8, 10}, {7, 8}});
        red.outgoing.clear();
        green.outgoing.clear();
        red.match.SessionEnded(kMinute);
        green.match.SessionEnded(kMinute);
        ASSERT_TRUE(red.match.Held() && green.match.Held());
    }

    Copy red;
    Copy green;
};

TEST_F(Held, NewGamesWaitFromTheLinkUntilThePeerAnswers) {
    red.newGameEnabled = true;  // as the window enables it when a link comes up
    red.match.SessionStarted(true, OursBeforeAnnouncing());
    EXPECT_TRUE(red.match.AwaitingResumeAnswer());
    EXPECT_TRUE(red.awaitingResume);
    EXPECT_FALSE(red.match.StartOwnGame(0, 0, 2 * kMinute));

    // The peer announces resume but its offer never comes.
    red.match.PeerKnown(Announced(true, true), 2 * kMinute);
    EXPECT_FALSE(red.newGameEnabled);
    red.match.ResumeAnswerOverdue(2 * kMinute + 10000);
    EXPECT_FALSE(red.match.AwaitingResumeAnswer());
    EXPECT_FALSE(red.awaitingResume);
    EXPECT_TRUE(red.newGameEnabled);
    EXPECT_TRUE(Has(red.record, "result 對方沒有回覆是否恢復對局，可以開始新局"));
    EXPECT_TRUE(red.match.Held()) << "kept until its ten minutes end";

    // A late offer is not taken; the game still expires on time.
    HandleLine(FormatResumeOffer(std::nullopt), red);
    red.match.ExpireHeldGame(kMinute + kGameHeldFor.count());
    EXPECT_FALSE(red.match.Held());
    EXPECT_TRUE(red.match.StartOwnGame(0, 0, 12 * kMinute));
}

TEST_F(Held, ASecondAnnouncementWithoutResumeEndsTheWait) {
    red.match.SessionStarted(true, OursBeforeAnnouncing());
    red.match.PeerKnown(Announced(true, true), 2 * kMinute);
    red.match.PeerKnown(Announced(false, true), 2 * kMinute);
    EXPECT_FALSE(red.match.AwaitingResumeAnswer());
    EXPECT_TRUE(red.newGameEnabled);
}

TEST_F(Held, AResumeClosesAnOpenNewGameChoice) {
    green.match.SessionStarted(false, OursBeforeAnnouncing());
    green.match.BeginNewGameChoice();
    red.match.SessionStarted(true, OursBeforeAnnouncing());
    red.match.PeerKnown(Announced(true, true), 2 * kMinute);
    green.match.PeerKnown(Announced(true, true), 2 * kMinute);
    Settle(red, green);
    ASSERT_TRUE(green.match.GameRunning());
    EXPECT_EQ(green.choicesCancelled, 1);
    EXPECT_FALSE(green.match.StartOwnGame(2, 0, 2 * kMinute));
    green.match.EndNewGameChoice();
    EXPECT_EQ(green.match.position().mySide, kGreenSide);
    EXPECT_EQ(green.match.Moves().size(), 3u);
}

TEST_F(Held, ExpiresOnTimeWhenTheLinkDropsBetweenTheOffers) {
    red.match.SessionStarted(true, OursBeforeAnnouncing());
    red.match.PeerKnown(Announced(true, true), 2 * kMinute);  // our offer went
    red.match.SessionEnded(3 * kMinute);                       // theirs never came
    red.match.ExpireHeldGame(kMinute + kGameHeldFor.count());
    EXPECT_FALSE(red.match.Held());
    EXPECT_FALSE(red.match.AwaitingResumeAnswer());
}

// A hostile peer repeating a line: each reply and each notice at most once.
TEST(Flood, BadFingerprintsAfterAGameGetOneAnswer) {
    Copy red, green;
    Link(red, green, 0);
    ASSERT_TRUE(red.match.StartOwnGame(0, 0, 0));
    Settle(red, green);
    red.match.Surrender();
    Settle(red, green);
    red.sent.clear();
    red.record.clear();
    for (int i = 0; i < 5000; ++i) {
        HandleLine(FormatDigest(0, 12345), red);
        HandleLine(FormatBoardsDiffer(3), red);
    }
    EXPECT_EQ(CountPrefix(red.sent, "dif"), 1u);
    EXPECT_EQ(CountPrefix(red.record, "status 棋盤不一致"), 1u);
}

TEST(Flood, APlainPeersRepeatedNewIsAnsweredOnce) {
    Copy red;
    PlainPeer plain;
    red.match.SessionStarted(true, PeerAbilities{});
    ASSERT_TRUE(red.match.StartOwnGame(1, 0, 0));
    red.sent.clear();
    for (int i = 0; i < 1000; ++i) HandleLine("new10", red);
    EXPECT_EQ(CountPrefix(red.sent, "new"), 1u) << "our game said again once, for the crossing";
    EXPECT_TRUE(red.match.GameRunning());
    EXPECT_EQ(red.match.position().mySide, kRedSide);
}

}  // namespace
}  // namespace tolvan::testing
