// The engine layer with Debian's Fairy-Stockfish, judged by our own rules.
// The program exits 77 (skipped) when no engine can be run here.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <random>

#include "engine/AnalysisLines.h"
#include "engine/EngineStrength.h"
#include "engine/PvNotation.h"
#include "engine/UciEngine.h"
#include "engine/UciSquare.h"
#include "record/RecordFen.h"
#include "rules/Check.h"
#include "rules/GamePosition.h"
#include "rules/LegalMoves.h"
#include "rules/RepetitionSafeMoves.h"
#include "tests/engine/LoopWait.h"

namespace tolvan {
namespace {

// Each answer is given up to 20 s, enough for the slowest search these tests ask for.
constexpr int kAnswerWaitMs = 20000;

// One engine, started and ready, and its last answer.
class RealEngine : public testing::Test {
  protected:
    // Start with no argument runs the default program. SetUp waits for Ready or Failed, and a
    // failure stops the test with its text.
    void SetUp() override {
        QObject::connect(&engine_, &UciEngine::Ready, [this] { ready_ = true; });
        QObject::connect(&engine_, &UciEngine::Failed,
                         [this](EngineFailure, const QString& text) { failure_ = text; });
        QObject::connect(&engine_, &UciEngine::BestMove, [this](Move move) {
            answer_ = move;
            answered_ = true;
        });
        QObject::connect(&engine_, &UciEngine::NoMove, [this] { answered_ = true; });
        engine_.Start();
        ASSERT_TRUE(WaitTurning([this] { return ready_ || failure_; }, kAnswerWaitMs).done);
        ASSERT_FALSE(failure_) << failure_->toStdString();
    }

    // The engine's answer for the position after `moves`; nullopt for no move.
    std::optional<Move> Think(const GamePosition& start, const std::vector<Move>& moves,
                              SearchLimit limit, const std::vector<Move>& searchMoves = {}) {
        // Both flags are cleared before each search so that an answer left from an earlier search
        // is never returned.
        answered_ = false;
        answer_.reset();
        engine_.SetPosition(start, moves);
        engine_.Go(limit, searchMoves);
        // NoMove also ends the wait; answer_ then stays empty and the caller gets nullopt.
        EXPECT_TRUE(WaitTurning([this] { return answered_ || failure_; }, kAnswerWaitMs).done);
        EXPECT_FALSE(failure_) << failure_->toStdString();
        return answer_;
    }

