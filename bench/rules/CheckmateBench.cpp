// IsCheckmate where nothing helps and every move has to be tried.
#include <benchmark/benchmark.h>

#include "rules/Check.h"
#include "rules/Fen.h"

namespace tolvan {
namespace {

// Black has all sixteen pieces and is mated by two horses at once (d7, f7),
// its general boxed in by its advisors and the soldier on e7. The other black
// pieces stand in the open: 93 of their moves obey the movement rules and each
// is tried, and every trial searches all four lines before it finds a horse.
constexpr const char* kEveryMoveTried = "3akab2/2c6/3NPN2b/3n1n3/9/7c1/1r4p1p/4p1p2/r7p/3K5 w";

void BM_IsCheckmateEveryMoveTried(benchmark::State& state) {
    Position position = *PositionFromFen(kEveryMoveTried);
    if (!IsGeneralAttacked(position, AttackMode::Winning) || !IsCheckmate(position)) {
        state.SkipWithError("the position is not mate");
    }
    for (auto _ : state) benchmark::DoNotOptimize(IsCheckmate(position));
}
BENCHMARK(BM_IsCheckmateEveryMoveTried)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tolvan
