// How games end, as both copies show, play and send it; and the draw offer,
// which may cross the end of a game.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "rules/Board.h"
#include "tests/match/LinkedMatches.h"

namespace tolvan::testing {
namespace {

// The remarks and results the match shows. The expected records below are built from these, so any
// change in the match's wording must be made here too.
const std::string kTimeUp = "哎，時限到了，想不到應怎樣下啊!";
const std::string kOffer = "你我勢均力敵，算和局吧？";
const std::string kAccept = "好，以和為貴！";
const std::string kRefuse = "嘿，我方氣勢如虹，想和局？沒那麼容易！";
const std::string kSurrender = "一子錯，滿盤皆落索。我投降!";

// `red` started a game with a one-minute clock; `green` took it up.
class Game : public ::testing::Test {
  protected:
    // Red took the call, so it passes true; red then starts with time index 1, a one-minute clock.
    // Settle delivers red's "new" so green takes up the game. The records and red.sent are
    // cleared, so each test sees only what follows; green.sent is only compared by size, before
    // and after.
    void SetUp() override {
        red.match.SessionStarted(true, OursBeforeAnnouncing());
        green.match.SessionStarted(false, OursBeforeAnnouncing());
        red.match.StartOwnGame(1, 0, 0);
        Settle(red, green);
        red.record.clear();
        green.record.clear();
        red.sent.clear();
    }

    // Everything after `from` in a record.
    static std::vector<std::string> Tail(const Copy& c, std::size_t from) {
        return {c.record.begin() + static_cast<std::ptrdiff_t>(from), c.record.end()};
    }

