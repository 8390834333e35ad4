// The repetition rule's cost per move, as a live game pays it after every
// move: a 200-ply game with no capture, so every judgement walks back over all
// the positions played; once where no position comes back, once where a
// 16-ply cycle repeats from the opening to the end.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "rules/LegalMoves.h"
#include "rules/RepetitionJudge.h"
#include "rules/RepetitionSafeMoves.h"

namespace tolvan {
namespace {

constexpr int kPlies = 200;

// Quiet legal moves picked by a fixed pseudo-random sequence: no capture, and
// no position seen twice.
std::vector<Move> WanderingGame() {
    std::vector<Move> moves;
    GamePosition position = OpeningPosition();
    std::vector<GamePosition> seen{position};
    std::uint32_t state = 12345;
    while (static_cast<int>(moves.size()) < kPlies) {
        Position view = MoverView(position);
        std::vector<Move> quiet;
        ForEachLegalMove(view, [&](Move seat) {
            const Move move = SeatMove(seat, position.toMove);
            if (position.board[move.to] != kEmpty) return;
            const GamePosition next = Played(position, move);
            for (const GamePosition& p : seen) {
                if (p == next) return;
            }
            quiet.push_back(move);
        });
        if (quiet.empty()) break;
        state = state * 1664525u + 1013904223u;
        const Move move = quiet[(state >> 8) % quiet.size()];
        moves.push_back(move);
        position = Played(position, move);
        seen.push_back(position);
    }
    return moves;
}

// Both sides bring out their horses and edge chariots one step and take them
// back, eight moves each: the opening comes back every 16 plies.
std::vector<Move> CyclingGame() {
    const std::vector<Move> red = {{{2, 10}, {3, 8}}, {{8, 10}, {7, 8}}, {{1, 10}, {1, 9}},
                                   {{9, 10}, {9, 9}}, {{3, 8}, {2, 10}}, {{7, 8}, {8, 10}},
                                   {{1, 9}, {1, 10}}, {{9, 9}, {9, 10}}};
    std::vector<Move> moves;
    for (int i = 0; static_cast<int>(moves.size()) < kPlies; ++i) {
        const Move r = red[i % red.size()];
        moves.push_back(r);
        moves.push_back({Mirror(r.from), Mirror(r.to)});
    }
    return moves;
}

void JudgeGame(benchmark::State& state, const std::vector<Move>& moves) {
    const GamePosition start = OpeningPosition();
    for (auto _ : state) {
        RepetitionJudge judge(start);
        for (const Move move : moves) benchmark::DoNotOptimize(judge.Play(move));
    }
    state.counters["per_move"] = benchmark::Counter(
        static_cast<double>(moves.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_RepetitionJudgeNoRepeat(benchmark::State& state) {
    const std::vector<Move> moves = WanderingGame();
    if (static_cast<int>(moves.size()) != kPlies) state.SkipWithError("the game is short");
    JudgeGame(state, moves);
}
BENCHMARK(BM_RepetitionJudgeNoRepeat)->Unit(benchmark::kMicrosecond);

void BM_RepetitionJudgeLongCycles(benchmark::State& state) {
    const std::vector<Move> moves = CyclingGame();
    if (JudgeRepetition(OpeningPosition(), moves).outcome != RepetitionOutcome::Draw) {
        state.SkipWithError("the cycle is not a repetition draw");
    }
    JudgeGame(state, moves);
}
BENCHMARK(BM_RepetitionJudgeLongCycles)->Unit(benchmark::kMicrosecond);

// What a live game adds to each local move: the judge is copied and the move
// tried on the copy before it goes, here at the end of the capture-free game,
// where the copy is longest.
void BM_RepetitionJudgeTriedMove(benchmark::State& state) {
    const std::vector<Move> moves = WanderingGame();
    RepetitionJudge judge(OpeningPosition());
    for (std::size_t i = 0; i + 1 < moves.size(); ++i) judge.Play(moves[i]);
    for (auto _ : state) {
        RepetitionJudge trial = judge;
        benchmark::DoNotOptimize(trial.Play(moves.back()));
    }
}
BENCHMARK(BM_RepetitionJudgeTriedMove)->Unit(benchmark::kMicrosecond);

// What the computer pays before each search: every legal move tried, in the
// middle of a long cycle.
void BM_RepetitionSafeMoves(benchmark::State& state) {
    const std::vector<Move> moves = CyclingGame();
    RepetitionJudge judge(OpeningPosition());
    for (std::size_t i = 0; i < moves.size() / 2; ++i) judge.Play(moves[i]);
    for (auto _ : state) benchmark::DoNotOptimize(RepetitionSafeMoves(judge));
}
BENCHMARK(BM_RepetitionSafeMoves)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tolvan
