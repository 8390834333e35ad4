// The repetition rule's verdicts and reasons, the move on which they fall, and
// the attack analysis under it. Whether each verdict is the right one is
// settled against Fairy-Stockfish by the oracle test; here, what the oracle
// cannot see: the reason words, nothing before the third appearance, the
// first verdict of a game that goes on, the pieces a pin ties down.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "rules/AttackSets.h"
#include "rules/Fen.h"
#include "rules/RepetitionJudge.h"

namespace tolvan {

void PrintTo(const RepetitionVerdict& v, std::ostream* out) {
    *out << static_cast<int>(v.outcome) << " " << v.reason;
}

namespace {

GamePosition FromFen(const char* fen) {
    const auto view = PositionFromFen(fen);
    EXPECT_TRUE(view.has_value()) << fen;
    return FromSeatView(*view, view->mySide);
}

// "c3a3": files a..i, ranks 1..10 from red's side.
Move Uci(const std::string& text) {
    std::size_t at = 0;
    const auto square = [&] {
        const int col = text[at++] - 'a' + 1;
        int rank = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            rank = rank * 10 + text[at++] - '0';
        }
        return Square{col, kRows + 1 - rank};
    };
    const Square from = square();
    return {from, square()};
}

std::vector<Move> Moves(const std::string& text, int repeat = 1) {
    std::vector<Move> moves;
    for (int i = 0; i < repeat; ++i) {
        std::istringstream in(text);
        for (std::string word; in >> word;) moves.push_back(Uci(word));
    }
    return moves;
}

struct Cycle {
    const char* name;
    const char* fen;
    std::vector<Move> moves;
    RepetitionVerdict verdict;
};

const std::vector<Cycle>& Cycles() {
    using enum RepetitionOutcome;
    static const std::vector<Cycle> cycles = {
        {"red chases a chariot with a cannon",
         "2bakabnr/9/r1n1c4/2p1p1p1p/PP7/9/4P1P1P/2C3NC1/9/1NBAKAB1R w",
         Moves("c3a3 a8b8 a3b3 b8a8 b3a3 a8b8 a3b3 b8a8 b3a3"),
         {RedLoses, kPerpetualChase}},
        {"red checks with a cannon",
         "3k5/9/9/9/9/5p3/9/5p3/5K3/5C3 w",
         Moves("f2e2 f3e3 e2f2 e3f3", 2),
         {GreenLoses, kPerpetualCheck}},
        {"red uncovers a cannon's attack and covers it again",
         "5k3/9/9/5C3/5c3/5C3/9/9/5p3/4K4 w",
         Moves("f5d5 f6d6 d5f5 d6f6", 2),
         {RedLoses, kPerpetualChase}},
        {"both check",
         "9/4c4/3k5/3r5/9/9/4C4/9/4K4/3R5 w",
         Moves("e4d4 d7e7 d4e4 e7d7", 2),
         {Draw, kMutualPerpetualCheck}},
        {"both chase",
         "4k4/7n1/9/4pR3/9/9/4P4/9/9/4K4 w",
         [] {
             std::vector<Move> m = Moves("f7h7");
             for (const Move x : Moves("h9f8 h7h8 f8g6 h8g8 g6i7 g8g7 i7h9 g7h7", 2)) {
                 m.push_back(x);
             }
             return m;
         }(),
         {Draw, kMutualPerpetualChase}},
        {"a general attacks, which it may",
         "5k3/9/9/9/9/9/9/3c5/4K4/9 w",
         Moves("e2e3 d3d2 e3e2 d2d3", 2),
         {Draw, kRepetitionDraw}},
    };
    return cycles;
}

// Nothing until the move that brings the third appearance, then the verdict
// with its reason.
TEST(RepetitionJudge, VerdictFallsOnTheThirdAppearanceAndNotBefore) {
    for (const Cycle& c : Cycles()) {
        RepetitionJudge judge(FromFen(c.fen));
        for (std::size_t i = 0; i + 1 < c.moves.size(); ++i) {
            ASSERT_TRUE(IsAcceptableRecordMove(judge.Current(), c.moves[i])) << c.name << " " << i;
            EXPECT_EQ(judge.Play(c.moves[i]), RepetitionVerdict{}) << c.name << " move " << i + 1;
        }
        EXPECT_EQ(judge.Play(c.moves.back()), c.verdict) << c.name;
    }
}

// A record that goes on past the verdict keeps the first one; one that never
// repeats three times has none.
TEST(RepetitionJudge, WholeGameGivesTheFirstVerdict) {
    for (const Cycle& c : Cycles()) {
        std::vector<Move> longer = c.moves;
        longer.push_back(c.moves[c.moves.size() - 4]);
        EXPECT_EQ(JudgeRepetition(FromFen(c.fen), longer), c.verdict) << c.name;
        const std::vector<Move> shorter(c.moves.begin(), c.moves.end() - 1);
        EXPECT_EQ(JudgeRepetition(FromFen(c.fen), shorter), RepetitionVerdict{}) << c.name;
    }
}

// A capture forgets the positions before it; the plies are still counted, and
// a cycle after it is judged as one from a fresh start would be when the
// capture is not part of it.
TEST(RepetitionJudge, CaptureStartsTheCountAfresh) {
    const GamePosition start = FromFen("4k4/9/c8/9/9/8p/9/8R/9/3K5 w");
    const std::vector<Move> moves =
        Moves("i3i5 e10e9 i5a5 a8b8 a5b5 b8a8 b5a5 a8b8 a5b5 b8a8 b5a5");
    RepetitionJudge judge(start);
    RepetitionVerdict last;
    for (const Move m : moves) last = judge.Play(m);
    EXPECT_EQ(judge.PliesPlayed(), static_cast<int>(moves.size()));
    EXPECT_EQ(last, (RepetitionVerdict{RepetitionOutcome::RedLoses, kPerpetualChase}));
}

// The pieces that stand alone between a general and an attacker.
TEST(GeneralBlockers, PinsByChariotCannonAndHorse) {
    struct Case {
        const char* what;
        const char* fen;
        bool red;
        std::vector<const char*> blockers;  // UCI squares
    };
    const std::vector<Case> cases = {
        {"a chariot's one blocker", "4k4/9/4r4/9/9/9/9/9/9/3KR4 w", false, {"e8"}},
        {"two between a chariot pin nothing", "4k4/9/4r4/4n4/9/9/9/9/9/3KR4 w", false, {}},
        {"a cannon's two screens", "4k4/9/4r4/4n4/9/9/9/9/9/3KC4 w", false, {"e8", "e7"}},
        {"a cannon with one screen checks, pins nothing",
         "4k4/9/4r4/9/9/9/9/9/9/3KC4 w",
         false,
         {}},
        {"a horse's leg", "4k4/3a5/3N5/9/9/9/9/9/9/3K5 w", false, {"d9"}},
        {"a red general's own blocker", "4k4/9/9/9/9/9/9/3r5/3N5/3K5 w", true, {"d2"}},
    };
    for (const Case& c : cases) {
        SquareSet expected;
        for (const char* s : c.blockers) expected.set(CellOf(Uci(std::string(s) + "a1").from));
        EXPECT_EQ(GeneralBlockers(FromFen(c.fen).board, c.red), expected) << c.what;
    }
}

}  // namespace
}  // namespace tolvan
