// How fast the computer answers and how deep its analysis goes, with Debian's
// Fairy-Stockfish through the engine layer, the event loop turning throughout.
//   (a) the fastest level's move: from the position sent to the best move
//       received, over a game against a random mover; and the longest time
//       the event loop went without turning while the engine played;
//   (b) the depth analysis reaches on the opening position within 2 s, and
//       when each depth came, with one line and with three.
// Run: build/bench/engine/tolvan-engine-timing [moves]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <vector>

#include "engine/EngineStrength.h"
#include "engine/UciEngine.h"
#include "rules/GamePosition.h"
#include "rules/LegalMoves.h"

namespace tolvan {
namespace {

// Notes the longest gap between two turns of the event loop while it runs.
class LoopProbe {
  public:
    // The timer fires every 1 ms, and each timeout records the time since the previous one, so a
    // gap includes that 1 ms interval. Measuring starts at construction, so build the probe just
    // before the span to be measured.
    LoopProbe() {
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // nsecsElapsed is in nanoseconds; dividing by 1e6 gives milliseconds.
            longestMs_ = std::max(longestMs_, since_.nsecsElapsed() / 1e6);
            since_.restart();
        });
        since_.start();
        timer_.start();
    }
    double LongestMs() const { return longestMs_; }

  private:
    QTimer timer_;
    QElapsedTimer since_;
    double longestMs_ = 0;
};

