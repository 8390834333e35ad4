// Opening a saved record of 300 moves up to its last position, and writing the
// record again after a move, in each of the three move formats.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "record/RecordReader.h"
#include "record/RecordWriter.h"
#include "record/Replay.h"
#include "rules/LegalMoves.h"

namespace tolvan {
namespace {

constexpr int kPlies = 300;

// A random legal game of kPlies moves: seeds are tried until one lasts that long.
GameRecord LongGame() {
    for (unsigned seed = 1;; ++seed) {
        std::mt19937 rng(seed);
        GameRecord record;
        SetTag(record, "Event", "測速");
        SetTag(record, "Red", "player");
        SetTag(record, "Black", "192.0.2.10");
        GamePosition position = record.start;
        while (static_cast<int>(record.moves.size()) < kPlies) {
            Position view = MoverView(position);
            std::vector<Move> moves;
            ForEachLegalMove(view, [&](Move m) { moves.push_back(SeatMove(m, position.toMove)); });
            if (moves.empty()) break;
            const Move move = moves[rng() % moves.size()];
            record.moves.push_back(RecordMove(position, move));
            position = Played(position, move);
        }
        if (static_cast<int>(record.moves.size()) == kPlies) return record;
    }
}

RecordFormat FormatOf(const benchmark::State& state) {
    return static_cast<RecordFormat>(state.range(0));
}

void BM_OpenRecordToItsLastPosition(benchmark::State& state) {
    const std::string bytes = RecordBytes(LongGame(), FormatOf(state));
    for (auto _ : state) {
        const auto record = ReadRecord(bytes);
        if (!record || record->moves.size() != kPlies) {
            state.SkipWithError("the record did not read back");
            break;
        }
        benchmark::DoNotOptimize(FinalPosition(*record));
    }
    state.SetLabel(FormatName(FormatOf(state)).data());
}
BENCHMARK(BM_OpenRecordToItsLastPosition)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_RecordBytesAfterAMove(benchmark::State& state) {
    const GameRecord record = LongGame();
    for (auto _ : state) benchmark::DoNotOptimize(RecordBytes(record, FormatOf(state)));
    state.SetLabel(FormatName(FormatOf(state)).data());
}
BENCHMARK(BM_RecordBytesAfterAMove)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// Hostile files at the size limit: as many distinct tags as fit, and one
// word that fails to read. Both cost time in proportion to the bytes.
std::string ManyTags() {
    std::string text;
    for (int i = 0; text.size() + 16 < kMaxRecordBytes; ++i)
        text += "[T" + std::to_string(i) + " \"x\"]\n";
    return text + "\n*\n";
}

void BM_OpenRecordOfManyTags(benchmark::State& state) {
    const std::string bytes = ManyTags();
    for (auto _ : state) benchmark::DoNotOptimize(ReadRecord(bytes));
    state.SetLabel(std::to_string(bytes.size()) + " bytes");
}
BENCHMARK(BM_OpenRecordOfManyTags)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RefuseOneHugeWord(benchmark::State& state) {
    const std::string bytes = "1. " + std::string(kMaxRecordBytes - 4, 'x') + "\n";
    for (auto _ : state) {
        RecordError error;
        benchmark::DoNotOptimize(ReadRecord(bytes, &error));
    }
}
BENCHMARK(BM_RefuseOneHugeWord)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tolvan
