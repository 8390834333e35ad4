// A game cut off by a lost link between two copies of ours: both hold it, and
// when they link again they go on from the same position, or both say why
// not. Lines in flight when the link goes are lost, as on a dead network.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "match/HeldGameFile.h"
#include "match/PositionDigest.h"
#include "match/ResumeDecision.h"
#include "net/MessageFormat.h"
#include "tests/match/LinkedMatches.h"

namespace tolvan::testing {
namespace {

constexpr std::int64_t kMinute = 60 * 1000;
const std::string kHeld = "status 連線中斷，對局已保留";
const std::string kResumed = "status 對局已恢復";

bool Has(const std::vector<std::string>& record, const std::string& entry) {
    return std::find(record.begin(), record.end(), entry) != record.end();
}

bool HasPrefix(const std::vector<std::string>& record, const std::string& prefix) {
    return std::any_of(record.begin(), record.end(),
                       [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
}

// `host` took the call. Both announce every extension, as copies of ours do.
void Link(Copy& host, Copy& caller, std::int64_t now) {
    host.nowMs = caller.nowMs = now;
    host.match.SessionStarted(true, OursBeforeAnnouncing());
    caller.match.SessionStarted(false, OursBeforeAnnouncing());
    host.match.PeerKnown(Announced(true, true), now);
    caller.match.PeerKnown(Announced(true, true), now);
    Settle(host, caller);
}

// The link goes silent: what is in flight is lost, and each copy notices.
void Cut(Copy& x, Copy& y, std::int64_t xNotices, std::int64_t yNotices) {
    x.outgoing.clear();
    y.outgoing.clear();
    x.match.SessionEnded(xNotices);
    y.match.SessionEnded(yNotices);
}

void Play(Copy& mover, Copy& other, Move move) {
    ASSERT_TRUE(mover.match.PlayLocalMove(move));
    Settle(mover, other);
}

// Red (the host) starts a one-minute game; three moves leave green to move.
void OpenGame(Copy& red, Copy& green) {
    Link(red, green, 0);
    ASSERT_TRUE(red.match.StartOwnGame(1, 0, 0));
    Settle(red, green);
    Play(red, green, {{8, 8}, {5, 8}});   // 炮二平五
    Play(green, red, {{2, 8}, {5, 8}});   // 砲8平5
    Play(red, green, {{8, 10}, {7, 8}});  // 馬二進三
}

void Hand(Copy& to, const std::string& line) {
    HandleLine(line, to);
}

TEST(Resume, ACutGameGoesOnFromTheSamePositionWithTheSameSideToMoveAndAFullClock) {
    Copy red, green;
    OpenGame(red, green);
    ASSERT_NE(red.match.CurrentGameId(), kNoGameId);
    ASSERT_EQ(green.match.CurrentGameId(), red.match.CurrentGameId());
    green.nowMs = 20000;
    green.match.Tick(20000);
    ASSERT_EQ(green.match.SecondsLeft(), 40);
    const Position redBefore = red.match.position();
    const Position greenBefore = green.match.position();

    Cut(red, green, 30000, 35000);
    for (const Copy* c : {&red, &green}) {
        EXPECT_TRUE(Has(c->record, kHeld));
        EXPECT_FALSE(c->match.GameRunning());
        EXPECT_FALSE(c->match.ClockTicking());
        EXPECT_TRUE(c->match.Held());
    }

    red.record.clear();
    green.record.clear();
    Link(red, green, 5 * kMinute);
    EXPECT_TRUE(Has(red.record, kResumed));
    EXPECT_TRUE(Has(green.record, kResumed));
    EXPECT_EQ(red.match.position().board, redBefore.board);
    EXPECT_EQ(green.match.position().board, greenBefore.board);
    EXPECT_EQ(red.match.position().mySide, kRedSide);
    EXPECT_EQ(green.match.position().mySide, kGreenSide);
    EXPECT_FALSE(red.match.MyTurn());
    EXPECT_TRUE(green.match.MyTurn());
    EXPECT_TRUE(green.match.ClockTicking());
    EXPECT_EQ(green.match.SecondsLeft(), 60) << "the mover's clock starts again";
    EXPECT_FALSE(red.match.ClockTicking());
    EXPECT_EQ(red.match.Moves().size(), 3u);
    EXPECT_FALSE(red.match.Held());

    // And on to the end, with both boards agreeing after every move.
    Play(green, red, {{8, 10}, {7, 8}});  // 馬2進3
    Play(red, green, {{5, 8}, {5, 4}});   // 炮五進四, takes a soldier
    EXPECT_TRUE(red.match.GameRunning());
    for (const Copy* c : {&red, &green}) EXPECT_FALSE(Has(c->record, "status 棋盤不一致"));
    EXPECT_EQ(red.match.position().board, HalfTurned(green.match.position().board));
}

// The reason not to resume as its source text reads.
std::optional<std::string> WhyNot(const std::optional<ResumeOffer>& ours,
                                  const std::optional<ResumeOffer>& theirs) {
    const std::optional<UiText> why = WhyNotResumed(ours, theirs);
    if (!why) return std::nullopt;
    return why->Filled();
}

TEST(Resume, BothDecideFromTheTwoOffersAlone) {
    const ResumeOffer held{7, 12, 99};
    EXPECT_EQ(WhyNot(held, held), std::nullopt);
    EXPECT_EQ(WhyNot(std::nullopt, std::nullopt), std::string());
    EXPECT_EQ(WhyNot(std::nullopt, held), "本機沒有保留這一局，對局未能恢復");
    EXPECT_EQ(WhyNot(held, std::nullopt), "對方沒有保留這一局，對局未能恢復");
    EXPECT_EQ(WhyNot(held, ResumeOffer{8, 12, 99}), "雙方保留的不是同一局，對局未能恢復");
    EXPECT_EQ(WhyNot(held, ResumeOffer{7, 13, 99}), "雙方保留的步數不同，對局未能恢復");
    EXPECT_EQ(WhyNot(held, ResumeOffer{7, 12, 98}), "雙方保留的棋盤不同，對局未能恢復");
}

// Links cut after a minute are linked again before their games run out.
constexpr std::int64_t kRelinkAt = 10 * kMinute + 30000;

// Four copies: red and green played one game, blue and white another.
struct Copies {
    Copy red, green, blue, white;
    std::unique_ptr<Copy> restarted;
};

struct RefusalCase {
    const char* name;
    // Leaves two copies to link again; returns them, the host first.
    std::function<std::pair<Copy*, Copy*>(Copies&)> arrange;
    std::vector<std::string> hostSays;
    std::vector<std::string> callerSays;
};

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, NothingIsResumedAndBothSayWhy) {
    Copies c;
    OpenGame(c.red, c.green);
    auto [host, caller] = GetParam().arrange(c);
    host->record.clear();
    caller->record.clear();
    const Position hostBefore = host->match.position();

    Link(*host, *caller, kRelinkAt);
    std::vector<std::string> hostSays, callerSays;
    for (const std::string& e : host->record)
        if (e.rfind("status ", 0) == 0) hostSays.push_back(e);
    for (const std::string& e : caller->record)
        if (e.rfind("status ", 0) == 0) callerSays.push_back(e);
    EXPECT_EQ(hostSays, GetParam().hostSays);
    EXPECT_EQ(callerSays, GetParam().callerSays);
    EXPECT_FALSE(host->match.GameRunning());
    EXPECT_FALSE(caller->match.GameRunning());
    EXPECT_FALSE(HasPrefix(host->record, "paused"));
    EXPECT_EQ(host->match.position().board, hostBefore.board);

    // A new game can be started after the refusal, and it replaces what is held.
    ASSERT_TRUE(host->match.StartOwnGame(0, 0, kRelinkAt));
    Settle(*host, *caller);
    EXPECT_TRUE(caller->match.GameRunning());
    EXPECT_FALSE(host->match.Held());
    EXPECT_FALSE(caller->match.Held());
    EXPECT_EQ(caller->match.CurrentGameId(), host->match.CurrentGameId());
}

INSTANTIATE_TEST_SUITE_P(
    Resume, Refusal,
    ::testing::Values(RefusalCase{"ACopyRestartedInBetween",
                                  [](Copies& c) {
                                      Cut(c.red, c.green, kMinute, kMinute);
                                      c.restarted = std::make_unique<Copy>();
                                      return std::pair{&c.red, c.restarted.get()};
                                  },
                                  {"status 對方沒有保留這一局，對局未能恢復"},
                                  {"status 本機沒有保留這一局，對局未能恢復"}},
                      RefusalCase{"AMoveLostInTheCut",
                                  [](Copies& c) {
                                      c.green.match.PlayLocalMove({{8, 10}, {7, 8}});
                                      Cut(c.red, c.green, kMinute, kMinute);
                                      return std::pair{&c.red, &c.green};
                                  },
                                  {"status 雙方保留的步數不同，對局未能恢復"},
                                  {"status 雙方保留的步數不同，對局未能恢復"}},
                      RefusalCase{
                          "TheHeldGameRanOutOnOneSide",
                          [](Copies& c) {
                              Cut(c.red, c.green, 0, 2 * kMinute);
                              return std::pair{&c.red, &c.green};
                          },
                          {"status 保留的對局已逾時", "status 本機沒有保留這一局，對局未能恢復"},
                          {"status 對方沒有保留這一局，對局未能恢復"}},
                      RefusalCase{"TwoCopiesOfDifferentGames",
                                  [](Copies& c) {
                                      OpenGame(c.blue, c.white);
                                      Cut(c.red, c.green, kMinute, kMinute);
                                      Cut(c.blue, c.white, kMinute, kMinute);
                                      return std::pair{&c.red, &c.white};
                                  },
                                  {"status 雙方保留的不是同一局，對局未能恢復"},
                                  {"status 雙方保留的不是同一局，對局未能恢復"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Resume, AForgedOfferIsRefusedAndNeverStartsAGame) {
    Copy quiet, forger;
    Link(quiet, forger, 0);  // nothing held on either side: nothing said
    EXPECT_FALSE(HasPrefix(quiet.record, "status"));
    quiet.record.clear();

    // An offer after the one this session allows, for a game never played here.
    const std::string offer =
        FormatResumeOffer(ResumeOffer{0x1234, 0, PositionDigest(quiet.match.position(), 'r')});
    Hand(quiet, offer);
    EXPECT_TRUE(quiet.record.empty());
    EXPECT_FALSE(quiet.match.GameRunning());

    // In a fresh session the first offer is answered, and refused.
    quiet.match.SessionEnded(0);
    quiet.match.SessionStarted(true, OursBeforeAnnouncing());
    quiet.match.PeerKnown(Announced(true, true), 0);
    Hand(quiet, offer);
    EXPECT_EQ(quiet.record.back(), "status 本機沒有保留這一局，對局未能恢復");
    EXPECT_FALSE(quiet.match.GameRunning());
    EXPECT_FALSE(quiet.match.MyTurn());
}

TEST(Resume, AGameThatWasNotCutOffIsNeverReplacedByAnOffer) {
    Copy red, green;
    OpenGame(red, green);
    const Position before = red.match.position();
    red.record.clear();
    // The very game, its moves and its board, offered again while it runs.
    const std::string sameGame = FormatResumeOffer(ResumeOffer{
        red.match.CurrentGameId(), 3, PositionDigest(red.match.position(), kGreenSide)});
    Hand(red, sameGame);
    EXPECT_TRUE(red.record.empty());
    EXPECT_TRUE(red.match.GameRunning());
    EXPECT_FALSE(red.match.MyTurn());
    EXPECT_EQ(red.match.position().board, before.board);
    EXPECT_EQ(red.match.position().mySide, kRedSide);
}

TEST(Resume, OnlyThePeersOwnNewGameTakesTheIdThePeerGives) {
    Copy red, green;
    Link(red, green, 0);
    ASSERT_TRUE(red.match.StartOwnGame(0, 0, 0));
    const GameId own = red.match.CurrentGameId();
    Settle(red, green);
    Hand(red, FormatGameId(0xbad));
    EXPECT_EQ(red.match.CurrentGameId(), own) << "the id of a game started here";
    Play(red, green, {{8, 8}, {5, 8}});
    Hand(green, FormatGameId(0xbad));
    EXPECT_EQ(green.match.CurrentGameId(), own) << "a game under way keeps its id";
}

TEST(Resume, AHeldGameIsDroppedWhenItsTimeIsUp) {
    Copy red, green;
    OpenGame(red, green);
    Cut(red, green, 0, 0);
    red.match.ExpireHeldGame(10 * kMinute - 1);
    EXPECT_TRUE(red.match.Held());
    red.match.ExpireHeldGame(10 * kMinute);
    EXPECT_FALSE(red.match.Held());
    EXPECT_EQ(red.record.back(), "status 保留的對局已逾時");
}

// A plain 1.0.3 peer sees nothing new: no ids, offers or digests, and a game
// cut off with it ends as it always has.
TEST(Resume, WithAPlainPeerNothingIsHeldOrSent) {
    Copy red;
    PlainPeer plain;
    red.match.SessionStarted(true, PeerAbilities{});
    ASSERT_TRUE(red.match.StartOwnGame(1, 0, 0));
    ASSERT_TRUE(red.match.PlayLocalMove({{8, 8}, {5, 8}}));
    DeliverAll(red, plain);
    red.match.SessionEnded(1000);
    EXPECT_EQ(red.sent, (std::vector<std::string>{"new10", "mov8,8,5,8,炮2平5"}));
    EXPECT_FALSE(red.match.Held());
    EXPECT_FALSE(Has(red.record, kHeld));
}

// A copy that holds a game and meets a plain peer offers nothing and says
// nothing; the game stays held for its own peer until a new game starts.
TEST(Resume, AHeldGameWaitsThroughASessionWithAPlainPeer) {
    Copy red, green;
    OpenGame(red, green);
    Cut(red, green, 0, 0);
    red.sent.clear();
    red.record.clear();
    red.match.SessionStarted(true, PeerAbilities{});
    EXPECT_TRUE(red.sent.empty());
    EXPECT_TRUE(red.match.Held());
    // A plain peer never says what it holds: new games wait for it a while.
    EXPECT_FALSE(red.match.StartOwnGame(0, 0, 0));
    red.match.ResumeAnswerOverdue(10000);
    EXPECT_TRUE(red.match.Held());
    ASSERT_TRUE(red.match.StartOwnGame(0, 0, 10000));
    EXPECT_FALSE(red.match.Held());
    EXPECT_EQ(red.sent, std::vector<std::string>{"new00"});
}

}  // namespace
}  // namespace tolvan::testing

namespace tolvan::testing {
namespace {

// A copy killed in the middle of a game and started again takes the game up
// from its file and goes on with it when the same peer links again.
TEST(Resume, ACopyStartedAgainHoldsTheGameOfItsFileAndGoesOnWithIt) {
    Copy red, green;
    OpenGame(red, green);
    const std::optional<HeldGame> kept = red.match.GameToHold();
    ASSERT_TRUE(kept);
    std::optional<StoredHeldGame> stored = ReadHeldGameText(HeldGameText(*kept, 0));
    ASSERT_TRUE(stored);
    const Position redBefore = red.match.position();
    green.outgoing.clear();
    green.match.SessionEnded(1000);  // red is gone without a word

    Copy restarted;
    stored->game.untilMs = 9 * kMinute;
    restarted.match.TakeUpHeldGame(stored->game);
    EXPECT_TRUE(Has(restarted.record, kHeld));
    EXPECT_TRUE(restarted.match.Held());
    EXPECT_FALSE(restarted.match.GameRunning());

    Link(restarted, green, 2 * kMinute);
    EXPECT_TRUE(Has(restarted.record, kResumed));
    EXPECT_TRUE(Has(green.record, kResumed));
    EXPECT_EQ(restarted.match.position().board, redBefore.board);
    EXPECT_EQ(restarted.match.position().mySide, kRedSide);
    EXPECT_EQ(restarted.match.Moves().size(), 3u);
    EXPECT_FALSE(restarted.match.MyTurn());
    EXPECT_EQ(restarted.match.CurrentGameId(), green.match.CurrentGameId());
    Play(green, restarted, {{8, 10}, {7, 8}});  // 馬2進3
    Play(restarted, green, {{5, 8}, {5, 4}});   // 炮五進四
    EXPECT_EQ(restarted.match.position().board, HalfTurned(green.match.position().board));
    for (const Copy* c : {&restarted, &green}) EXPECT_FALSE(Has(c->record, "status 棋盤不一致"));
}

// The repetition rule counts the moves played before the copy stopped: the
// third appearance of the opening, the last move after the restart, ends
// the game on both sides alike.
TEST(Resume, ACopyStartedAgainJudgesRepetitionOverTheMovesBeforeIt) {
    Copy red, green;
    Link(red, green, 0);
    ASSERT_TRUE(red.match.StartOwnGame(0, 0, 0));
    Settle(red, green);
    const Move out{{2, 10}, {3, 8}};
    const Move back{{3, 8}, {2, 10}};
    for (const Move m : {out, out, back, back, out, out}) {
        Copy& mover = red.match.MyTurn() ? red : green;
        Play(mover, &mover == &red ? green : red, m);
    }
    std::optional<HeldGame> kept = red.match.GameToHold();
    ASSERT_TRUE(kept);
    kept->untilMs = 9 * kMinute;
    green.outgoing.clear();
    green.match.SessionEnded(1000);

    Copy restarted;
    restarted.match.TakeUpHeldGame(*kept);
    Link(restarted, green, 2 * kMinute);
    ASSERT_TRUE(Has(restarted.record, kResumed));
    Play(restarted, green, back);
    Play(green, restarted, back);
    for (const Copy* c : {&restarted, &green}) {
        EXPECT_FALSE(c->match.GameRunning());
        EXPECT_EQ(c->ends, std::vector<std::string>{"和局：循環作和"});
    }
}

// The turn comes from the position the moves reach, not from a flag beside
// it: a held game that says otherwise cannot give both seats the move.
TEST(Resume, TheSideToMoveFollowsTheMovesWhateverTheHeldGameClaims) {
    Copy red, green;
    OpenGame(red, green);
    std::optional<HeldGame> kept = red.match.GameToHold();
    ASSERT_TRUE(kept);
    ASSERT_FALSE(kept->myTurn);
    kept->myTurn = true;  // three moves: green is to move
    kept->untilMs = 9 * kMinute;
    green.outgoing.clear();
    green.match.SessionEnded(1000);

    Copy restarted;
    restarted.match.TakeUpHeldGame(*kept);
    Link(restarted, green, 2 * kMinute);
    ASSERT_TRUE(Has(restarted.record, kResumed));
    EXPECT_EQ(restarted.match.Game().toMove, kGreenSide);
    EXPECT_FALSE(restarted.match.MyTurn());
    EXPECT_TRUE(green.match.MyTurn());
    EXPECT_FALSE(restarted.match.PlayLocalMove({{2, 10}, {3, 8}}));
}

TEST(Resume, AHeldGameIsNotTakenUpOverARunningOrHeldGame) {
    Copy red, green;
    OpenGame(red, green);
    HeldGame other = *red.match.GameToHold();
    other.id ^= 1;
    red.match.TakeUpHeldGame(other);
    EXPECT_FALSE(red.match.Held());
    Cut(red, green, 0, 0);
    red.match.TakeUpHeldGame(other);
    EXPECT_NE(red.match.Held()->id, other.id);
}

const std::string kLeftHolding = "status 對方已離開，對局已保留，對方會回來";
const std::string kLeftNotHolding = "status 對方已離開，對局未保留";

struct LeavingCase {
    const char* name;
    // Done to red's copy before its player leaves; true when red holds the game then.
    std::function<bool(Copy& red, Copy& green)> arrange;
    // What green receives, given red's game id; empty: what red sent.
    std::function<std::string(GameId)> forged;
};

class Leaving : public ::testing::TestWithParam<LeavingCase> {};

// The player of red's copy hangs up or closes it: green holds the game only
// when red said it holds the same game and will come back.
TEST_P(Leaving, ThePeerHoldsTheGameOnlyWhenTheLeaverHoldsIt) {
    Copy red, green;
    OpenGame(red, green);
    const bool redHolds = GetParam().arrange(red, green);
    Settle(red, green);
    red.sent.clear();
    EXPECT_TRUE(red.match.LeaveOnPurpose());
    const GameId id = red.match.CurrentGameId();
    ASSERT_EQ(red.sent.size(), 1u);
    EXPECT_EQ(red.sent[0], redHolds ? FormatLeaving(id) : "bye");
    if (GetParam().forged) {
        red.outgoing.clear();
        Hand(green, GetParam().forged(id));
    }
    DeliverAll(red, green);
    const bool greenHolds = redHolds && !GetParam().forged;
    Cut(red, green, 1000, 1000);
    EXPECT_EQ(red.match.Held().has_value(), redHolds);
    EXPECT_EQ(green.match.Held().has_value(), greenHolds);
    EXPECT_EQ(Has(green.record, kLeftHolding), greenHolds);
    EXPECT_EQ(Has(green.record, kLeftNotHolding), !greenHolds);
    EXPECT_FALSE(Has(green.record, kHeld));
    EXPECT_FALSE(green.match.GameRunning());
}

INSTANTIATE_TEST_SUITE_P(
    Resume, Leaving,
    ::testing::Values(LeavingCase{"HoldingTheGame", [](Copy&, Copy&) { return true; }, nullptr},
                      LeavingCase{"WithBoardsThatDiffer",
                                  [](Copy& red, Copy&) {
                                      Hand(red, FormatBoardsDiffer(3));
                                      return false;
                                  },
                                  nullptr},
                      LeavingCase{"NamingAnotherGame", [](Copy&, Copy&) { return true; },
                                  [](GameId id) { return FormatLeaving(id ^ 1); }},
                      LeavingCase{"HoldingNothing", [](Copy&, Copy&) { return true; },
                                  [](GameId) { return std::string("bye"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Resume, LeavingSaysNothingWithoutARunningGameOrToAPlainPeer) {
    Copy red, green;
    Link(red, green, 0);
    EXPECT_FALSE(red.match.LeaveOnPurpose());
    Copy alone;
    alone.match.SessionStarted(true, PeerAbilities{});
    ASSERT_TRUE(alone.match.StartOwnGame(1, 0, 0));
    alone.sent.clear();
    EXPECT_FALSE(alone.match.LeaveOnPurpose());
    EXPECT_TRUE(alone.sent.empty());
}

// A word about no game changes nothing for the game that follows.
TEST(Resume, ALeavingWordCountsOnlyForTheGameItCameIn) {
    Copy x, y;
    Link(x, y, 0);
    Hand(y, "bye");  // no game yet
    ASSERT_TRUE(x.match.StartOwnGame(1, 0, 0));
    Settle(x, y);
    Cut(x, y, 0, 0);
    EXPECT_TRUE(y.match.Held());
    EXPECT_TRUE(Has(y.record, kHeld));
}

}  // namespace
}  // namespace tolvan::testing
