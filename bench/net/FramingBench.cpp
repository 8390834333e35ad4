// Throughput of the receiving path without sockets: bytes in, lines cut out,
// messages parsed, texts decoded from Big5.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "CountingHandler.h"
#include "net/EncodeLine.h"
#include "net/HandleLine.h"
#include "net/LineFramer.h"
#include "net/MessageFormat.h"
#include "net/Protocol.h"

namespace tolvan {
namespace {

// What a game sends, roughly in its proportions: moves and clock lines
// dominate, with chat now and then.
std::string RealisticStream(std::size_t minBytes) {
    // Each line is encoded once, here. The stream then repeats the whole mix, so it ends on a mix
    // boundary and may pass minBytes by up to one mix.
    const std::string mix[] = {
        EncodeLine(FormatMove(2, 8, 5, 8, "炮2平5")),
        EncodeLine(FormatClock(59)),
        EncodeLine(FormatMove(8, 10, 7, 8, "馬8進7")),
        EncodeLine(FormatClock(54)),
        EncodeLine(FormatChat("你好，這一步想了很久")),
        EncodeLine(FormatMove(1, 10, 1, 9, "車1進1，將軍!")),
        EncodeLine(std::string(command::kDrawOffer)),
        EncodeLine(std::string(command::kDrawRefused)),
        EncodeLine(FormatNewGame(1, 0)),
        EncodeLine(std::string(kVersionLine)),
    };
    std::string stream;
    while (stream.size() < minBytes)
        for (const std::string& line : mix) stream += line;
    return stream;
}

// Cuts the stream into reads of the given size, as a socket would deliver it.
template <class OnLine>
void FrameInReads(LineFramer& framer, std::string_view stream, std::size_t readSize,
                  OnLine&& onLine) {
    while (!stream.empty()) {
        // Each read is the smallest of readSize, the framer's free space and what is left, so a
        // nearly full buffer gives shorter reads than asked for.
        std::span<char> space = framer.FreeSpace();
        std::size_t n = std::min({readSize, space.size(), stream.size()});
        stream.copy(space.data(), n);
        stream.remove_prefix(n);
        // Commit hands every line completed by these n bytes to onLine.
        framer.Commit(n, onLine);
    }
}

void BM_Framing(benchmark::State& state) {
    // The 1 MiB stream is built outside the timed loop, so only framing is measured.
    const std::string stream = RealisticStream(1 << 20);
    const auto readSize = static_cast<std::size_t>(state.range(0));
    std::int64_t lines = 0;
    for (auto _ : state) {
        // A fresh framer on each pass, so every pass starts with an empty buffer.
        LineFramer framer;
        FrameInReads(framer, stream, readSize, [&](std::string_view line) {
            // Touching the line's data keeps the work from being optimised away.
            benchmark::DoNotOptimize(line.data());
            ++lines;
        });
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(stream.size()));
    // lines grows over all iterations, and kIsRate divides that total by the elapsed time.
    state.counters["lines/s"] =
        benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
}
// Two read sizes: small reads that feed the framer a little at a time, and larger ones near a
// kilobyte.
BENCHMARK(BM_Framing)->Arg(64)->Arg(1023);

void BM_FramingAndDispatch(benchmark::State& state) {
    const std::string stream = RealisticStream(1 << 20);
    const auto readSize = static_cast<std::size_t>(state.range(0));
    // The handler outlives the loop, so messages counts over every iteration, as the rate counter
    // needs.
    bench::CountingHandler handler;
    for (auto _ : state) {
        LineFramer framer;
        // HandleLine parses each line and dispatches it to the counting handler, which adds
        // parsing to the framing cost.
        FrameInReads(framer, stream, readSize,
                     [&](std::string_view line) { HandleLine(line, handler); });
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(stream.size()));
    state.counters["messages/s"] =
        benchmark::Counter(static_cast<double>(handler.messages), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FramingAndDispatch)->Arg(64)->Arg(1023);

}  // namespace
}  // namespace tolvan
