// tolvan-record [--format iccs|wxf|chinese|xboard] [--handicap 0..6] [--black-first]
//               [--result 1-0|0-1|1/2-1/2|*] [--tag NAME=VALUE]... [--final] [MOVE...]
// tolvan-record --verdict FILE
// Plays the moves (coordinates, h2e2 or H2-E2) from the opening less the
// handicap and writes the record as a save would, bytes and all; with --final,
// the FEN of the position they reach instead. A move the rules refuse exits 2.
// With --verdict, reads a saved game and prints the repetition rule's verdict.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/GameRecord.h"
#include "record/IccsMove.h"
#include "record/RecordFen.h"
#include "record/RecordWriter.h"
#include "tools/record/Verdict.h"

namespace {

constexpr int kUsageError = 2;

// verdictFile and each entry of moves point into argv, which outlives every use of them in main.
struct Options {
    tolvan::RecordFormat format = tolvan::RecordFormat::Iccs;
    int handicap = 0;
    bool blackFirst = false;
    tolvan::GameResult result = tolvan::GameResult::Unknown;
    std::vector<tolvan::Tag> tags;
    bool final = false;
    bool help = false;
    const char* verdictFile = nullptr;
    std::vector<std::string_view> moves;
};

constexpr const char* kUsage =
    "usage: tolvan-record [--format iccs|wxf|chinese|xboard] [--handicap 0..6] [--black-first]\n"
    "                     [--result 1-0|0-1|1/2-1/2|*] [--tag NAME=VALUE]... [--final] [MOVE...]\n"
    "       tolvan-record --verdict FILE\n"
    "       tolvan-record --help\n";

constexpr const char* kHelp =
    "Plays the moves (coordinates, h2e2 or H2-E2) from the opening less the handicap\n"
    "and writes the record as a save would; with --final, the FEN of the position\n"
    "they reach instead. A move the rules refuse exits 2.\n"
    "\n"
    "--verdict FILE reads a saved game (PGN in ICCS, WXF or Chinese notation) and\n"
    "prints the repetition rule's verdict in one line: the result (1-0 red wins,\n"
    "0-1 black wins, 1/2-1/2 a draw, * the game goes on), a space, the reason\n"
    "(長將 perpetual check, 長捉 perpetual chase, 雙方長將 or 雙方長捉 both sides\n"
    "alike, 循環作和 a draw by repetition, 未成循環 no verdict yet). Exit 0; a file\n"
    "that is not a regular file or not a record it can read exits 2.\n";

int Usage(const std::string& why) {
    std::fprintf(stderr, "tolvan-record: %s\n%s", why.c_str(), kUsage);
    return kUsageError;
}

// Only the known name is lowered, touching A–Z alone, so the argument must already be lower case:
// "iccs" matches, "ICCS" does not.
std::optional<tolvan::RecordFormat> FormatOf(std::string_view name) {
    using tolvan::RecordFormat;
    for (const RecordFormat f :
         {RecordFormat::Iccs, RecordFormat::Wxf, RecordFormat::Chinese, RecordFormat::XboardPgn}) {
        std::string lower(tolvan::FormatName(f));
        for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (lower == name) return f;
    }
    return std::nullopt;
}

// Takes the option at argv[i] and its value, if it has one; the error text, or empty.
std::string TakeOption(int argc, char** argv, int& i, Options& options) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
        options.help = true;
        return "";
    }
    if (arg == "--black-first" || arg == "--final") {
        (arg == "--final" ? options.final : options.blackFirst) = true;
        return "";
    }
    if (i + 1 >= argc) return std::string(arg) + " wants a value";
    const std::string_view value = argv[++i];
    if (arg == "--verdict") {
        // argv[i] itself is kept rather than the view, because PrintVerdict takes a terminated C
        // string.
        options.verdictFile = argv[i];
    } else if (arg == "--format") {
        const auto format = FormatOf(value);
        if (!format) return "unknown format " + std::string(value);
        options.format = *format;
    } else if (arg == "--handicap") {
        // Exactly one digit from 0 to 6: "06" and "7" are both refused.
        if (value.size() != 1 || value[0] < '0' || value[0] > '6') return "handicap is 0..6";
        options.handicap = value[0] - '0';
    } else if (arg == "--result") {
        const auto result = tolvan::ResultFromText(value);
        if (!result) return "unknown result " + std::string(value);
        options.result = *result;
    } else if (arg == "--tag") {
        // The split is at the first '=', so "A=b=c" gives name A and value "b=c"; an empty name or
        // value is accepted.
        const std::size_t eq = value.find('=');
        if (eq == std::string_view::npos) return "a tag is NAME=VALUE";
        options.tags.push_back(
            {std::string(value.substr(0, eq)), std::string(value.substr(eq + 1))});
    } else {
        return "unknown option " + std::string(arg);
    }
    return "";
}

std::string ParseArguments(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        // Anything starting with "--" is an option and anything else is a move, so options and
        // moves may be interleaved in any order.
        if (std::string_view(argv[i]).starts_with("--")) {
            if (std::string why = TakeOption(argc, argv, i, options); !why.empty()) return why;
        } else {
            options.moves.push_back(argv[i]);
        }
    }
    return "";
}

// The record of the moves, or the error text.
std::optional<tolvan::GameRecord> Played(const Options& options, std::string& why) {
    tolvan::GameRecord record;
    record.tags = options.tags;
    record.result = options.result;
    record.start = tolvan::OpeningPosition(options.handicap);
    // --black-first only sets the side to move to kGreenSide; the pieces stay as the handicap
    // opening placed them.
    if (options.blackFirst) record.start.toMove = tolvan::kGreenSide;
    tolvan::GamePosition position = record.start;
    for (const std::string_view text : options.moves) {
        const auto move = tolvan::IccsMoveFromText(text);
        if (!move || !tolvan::IsAcceptableRecordMove(position, *move)) {
            why = "move " + std::to_string(record.moves.size() + 1) + " (" + std::string(text) +
                  ") is not a legal move here";
            return std::nullopt;
        }
        record.moves.push_back(tolvan::RecordMove(position, *move));
        position = tolvan::Played(position, *move);
    }
    return record;
}

// Replays the recorded moves from the start position; Played accepted each of them in turn, so the
// same sequence reaches the same final position.
tolvan::GamePosition FinalPosition(const tolvan::GameRecord& record) {
    tolvan::GamePosition position = record.start;
    for (const tolvan::RecordedMove& m : record.moves) position = tolvan::Played(position, m.move);
    return position;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const std::string why = ParseArguments(argc, argv, options); !why.empty()) {
        return Usage(why);
    }
    // Help is printed ahead of every other option, --verdict included, though argument errors are
    // reported before it.
    if (options.help) {
        std::printf("%s\n%s", kUsage, kHelp);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    // With --verdict, any moves and other options given are ignored and the verdict's status
    // becomes the exit status.
    if (options.verdictFile) return tolvan::PrintVerdict(options.verdictFile);
    std::string why;
    const std::optional<tolvan::GameRecord> record = Played(options, why);
    if (!record) {
        std::fprintf(stderr, "tolvan-record: %s\n", why.c_str());
        return kUsageError;
    }
    // The FEN gets a trailing newline; the record bytes are written as RecordBytes returns them,
    // and fwrite copies them exactly, with no format string involved.
    const std::string out = options.final ? tolvan::RecordFen(FinalPosition(*record)) + "\n"
                                          : tolvan::RecordBytes(*record, options.format);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
