// The repetition rule in a live game: with a peer of ours that judges too the
// verdict ends the game on both sides alike; with a plain peer, which cannot
// be told, the player's own losing move is refused and the rest only noted.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "record/GameRecord.h"
#include "rules/Fen.h"
#include "rules/GamePosition.h"
#include "tests/match/LinkedMatches.h"

namespace tolvan::testing {
namespace {

// Green's pawns check red's general on every move of theirs.
const char* const kGreenChecks = "3k5/9/9/9/9/5p3/9/5p3/5K3/5C3 w";
const char* const kGreenCheckMoves = "f2e2 f3e3 e2f2 e3f3 f2e2 f3e3 e2f2 e3f3";
// Red's general steps to and fro beside a cannon it may attack: nobody loses.
const char* const kNobodyLoses = "5k3/9/9/9/9/9/9/3c5/4K4/9 w";
const char* const kNobodyLosesMoves = "e2e3 d3d2 e3e2 d2d3 e2e3 d3d2 e3e2 d2d3";

const std::string kRefusedCheck = "走錯了：長將，必須變著";

PeerAbilities Judging(bool repetition) {
    PeerAbilities peer = OursBeforeAnnouncing();
    peer.digest = true;
    peer.repetition = repetition;
    return peer;
}

// "f2e2": files a..i, ranks 1..10 from red's side, in red's frame.
std::vector<Move> RedFrameMoves(const std::string& text) {
    std::vector<Move> moves;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        std::size_t at = 0;
        const auto square = [&] {
            const int col = word[at++] - 'a' + 1;
            int rank = 0;
            while (at < word.size() && word[at] >= '0' && word[at] <= '9')
                rank = rank * 10 + word[at++] - '0';
            return Square{col, kRows + 1 - rank};
        };
        const Square from = square();
        moves.push_back({from, square()});
    }
    return moves;
}

std::size_t Count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

// Two copies playing on from `fen`, each knowing what the other judges.
class Linked {
  public:
    Linked(const char* fen, PeerAbilities redSees, PeerAbilities greenSees) {
        const GamePosition start = FromSeatView(*PositionFromFen(fen), kRedSide);
        red.match.SessionStarted(true, redSees);
        green.match.SessionStarted(false, greenSees);
        red.match.StartFrom(SeatView(start, kRedSide), start.toMove == kRedSide);
        green.match.StartFrom(SeatView(start, kGreenSide), start.toMove == kGreenSide);
    }

    // Each move by the copy whose turn it is, delivered before the next.
    void Play(const std::vector<Move>& moves) {
        for (const Move m : moves) {
            Copy& mover = red.match.MyTurn() ? red : green;
            ASSERT_TRUE(mover.match.PlayLocalMove(SeatMove(m, mover.match.MySide())));
            Settle(red, green);
        }
    }

