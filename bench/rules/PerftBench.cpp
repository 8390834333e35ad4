// Perft from the opening: how fast the game's own legality tests count moves.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "rules/Fen.h"
#include "rules/Perft.h"

namespace tolvan {
namespace {

// Expected node counts by depth, starting at depth 0; only depths 4 and 5 are run.
constexpr std::uint64_t kOpeningCounts[] = {1, 44, 1920, 79666, 3290240, 133312995};

void BM_PerftFromOpening(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    const Position opening = *PositionFromFen(kOpeningFen);
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        nodes = Perft(opening, depth);
        benchmark::DoNotOptimize(nodes);
    }
    // Only the count from the last iteration is checked, after timing. A mismatch marks the run as
    // an error.
    if (nodes != kOpeningCounts[depth]) state.SkipWithError("wrong node count");
    state.counters["nodes"] = static_cast<double>(nodes);
    // kIsIterationInvariantRate multiplies nodes by the iterations and divides by the time, which
    // gives nodes per second.
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PerftFromOpening)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tolvan