// Runs the event loop until done() or the time is up.
bool RunUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    // done() is checked before the clock, so a condition that already holds returns true even with
    // a zero timeout. The timeout is only checked between processEvents calls, so the wait can run
    // slightly past it.
    while (!done()) {
        if (clock.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

// Moves are generated on MoverView of the position, and each is passed through SeatMove with
// position.toMove before being kept.
std::vector<Move> LegalMoves(const GamePosition& position) {
    Position mover = MoverView(position);
    std::vector<Move> moves;
    ForEachLegalMove(mover, [&](Move move) { moves.push_back(SeatMove(move, position.toMove)); });
    return moves;
}

// Values are taken by copy, so sorting leaves the caller's vector as it was. The index is p·(n−1)
// rounded: with 60 values, p 0.9 gives 53.1 + 0.5, which is truncated to index 53, and p 0.5 gives
// index 30.
double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[at];
}

// The flags are set only by the UciEngine signals. BestMove sets both answer and answered, while
// NoMove sets only answered, so answered with an empty answer means no move. The engine starts as
// soon as this object is built.
struct Engine {
    UciEngine uci;
    bool ready = false;
    bool failed = false;
    std::optional<Move> answer;
    bool answered = false;

    Engine() {
        QObject::connect(&uci, &UciEngine::Ready, [this] { ready = true; });
        QObject::connect(&uci, &UciEngine::Failed, [this](EngineFailure, const QString& text) {
            std::fprintf(stderr, "%s\n", text.toUtf8().constData());
            failed = true;
        });
        QObject::connect(&uci, &UciEngine::BestMove, [this](Move move) {
            answer = move;
            answered = true;
        });
        QObject::connect(&uci, &UciEngine::NoMove, [this] { answered = true; });
        uci.Start();
    }
    // Waits up to 20 s, and is true only if Ready came; a Failed signal or a timeout gives false.
    bool WaitReady() {
        return RunUntil([this] { return ready || failed; }, 20000) && ready;
    }
};

// Returns a process status: 0 on success, 1 on failure.
int FastestLevelMoves(int moves) {
    Engine engine;
    if (!engine.WaitReady()) return 1;
    // The weakest level's options are set once and hold for every game played below.
    for (const auto& [name, value] : StrengthOptions(kWeakestLevel))
        engine.uci.SetOption(name, value);
    const SearchLimit limit = SearchLimit::MoveTime(ThinkTime(kWeakestLevel, 0));
    // The fixed seed makes the random mover draw the same sequence on each run.
    std::mt19937 random(2003);
    std::vector<double> times;
    double longestGapMs = 0;
    const GamePosition start = OpeningPosition();
    // A new game from the opening starts whenever one ends, until `moves` engine answers have been
    // timed.
    while (static_cast<int>(times.size()) < moves) {
        GamePosition now = start;
        std::vector<Move> played;
        engine.uci.NewGame();
        // Each game is capped at 200 plies.
        while (static_cast<int>(times.size()) < moves && played.size() < 200) {
            const std::vector<Move> legal = LegalMoves(now);
            if (legal.empty()) break;
            if (now.toMove == kRedSide) {
                // answered is cleared before Go, so the wait below ends only on this search's
                // reply.
                engine.answered = false;
                // The probe is rebuilt for each engine move, so its gap covers only this search.
                LoopProbe probe;
                QElapsedTimer clock;
                clock.start();
                // The position is sent as the start position plus every move played so far.
                engine.uci.SetPosition(start, played);
                engine.uci.Go(limit);
                // A failure, a 10 s timeout, or no stored move makes the whole run return 1.
                if (!RunUntil([&] { return engine.answered || engine.failed; }, 10000) ||
                    !engine.answer) {
                    return 1;
                }
                // The time runs from before SetPosition until the wait sees the answer, including
                // up to one polling interval of RunUntil.
                times.push_back(clock.nsecsElapsed() / 1e6);
                longestGapMs = std::max(longestGapMs, probe.LongestMs());
                played.push_back(*engine.answer);
            } else {
                played.push_back(
                    legal[std::uniform_int_distribution<std::size_t>(0, legal.size() - 1)(random)]);
            }
            // The position advances by whichever move was just appended, whether the engine's or
            // the random mover's.
            now = Played(now, played.back());
        }
    }
    std::printf(
        "(a) fastest level (movetime %d ms), %zu moves: position to best move "
        "median %.1f ms, p90 %.1f ms, max %.1f ms (target <= 150 ms)\n",
        limit.value, times.size(), Percentile(times, 0.5), Percentile(times, 0.9),
        *std::max_element(times.begin(), times.end()));
    std::printf("    longest event-loop gap while the engine played: %.1f ms (target <= 20 ms)\n",
                longestGapMs);
    return 0;
}

// A depth counts as reached when the line numbered `lines` arrives with a pv. With 3 lines,
// depth-10 info for multipv 1 and 2 is ignored, and multipv 3 records the time.
int OpeningAnalysis(int lines) {
    Engine engine;
    if (!engine.WaitReady()) return 1;
    engine.uci.SetOption("MultiPV", std::to_string(lines));
    std::map<int, double> reachedMs;  // depth -> when its first line came
    QElapsedTimer clock;
    QObject::connect(&engine.uci, &UciEngine::InfoReceived, [&](const EngineInfo& info) {
        if (info.pv.empty() || info.multiPv != lines) return;
        // emplace keeps the first time for a depth; later reports at that depth are dropped.
        reachedMs.emplace(info.depth, clock.nsecsElapsed() / 1e6);
    });
    LoopProbe probe;
    clock.start();
    engine.uci.SetPosition(OpeningPosition(), {});
    engine.uci.Go(SearchLimit::Infinite());
    // Analysis runs the full 2 s unless the engine fails, and the result of the wait is ignored.
    RunUntil([&] { return engine.failed; }, 2000);
    engine.uci.Stop();
    if (engine.failed || reachedMs.empty()) return 1;
    // The map is ordered by depth, so rbegin holds the deepest depth reached.
    std::printf(
        "(b) analysis of the opening, MultiPV %d: depth %d complete within 2 s "
        "(target 12); longest event-loop gap %.1f ms\n    ",
        lines, reachedMs.rbegin()->first, probe.LongestMs());
    for (const auto& [depth, ms] : reachedMs) std::printf(" d%d@%.0fms", depth, ms);
    std::printf("\n");
    return 0;
}

}  // namespace
}  // namespace tolvan

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (tolvan::UciEngine::FindProgram().isEmpty()) {
        std::printf("no %s to run here\n", tolvan::UciEngine::kDefaultProgram);
        // 77 tells the caller the measurement was skipped, not failed.
        return 77;
    }
    // The default is 60 engine moves; a non-numeric argument gives 0.
    const int moves = argc > 1 ? std::atoi(argv[1]) : 60;
    if (tolvan::FastestLevelMoves(moves) != 0) return 1;
    // Short-circuit: the three-line analysis runs only if the one-line analysis succeeded, and
    // each uses its own Engine.
    if (tolvan::OpeningAnalysis(1) != 0 || tolvan::OpeningAnalysis(3) != 0) return 1;
    return 0;
}