    Copy red;
    Copy green;
};

// After `act`, both copies are settled. Only the last entries of each record are compared, so what
// comes earlier (the offer in the draw case) need not be listed.
struct Ending {
    const char* name;
    std::function<void(Copy& red, Copy& green)> act;
    std::vector<std::string> redSees;    // the end of red's record
    std::vector<std::string> greenSees;  // the end of green's record
};

class Endings : public Game, public ::testing::WithParamInterface<Ending> {};

TEST_P(Endings, ShowPlayAndKeepTheResultOnBothSides) {
    const Ending& e = GetParam();
    e.act(red, green);
    Settle(red, green);
    // Takes the last n entries; the size asserts below run first, so end() − n never goes before
    // begin().
    auto tail = [](const Copy& c, std::size_t n) {
        return std::vector<std::string>(c.record.end() - static_cast<std::ptrdiff_t>(n),
                                        c.record.end());
    };
    ASSERT_GE(red.record.size(), e.redSees.size());
    ASSERT_GE(green.record.size(), e.greenSees.size());
    EXPECT_EQ(tail(red, e.redSees.size()), e.redSees);
    EXPECT_EQ(tail(green, e.greenSees.size()), e.greenSees);
    // Whatever the ending, no game runs afterward and neither copy is to move.
    EXPECT_FALSE(red.match.GameRunning());
    EXPECT_FALSE(green.match.GameRunning());
    EXPECT_FALSE(red.match.MyTurn());
    EXPECT_FALSE(green.match.MyTurn());
}

// The losing copy shows its own remark, plays a cue, sends its line ("sur", "tim", "dw1") and then
// logs the result. The other copy shows the opponent's remark, the cue and the same result. In the
// draw case both copies play the win cue. Ticking at 60'000 ms runs out red's one-minute clock.
INSTANTIATE_TEST_SUITE_P(
    Table, Endings,
    ::testing::Values(
        Ending{"SurrenderInOwnTurn",
               [](Copy& r, Copy&) { r.match.Surrender(); },
               {"own " + kSurrender, "cue lose", "sent sur", "result " + kSurrender},
               {"opponent " + kSurrender, "cue win", "result " + kSurrender}},
        Ending{"SurrenderInTheOpponentsTurn",
               [](Copy&, Copy& g) { g.match.Surrender(); },
               {"opponent " + kSurrender, "cue win", "result " + kSurrender},
               {"own " + kSurrender, "cue lose", "sent sur", "result " + kSurrender}},
        Ending{"LostOnTime",
               [](Copy& r, Copy&) { r.match.Tick(60'000); },
               {"cue clock", "own " + kTimeUp, "cue lose", "sent tim", "result " + kTimeUp},
               {"opponent " + kTimeUp, "cue win", "result " + kTimeUp}},
        Ending{
            "DrawAccepted",
            [](Copy& r, Copy& g) {
                r.match.OfferDraw();
                Settle(r, g);
                g.match.AnswerDrawOffer(true);
            },
            {"own " + kOffer, "sent dw0", "status 和局", "opponent " + kAccept, "cue win"},
            {"opponent " + kOffer, "own " + kAccept, "cue win", "sent dw1", "result " + kAccept}},
        Ending{"GeneralTaken",
               [](Copy& r, Copy&) {
                   r.match.PutPiece({{5, 10}, {5, 1}});
               },
               {"status 恭喜, 你贏了!", "cue win", "sent win", "cue putpiece"},
               {"status 你輸了!", "cue lose"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Game, ARefusedDrawLeavesTheGameAsItWas) {
    red.match.OfferDraw();
    Settle(red, green);
    EXPECT_EQ(green.drawQuestions, 1);
    // After the refusal, red's game goes on unchanged: it is still running, red is still to move
    // and its clock still ticks.
    green.match.AnswerDrawOffer(false);
    Settle(red, green);
    EXPECT_EQ(red.record,
              (std::vector<std::string>{"own " + kOffer, "sent dw0", "status 對方不同意和局",
                                        "opponent " + kRefuse}));
    EXPECT_TRUE(red.match.GameRunning());
    EXPECT_TRUE(red.match.MyTurn());
    EXPECT_TRUE(red.match.ClockTicking());
}

// Red offers in its own turn, then the game ends before green answers; green's
// acceptance comes too late and must change nothing on either side.
struct LateAnswer {
    const char* name;
    std::function<void(Copy& red, Copy& green)> end;
};

class DrawAnsweredAfterTheEnd : public Game, public ::testing::WithParamInterface<LateAnswer> {};

// The sizes are taken after the game has ended, so the expectations check only what the late
// answer causes: nothing sent by green, nothing added to red's record.
TEST_P(DrawAnsweredAfterTheEnd, IsNeitherSentNorActedOn) {
    red.match.OfferDraw();
    Settle(red, green);
    ASSERT_EQ(green.drawQuestions, 1);
    GetParam().end(red, green);
    Settle(red, green);
    const auto greenSent = green.sent.size();
    const auto redRecord = red.record.size();
    green.match.AnswerDrawOffer(true);
    Settle(red, green);
    EXPECT_EQ(green.sent.size(), greenSent);
    EXPECT_EQ(red.record.size(), redRecord);
    for (const Copy* c : {&red, &green})
        for (const std::string& entry : c->record) EXPECT_NE(entry, "status 和局");
    EXPECT_NE(green.match.Result(), MatchResult::Draw);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, DrawAnsweredAfterTheEnd,
    ::testing::Values(LateAnswer{"RedLostOnTime", [](Copy& r, Copy&) { r.match.Tick(60'000); }},
                      LateAnswer{"RedSurrendered", [](Copy& r, Copy&) { r.match.Surrender(); }},
                      LateAnswer{"GreenSurrendered", [](Copy&, Copy& g) { g.match.Surrender(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Game, AnAcceptanceThatCrossesTheEndOfTheGameIsIgnored) {
    red.match.OfferDraw();
    Settle(red, green);
    // Green's "dw1" is still in flight when red's clock runs out. Settle delivers red's "tim"
    // first, then green's acceptance, which red must ignore, keeping its loss.
    green.match.AnswerDrawOffer(true);  // "dw1" is on its way...
    red.match.Tick(60'000);             // ...while red's clock runs out
    Settle(red, green);
    for (const std::string& entry : red.record) EXPECT_NE(entry, "status 和局");
    EXPECT_EQ(red.match.Result(), MatchResult::LocalLoss);
}

TEST_F(Game, OneDrawQuestionAtATimeAndNoneWithoutAGame) {
    // While an offer awaits an answer, more offers reach red as a single question and a single
    // remark.
    for (int i = 0; i < 3000; ++i) green.match.OfferDraw();
    Settle(red, green);
    EXPECT_EQ(red.drawQuestions, 1);
    EXPECT_EQ(std::count(red.record.begin(), red.record.end(), "opponent " + kOffer), 1);
    red.match.AnswerDrawOffer(false);
    green.match.OfferDraw();
    Settle(red, green);
    EXPECT_EQ(red.drawQuestions, 2) << "a new offer after the answer is asked again";
    red.match.AnswerDrawOffer(false);

    red.match.Surrender();
    Settle(red, green);
    const auto before = red.record.size();
    // A raw "dw0" fed in after the game ended asks nothing and records nothing.
    HandleLine("dw0", red);
    EXPECT_EQ(red.drawQuestions, 2);
    EXPECT_EQ(red.record.size(), before);
}

// Red to move: its chariot on (6, 5) can shut the green general into its
// palace corner without attacking it.
Position NearStalemate() {
    // Red's general at (6,10), green's alone at (4,1), and red chariots at (5,9) and (6,5).
    // Chariot (6,5) to (6,2) leaves the green general no move, yet does not attack it.
    Position redView;
    redView.mySide = kRedSide;
    redView.board(6, 10) = '1';
    redView.board(4, 1) = 'a';
    redView.board(5, 9) = '2';
    redView.board(6, 5) = '2';
    return redView;
}

// A side that cannot move loses, in check or not.
TEST(Stalemate, EndsTheGameAsAMateDoes) {
    const Position redView = NearStalemate();
    // Green's copy holds the same position turned half round, the way each copy keeps its own
    // view.
    Position greenView{HalfTurned(redView.board), kGreenSide};

    Copy red, green;
    red.match.SessionStarted(true, OursBeforeAnnouncing());
    green.match.SessionStarted(false, OursBeforeAnnouncing());
    red.match.StartFrom(redView, true);
    green.match.StartFrom(greenView, false);
    ASSERT_TRUE(red.match.PlayLocalMove({{6, 5}, {6, 2}}));
    Settle(red, green);

    const std::string text = "車四進三 你無棋了!";
    // Red's own remark writes the file in numerals, while the sent line and green's copy use
    // digits. Here the line goes out last, after the result.
    EXPECT_EQ(red.record,
              (std::vector<std::string>{"cue putpiece", "cue win", "own " + text, "result " + text,
                                        "sent mov6,5,6,2,車4進3 你無棋了!"}));
    EXPECT_EQ(green.record, (std::vector<std::string>{"opponent 車4進3 你無棋了!", "cue putpiece",
                                                      "cue lose", "result 車4進3 你無棋了!"}));
    EXPECT_EQ(red.match.Result(), MatchResult::LocalWin);
    EXPECT_EQ(green.match.Result(), MatchResult::LocalLoss);
    EXPECT_TRUE(green.match.GameLost());
}

TEST(Stalemate, IsNotCalledWhenTheOpponentCanStillMove) {
    Copy red;
    red.match.StartFrom(NearStalemate(), true);
    // Moving to (6,4) still leaves green a move, so the game goes on and the sent line carries
    // only the move text.
    ASSERT_TRUE(red.match.PlayLocalMove({{6, 5}, {6, 4}}));
    EXPECT_TRUE(red.match.GameRunning());
    EXPECT_EQ(red.record.back(), "sent mov6,5,6,4,車4進1");
}

}  // namespace
}  // namespace tolvan::testing