    Copy red;
    Copy green;
};

TEST(RepetitionWithAPeerOfOurs, PerpetualCheckEndsTheGameAlikeOnBothSides) {
    Linked game(kGreenChecks, Judging(true), Judging(true));
    game.Play(RedFrameMoves(kGreenCheckMoves));

    for (const Copy* c : {&game.red, &game.green}) {
        EXPECT_FALSE(c->match.GameRunning());
        EXPECT_EQ(c->ends, std::vector<std::string>{"紅勝：長將"});
        EXPECT_EQ(c->match.Record().Record().result, GameResult::RedWins);
        EXPECT_EQ(c->match.Record().Record().moves.size(), 8U);
        EXPECT_EQ(Count(c->record, "status 棋盤不一致"), 0U);
    }
    EXPECT_EQ(game.red.match.Result(), MatchResult::LocalWin);
    EXPECT_EQ(game.green.match.Result(), MatchResult::LocalLoss);
    // The loser says it; the last move and its digest went, nothing after.
    const std::vector<std::string> greenTail(game.green.record.end() - 5, game.green.record.end());
    EXPECT_EQ(greenTail[0].rfind("sent mov", 0), 0U) << greenTail[0];
    EXPECT_EQ(greenTail[1].rfind("sent dig8,", 0), 0U) << greenTail[1];
    EXPECT_EQ(std::vector<std::string>(greenTail.begin() + 2, greenTail.end()),
              (std::vector<std::string>{"own 長將作負", "cue lose", "result 長將作負"}));
    const std::vector<std::string> redTail(game.red.record.end() - 3, game.red.record.end());
    EXPECT_EQ(redTail,
              (std::vector<std::string>{"opponent 長將作負", "cue win", "result 長將作負"}));
}

TEST(RepetitionWithAPeerOfOurs, ACycleWithoutCheckOrChaseIsADrawOnBothSides) {
    Linked game(kNobodyLoses, Judging(true), Judging(true));
    game.Play(RedFrameMoves(kNobodyLosesMoves));
    for (const Copy* c : {&game.red, &game.green}) {
        EXPECT_EQ(c->ends, std::vector<std::string>{"和局：循環作和"});
        EXPECT_EQ(c->match.Result(), MatchResult::Draw);
        EXPECT_EQ(c->match.Record().Record().result, GameResult::Draw);
        EXPECT_EQ(Count(c->record, "result 循環作和"), 1U);
    }
}

// Red links with a plain peer (played here by a copy that does not refuse its
// player's move); green's copy knows red's judges and so plays it.
TEST(RepetitionWithAPlainPeer, ThePeersLosingMoveIsOnlyNotedAndTheGameGoesOn) {
    Linked game(kGreenChecks, Judging(false), Judging(true));
    const std::vector<Move> cycle = RedFrameMoves(kGreenCheckMoves);
    game.Play(cycle);
    EXPECT_TRUE(game.red.match.GameRunning());
    EXPECT_TRUE(game.red.match.MyTurn());
    EXPECT_TRUE(game.red.ends.empty());
    EXPECT_EQ(Count(game.red.record, "result 對方長將"), 1U);
    // No word of it to the peer.
    EXPECT_TRUE(std::none_of(game.red.sent.begin(), game.red.sent.end(), [](const std::string& l) {
        return l.rfind("mov", 0) != 0 && l.rfind("dig", 0) != 0;
    }));
}

TEST(RepetitionWithAPlainPeer, TheOwnLosingMoveIsRefusedAndNothingGoes) {
    Linked game(kGreenChecks, Judging(false), Judging(false));
    std::vector<Move> cycle = RedFrameMoves(kGreenCheckMoves);
    const Move last = cycle.back();
    cycle.pop_back();
    game.Play(cycle);
    const std::size_t sentBefore = game.green.sent.size();

    EXPECT_FALSE(game.green.match.PlayLocalMove(SeatMove(last, kGreenSide)));
    EXPECT_EQ(game.green.record.back(), "status " + kRefusedCheck);
    EXPECT_EQ(game.green.sent.size(), sentBefore);
    EXPECT_TRUE(game.green.match.MyTurn());
    EXPECT_EQ(game.green.match.Moves().size(), 7U);

    // Another move is played as ever.
    ASSERT_TRUE(game.green.match.PlayLocalMove(SeatMove(RedFrameMoves("e3d3")[0], kGreenSide)));
    EXPECT_EQ(game.green.sent.size(), sentBefore + 2);  // the move and its digest
}

TEST(RepetitionWithAPlainPeer, ADrawIsPlayedAndNotedOnceOnBothSides) {
    Linked game(kNobodyLoses, Judging(false), Judging(false));
    const std::vector<Move> cycle = RedFrameMoves(kNobodyLosesMoves);
    game.Play(cycle);
    game.Play({cycle.begin(), cycle.begin() + 4});
    for (const Copy* c : {&game.red, &game.green}) {
        EXPECT_TRUE(c->match.GameRunning());
        EXPECT_TRUE(c->ends.empty());
        EXPECT_EQ(Count(c->record, "result 循環作和"), 1U);
    }
}

}  // namespace
}  // namespace tolvan::testing