    UciEngine engine_;
    bool ready_ = false;
    bool answered_ = false;
    std::optional<Move> answer_;
    std::optional<QString> failure_;
};

// Moves are generated in the mover's view and turned back into the board's own frame with
// SeatMove.
std::vector<Move> LegalMoves(const GamePosition& position) {
    Position mover = MoverView(position);
    std::vector<Move> moves;
    // The mover's view is turned for green; the half turn takes it back.
    ForEachLegalMove(mover, [&](Move move) { moves.push_back(SeatMove(move, position.toMove)); });
    return moves;
}

// Mate is no legal move while the general is attacked; no legal move without the attack is
// stalemate.
bool IsMated(const GamePosition& position) {
    return LegalMoves(position).empty() &&
           IsGeneralAttacked(MoverView(position), AttackMode::Losing);
}

// The engine plays red at the weakest level against a green that picks among its legal moves with
// a seeded generator. The game runs to mate, stalemate or 200 plies.
TEST_F(RealEngine, AWholeGameAtTheFastestLevelAgainstARandomMoverKeepsToOurRules) {
    for (const auto& [name, value] : StrengthOptions(kWeakestLevel)) engine_.SetOption(name, value);
    engine_.NewGame();
    const SearchLimit limit = SearchLimit::MoveTime(ThinkTime(kWeakestLevel, 0));
    std::mt19937 random(2003);
    constexpr int kMostPlies = 200;
    const GamePosition start = OpeningPosition();
    GamePosition now = start;
    std::vector<Move> played;
    for (int ply = 0; ply < kMostPlies; ++ply) {
        const std::vector<Move> legal = LegalMoves(now);
        if (now.toMove == kRedSide) {
            // Think replays the whole game from the start position each time, instead of sending
            // only the latest move.
            const std::optional<Move> answer = Think(start, played, limit);
            // The engine must give a move exactly when red has a legal move, and NoMove otherwise.
            ASSERT_EQ(answer.has_value(), !legal.empty()) << "ply " << ply;
            if (!answer) break;
            ASSERT_TRUE(IsAcceptableRecordMove(now, *answer)) << "ply " << ply;
            played.push_back(*answer);
        } else {
            if (legal.empty()) break;
            played.push_back(
                legal[std::uniform_int_distribution<std::size_t>(0, legal.size() - 1)(random)]);
        }
        // The board is moved on by each ply so that the next turn's legal moves come from the
        // right position.
        now = Played(now, played.back());
    }
    // Cap means the ply limit was reached with legal moves still left.
    const char* result = LegalMoves(now).empty() ? (IsMated(now) ? "mate" : "stalemate") : "cap";
    std::printf("game ended by %s after %zu plies\n", result, played.size());
}

// Both colours to move are tried, some positions with pieces missing. Each position is first
// checked to really have a mate in one before the engine is asked at depth 4.
TEST_F(RealEngine, MateInOneIsFoundForEitherColourAndWithPiecesMissing) {
    const char* const fens[] = {
        "4k4/R8/8R/9/9/9/9/9/9/3K5 w",
        "5k3/9/9/9/9/9/9/r8/8r/4K4 b",
        "r1bk1abnr/9/9/p1p3p1p/8R/9/P1P3P1P/1C5C1/9/R1BAKAB2 w",
        "2bakab1r/9/1c5c1/p1p3p1p/9/r8/P1P3P1P/9/9/RNBA1KB1R b",
    };
    for (const char* fen : fens) {
        SCOPED_TRACE(fen);
        UiText reason;
        const auto position = GamePositionFromFen(fen, &reason);
        ASSERT_TRUE(position) << reason.Filled();
        bool hasMate = false;
        for (const Move move : LegalMoves(*position)) hasMate |= IsMated(Played(*position, move));
        ASSERT_TRUE(hasMate) << "the table's position has no mate in one";
        const auto answer = Think(*position, {}, SearchLimit::Depth(4));
        ASSERT_TRUE(answer);
        ASSERT_TRUE(IsAcceptableRecordMove(*position, *answer));
        EXPECT_TRUE(IsMated(Played(*position, *answer)));
    }
}

// Red's cannon has chased green's chariot to and fro; going on with the chase
// would lose by the repetition rule, which the engine does not know. Searching
// only among the moves that keep clear of it, the strongest level breaks the
// cycle.
TEST_F(RealEngine, TheStrongestLevelBreaksAChaseCycleWhenTheLosingMovesAreLeftOut) {
    // The strongest level's options are set before NewGame, so the whole search runs at that
    // strength.
    for (const auto& [name, value] : StrengthOptions(kStrongestLevel))
        engine_.SetOption(name, value);
    engine_.NewGame();
    UiText reason;
    const auto start = GamePositionFromFen(
        "2bakabnr/9/r1n1c4/2p1p1p1p/PP7/9/4P1P1P/2C3NC1/9/1NBAKAB1R w", &reason);
    ASSERT_TRUE(start) << reason.Filled();
    std::vector<Move> moves;
    // The judge replays the chase one move at a time, and each move must draw no verdict yet.
    RepetitionJudge judge(*start);
    for (const char* text : {"c3a3", "a8b8", "a3b3", "b8a8", "b3a3", "a8b8", "a3b3", "b8a8"}) {
        moves.push_back(*UciMoveFromText(text));
        ASSERT_EQ(judge.Play(moves.back()), RepetitionVerdict{}) << text;
    }
    const Move chaseOn = *UciMoveFromText("b3a3");
    const std::vector<Move> safe = RepetitionSafeMoves(judge);
    ASSERT_FALSE(safe.empty());
    // The move that goes on with the chase must be missing from the safe list.
    ASSERT_EQ(std::count(safe.begin(), safe.end(), chaseOn), 0);

    // The safe moves go to the engine as its search moves, so the engine only searches among them.
    const auto answer =
        Think(*start, moves, SearchLimit::MoveTime(ThinkTime(kStrongestLevel, 0)), safe);
    ASSERT_TRUE(answer);
    EXPECT_NE(*answer, chaseOn);
    EXPECT_EQ(std::count(safe.begin(), safe.end(), *answer), 1) << UciMoveText(*answer);
    // The judge is copied so the answer is tried on the copy and the original position stays
    // unplayed.
    RepetitionJudge after = judge;
    EXPECT_FALSE(LosesFor(after.Play(*answer), kRedSide));
}

TEST_F(RealEngine, AnalysisGivesThreeOrderedLinesOfLegalMoves) {
    // After the central cannon and the horse's answer, green to move.
    GamePosition start = OpeningPosition();
    // The moves are given as square pairs. Think replays them from the start, while the lines are
    // read for the position after them.
    const std::vector<Move> moves{{{8, 8}, {5, 8}}, {{2, 1}, {3, 3}}};
    GamePosition position = start;
    for (const Move move : moves) position = Played(position, move);
    AnalysisLines lines;
    lines.Begin(position);
    int sets = 0;
    QObject::connect(&engine_, &UciEngine::InfoReceived, [&](const EngineInfo& info) {
        // Only infos for which Take returns true are counted as sets.
        if (lines.Take(info)) ++sets;
    });
    // MultiPV is set before the search so that the engine reports three lines.
    engine_.SetOption("MultiPV", "3");
    ASSERT_TRUE(Think(start, moves, SearchLimit::Depth(8)));
    EXPECT_GE(sets, 2);
    EXPECT_GE(lines.Depth(), 8);
    ASSERT_EQ(lines.Lines().size(), 3u);
    for (std::size_t i = 0; i < lines.Lines().size(); ++i) {
        const AnalysisLine& line = lines.Lines()[i];
        EXPECT_TRUE(IsAcceptableRecordMove(position, line.pv.front())) << i;
        EXPECT_FALSE(PvNotation(position, line.pv).empty()) << i;
        if (i > 0) {
            // Each line must score no better than the one above it, so the lines come best first.
            EXPECT_FALSE(IsBetter(line.score, lines.Lines()[i - 1].score)) << i;
        }
    }
    // The first two lines start with different moves.
    EXPECT_NE(lines.Lines()[0].pv.front(), lines.Lines()[1].pv.front());
}

}  // namespace
}  // namespace tolvan

// The QCoreApplication gives the event loop that WaitTurning and the engine's signals rely on.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    // Exit code 77 marks the whole program as skipped when no engine program can be found.
    if (tolvan::UciEngine::FindProgram().isEmpty()) {
        std::printf("no %s to run here: skipped\n", tolvan::UciEngine::kDefaultProgram);
        return 77;
    }
    return RUN_ALL_TESTS();
}
