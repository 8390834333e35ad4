// tolvan-perft DEPTH [FEN] [--divide]: counts the move tree of a position with the
// game's own move rules. The last line of output is the node count alone; timing
// goes to stderr.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "rules/Fen.h"
#include "rules/Perft.h"

namespace {

// Exit status for bad arguments and for a FEN that will not parse, kept apart from the 0 of a
// completed count.
constexpr int kUsageError = 2;
// ParseDepth rejects anything above this, so 20 is the deepest tree the tool will walk.
constexpr int kMaxDepth = 20;

// With no FEN argument the count starts from kOpeningFen; depth stays 0 only until a DEPTH is
// parsed, and a missing DEPTH is refused anyway.
struct Options {
    int depth = 0;
    std::string fen{tolvan::kOpeningFen};
    bool divide = false;
};

int Usage(const char* why) {
    std::fprintf(stderr, "tolvan-perft: %s\nusage: tolvan-perft DEPTH [FEN] [--divide]\n", why);
    return kUsageError;
}

// Accepts one or two ASCII digits only, with no sign, space or other character, so the value is at
// most 99 before the range check and cannot overflow: "07" gives 7, "21" and "100" give nullopt.
std::optional<int> ParseDepth(std::string_view text) {
    if (text.empty() || text.size() > 2) return std::nullopt;
    int depth = 0;
    for (const char ch : text) {
        if (ch < '0' || ch > '9') return std::nullopt;
        depth = depth * 10 + (ch - '0');
    }
    if (depth > kMaxDepth) return std::nullopt;
    return depth;
}

// Returns the error text, or empty when the arguments are good.
const char* ParseArguments(int argc, char** argv, Options& options) {
    bool haveDepth = false, haveFen = false;
    // Position decides meaning: the first argument that is not --divide is DEPTH and the second is
    // the FEN, so a FEN with spaces must arrive as one quoted argument; --divide may stand
    // anywhere, even between them.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--divide") {
            options.divide = true;
        } else if (!haveDepth) {
            const std::optional<int> depth = ParseDepth(arg);
            if (!depth) return "DEPTH must be a whole number from 0 to 20";
            options.depth = *depth;
            haveDepth = true;
        } else if (!haveFen) {
            options.fen = arg;
            haveFen = true;
        } else {
            return "too many arguments (quote the FEN as one argument)";
        }
    }
    // Success is the empty string, which main detects by its first character being the terminator.
    return haveDepth ? "" : "missing DEPTH";
}

// Without --divide the count comes straight from Perft; with it, each root move is printed with
// its subtree count and the rows are summed, so the sum equals the plain count at depth 1 and
// deeper.
std::uint64_t Run(const tolvan::Position& position, const Options& options) {
    if (!options.divide) return tolvan::Perft(position, options.depth);
    std::uint64_t total = 0;
    for (const auto& row : tolvan::PerftDivide(position, options.depth)) {
        std::printf("%s: %llu\n", tolvan::FenMoveText(position, row.move).c_str(),
                    static_cast<unsigned long long>(row.nodes));
        total += row.nodes;
    }
    // The blank line ends the rows, keeping the promise that the last line printed is the total
    // alone.
    std::printf("\n");
    // At depth 0 the tree is the root position by itself, so the answer is fixed at 1 whatever the
    // rows sum to.
    return options.depth == 0 ? 1 : total;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const char* why = ParseArguments(argc, argv, options); *why) return Usage(why);
    std::string error;
    const std::optional<tolvan::Position> position = tolvan::PositionFromFen(options.fen, &error);
    if (!position) {
        std::fprintf(stderr, "tolvan-perft: bad FEN \"%s\": %s\n", options.fen.c_str(),
                     error.c_str());
        return kUsageError;
    }
    // The clock starts after argument and FEN parsing, so the rate measures only the tree walk.
    const auto start = std::chrono::steady_clock::now();
    const std::uint64_t nodes = Run(*position, options);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    std::printf("%llu\n", static_cast<unsigned long long>(nodes));
    // Flushing here puts the count out before the timing line written to stderr when both share a
    // terminal.
    std::fflush(stdout);
    const double seconds = elapsed.count();
    std::fprintf(stderr, "depth %d: %llu nodes in %.3f s, %.0f nodes/s\n", options.depth,
                 static_cast<unsigned long long>(nodes), seconds,
                 seconds > 0 ? static_cast<double>(nodes) / seconds : 0.0);
    return 0;
}
