// Every order in which two players can open the new-game dialog, press OK,
// and see the other's "new" line must end in one game with one red and one
// green player: between two copies of ours whichever side took the call, and
// with a plain peer of version 1.0.3 that takes every "new" it receives.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "tests/match/LinkedMatches.h"

namespace tolvan::testing {
namespace {

// X is always a copy of ours; Y is ours or plain. o: dialog opened, k: OK
// pressed, d: everything the other side sent so far is delivered. The new-game
// button is off during a game, so a copy whose game has begun opens no dialog
// (and so presses no OK).
enum Step : char { Xo = 'A', Xk = 'B', Yo = 'C', Yk = 'D', dX = 'E', dY = 'F' };

std::vector<std::string> AllOrders() {
    std::string steps = {Xo, Xk, Yo, Yk, dX, dY};
    std::sort(steps.begin(), steps.end());
    std::vector<std::string> orders;
    do {
        if (steps.find(Xo) < steps.find(Xk) && steps.find(Yo) < steps.find(Yk))
            orders.push_back(steps);
    } while (std::next_permutation(steps.begin(), steps.end()));
    return orders;
}

std::string Readable(const std::string& order) {
    std::string text;
    for (char c : order) {
        static const std::array<const char*, 6> names = {"Xo", "Xk", "Yo", "Yk", "dX", "dY"};
        text += names[static_cast<std::size_t>(c - 'A')];
        text += ' ';
    }
    return text;
}

// X offers one minute and no handicap, Y no limit and a horse.
constexpr int kXTime = 1, kXHandicap = 0, kYTime = 0, kYHandicap = 2;

// One action per step, in the order of Step.
using Steps = std::array<std::function<void()>, 6>;

void RunSteps(const std::string& order, const Steps& steps) {
    for (char step : order) steps[static_cast<std::size_t>(step - Xo)]();
}

void Open(Copy& c) {
    if (!c.match.GameRunning()) c.match.BeginNewGameChoice();
}

void Press(Copy& c, int t, int h) {
    if (!c.match.ChoosingNewGame()) return;
    c.match.StartOwnGame(t, h, 0);
    c.match.EndNewGameChoice();
}

void ExpectOneGame(const Copy& x, const Copy& y, const std::string& order) {
    SCOPED_TRACE(Readable(order));
    ASSERT_TRUE(x.match.GameRunning());
    ASSERT_TRUE(y.match.GameRunning());
    const Copy& red = x.match.position().mySide == kRedSide ? x : y;
    const Copy& green = &red == &x ? y : x;
    EXPECT_EQ(red.match.position().mySide, kRedSide);
    EXPECT_EQ(green.match.position().mySide, kGreenSide);
    EXPECT_TRUE(red.match.MyTurn());
    EXPECT_FALSE(green.match.MyTurn());
    EXPECT_EQ(red.match.position().board, HalfTurned(green.match.position().board));
    EXPECT_EQ(red.match.MoveTimeLimit(), green.match.MoveTimeLimit());
}

class BetweenCopiesOfOurs : public ::testing::TestWithParam<bool> {};

TEST_P(BetweenCopiesOfOurs, EveryOrderEndsInOneRedAndOneGreen) {
    const bool xTookTheCall = GetParam();
    for (const std::string& order : AllOrders()) {
        Copy x, y;
        x.match.SessionStarted(xTookTheCall, OursBeforeAnnouncing());
        y.match.SessionStarted(!xTookTheCall, OursBeforeAnnouncing());
        RunSteps(order, {[&] { Open(x); }, [&] { Press(x, kXTime, kXHandicap); }, [&] { Open(y); },
                         [&] { Press(y, kYTime, kYHandicap); }, [&] { DeliverAll(x, y); },
                         [&] { DeliverAll(y, x); }});
        Settle(x, y);
        ExpectOneGame(x, y, order);
    }
}

INSTANTIATE_TEST_SUITE_P(Roles, BetweenCopiesOfOurs, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "OursTookTheCall" : "OursDialled");
});

class WithAPlainPeer : public ::testing::TestWithParam<bool> {};

TEST_P(WithAPlainPeer, EveryOrderEndsInOneRedAndOneGreen) {
    for (const std::string& order : AllOrders()) {
        SCOPED_TRACE(Readable(order));
        Copy x;
        PlainPeer y;
        bool yChoosing = false;
        x.match.SessionStarted(GetParam(), PeerAbilities{});
        RunSteps(order, {[&] { Open(x); }, [&] { Press(x, kXTime, kXHandicap); },
                         [&] { yChoosing = y.side == 0; },
                         [&] {
                             if (yChoosing) y.PressOk(kYTime, kYHandicap);
                         },
                         [&] { DeliverAll(x, y); }, [&] { DeliverAll(y.outgoing, x); }});
        while (DeliverOne(x, y) || DeliverOne(y.outgoing, x)) {
        }
        ASSERT_TRUE(x.match.GameRunning());
        ASSERT_NE(y.side, 0);
        EXPECT_NE(x.match.position().mySide, y.side);
        // Both play the red player's settings.
        EXPECT_EQ(x.match.MoveTimeLimit(), y.timeIndex * 60);
    }
}

INSTANTIATE_TEST_SUITE_P(Roles, WithAPlainPeer, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "OursTookTheCall" : "OursDialled");
});

TEST(NewGameDialog, ClosesWithoutAGameWhenThePeersGameArrivesFirst) {
    Copy x, y;
    x.match.SessionStarted(false, OursBeforeAnnouncing());
    y.match.SessionStarted(true, OursBeforeAnnouncing());
    x.match.BeginNewGameChoice();
    y.match.BeginNewGameChoice();
    Press(y, 2, 0);
    DeliverAll(y, x);
    EXPECT_EQ(x.choicesCancelled, 1);
    EXPECT_EQ(x.record.back(), "status 對方已先開始新局，本方的新局設定已取消");
    EXPECT_FALSE(x.match.StartOwnGame(0, 0, 0));
    x.match.EndNewGameChoice();
    EXPECT_TRUE(x.outgoing.empty()) << "no second game is started";
    EXPECT_EQ(x.match.position().mySide, kGreenSide);
    EXPECT_EQ(x.match.MoveTimeLimit(), 120);

    // A later dialog works as before.
    Settle(x, y);
    y.match.Surrender();
    Settle(x, y);
    x.match.BeginNewGameChoice();
    EXPECT_TRUE(x.match.StartOwnGame(0, 0, 0));
}

}  // namespace
}  // namespace tolvan::testing
