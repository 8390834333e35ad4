// Feeds any bytes, as an engine's output cut into reads at any points, through
// the line reader and the reply parser, and uses each reply as the program
// does in one of a few positions: the best move the computer would play, the
// lines and scores the analysis panel would show.
//
// The first byte picks the position and whether the rest is sent once or
// eight times (so that a line can outgrow the reader's cap), the second seeds
// the read sizes.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/AnalysisLines.h"
#include "engine/EngineScore.h"
#include "engine/PvNotation.h"
#include "engine/UciLineBuffer.h"
#include "engine/UciReply.h"
#include "record/RecordFen.h"
#include "rules/LegalMoves.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using namespace tolvan;
using tolvan::fuzz::Require;

// The opening both ways round, a middle game, red in check, a bare ending.
constexpr std::array<std::string_view, 5> kPositions{
    "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
    "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b",
    "r1bakab1r/9/1cn3nc1/p1p1p1p1p/9/2P6/P3P1P1P/1C2C1N2/9/RNBAKAB1R b",
    "3k5/9/9/9/9/9/9/9/4r4/4K4 w",
    "4k4/4a4/9/9/9/9/9/9/4A4/3K5 w",
};
constexpr std::size_t kRepeats = 8;

// Every move of the side to move, by the move generator rather than the judge.
std::vector<Move> LegalMoves(const GamePosition& position) {
    Position mover = MoverView(position);
    std::vector<Move> moves;
    ForEachLegalMove(mover, [&](Move m) { moves.push_back(SeatMove(m, position.toMove)); });
    return moves;
}

struct Start {
    GamePosition position;
    std::vector<Move> legal;
};

// Read once for the whole run.
const Start& StartOf(std::uint8_t choice) {
    static const std::vector<Start> starts = [] {
        std::vector<Start> all;
        for (const std::string_view fen : kPositions) {
            const auto position = GamePositionFromFen(fen, nullptr);
            Require(position.has_value(), "the fixed positions read");
            all.push_back({*position, LegalMoves(*position)});
        }
        return all;
    }();
    return starts[choice % starts.size()];
}

bool IsIn(const std::vector<Move>& moves, Move move) {
    return std::find(moves.begin(), moves.end(), move) != moves.end();
}

bool OnBoard(Move move) {
    return IsSquare(move.from) && IsSquare(move.to);
}

// The computer plays a best move only when our rules accept it.
void CheckBestMove(const GamePosition& position, const std::vector<Move>& legal, Move move) {
    Require(OnBoard(move), "a best move is on the board");
    if (IsAcceptableRecordMove(position, move)) {
        Require(IsIn(legal, move), "an accepted best move is a legal move");
    }
}

// The panel shows a line as far as our rules accept it.
void CheckLine(const GamePosition& position, const std::vector<Move>& legalFirst,
               const std::vector<Move>& pv) {
    const std::vector<std::string> texts = PvNotation(position, pv);
    Require(texts.size() <= pv.size(), "no more texts than moves");
    GamePosition now = position;
    for (std::size_t i = 0; i < pv.size(); ++i) {
        Require(OnBoard(pv[i]), "a line's move is on the board");
        const bool legal = IsIn(i == 0 ? legalFirst : LegalMoves(now), pv[i]);
        if (i == texts.size()) {
            Require(!legal, "a line is shown up to its first refused move");
            return;
        }
        Require(legal, "every shown move of a line is legal");
        now = Played(now, pv[i]);
    }
}

void CheckReply(const UciReply& reply, const GamePosition& position, const std::vector<Move>& legal,
                AnalysisLines& analysis) {
    switch (reply.kind) {
        case UciReplyKind::BestMove:
            if (reply.bestMove) CheckBestMove(position, legal, *reply.bestMove);
            break;
        case UciReplyKind::Info:
            CheckLine(position, legal, reply.info.pv);
            if (reply.info.score) {
                ForRed(*reply.info.score, position.toMove);
                AcceptsDrawOffer(*reply.info.score);
            }
            if (analysis.Take(reply.info)) {
                const auto& lines = analysis.Lines();
                Require(!lines.empty() && lines.size() <= legal.size(), "no more lines than moves");
                for (std::size_t i = 1; i < lines.size(); ++i) {
                    IsBetter(lines[i - 1].score, lines[i].score);
                }
            }
            break;
        case UciReplyKind::IdName:
            Require(reply.text.size() < UciLineBuffer::kMaxLine, "a name is shorter than a line");
            break;
        default:
            break;
    }
}

bool IsRefusedByte(char c) {
    const auto code = static_cast<unsigned char>(c);
    return (code < 0x20 && c != '\t' && c != '\r' && c != '\n') || code == 0x7f;
}

// The longest run of bytes between line ends.
std::size_t LongestLine(std::string_view stream) {
    std::size_t longest = 0;
    for (std::size_t begin = 0; begin <= stream.size();) {
        const std::size_t end = std::min(stream.find('\n', begin), stream.size());
        longest = std::max(longest, end - begin);
        begin = end + 1;
    }
    return longest;
}

struct Read {
    std::vector<std::string> lines;
    UciLineBuffer::Fault fault = UciLineBuffer::Fault::None;
};

Read ReadWhole(std::string_view stream) {
    Read read;
    UciLineBuffer buffer;
    read.fault = buffer.Feed(stream, [&](std::string_view line) { read.lines.emplace_back(line); });
    return read;
}

void CheckLineText(std::string_view line) {
    Require(!line.empty() && line.size() <= UciLineBuffer::kMaxLine, "a line is within the cap");
    Require(std::none_of(line.begin(), line.end(),
                         [](char c) { return c == '\n' || IsRefusedByte(c); }),
            "a line holds no control byte but tab and CR");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const Start& start = StartOf(data[0]);
    const GamePosition& position = start.position;
    const std::vector<Move>& legal = start.legal;
    const std::size_t repeats = data[0] / kPositions.size() % 2 == 1 ? kRepeats : 1;
    unsigned cut = data[1];
    const std::string_view once(reinterpret_cast<const char*>(data + 2), size - 2);
    std::string stream;
    for (std::size_t i = 0; i < repeats; ++i) stream.append(once);

    // Whatever the cuts, the same lines and the same fault; the cap holds
    // whenever the reader has not stopped.
    const Read whole = ReadWhole(stream);
    const bool refused = std::any_of(stream.begin(), stream.end(), IsRefusedByte);
    const bool overlong = LongestLine(stream) > UciLineBuffer::kMaxLine;
    Require((whole.fault == UciLineBuffer::Fault::None) == (!refused && !overlong),
            "the reader stops on a control byte or a line over its cap, and only then");
    Require(whole.fault != UciLineBuffer::Fault::ControlByte || refused,
            "a control byte is there when the reader says so");
    Require(whole.fault != UciLineBuffer::Fault::LineTooLong || overlong,
            "a line over the cap is there when the reader says so");

    AnalysisLines analysis;
    analysis.Begin(position);
    UciLineBuffer buffer;
    std::size_t count = 0;
    std::unordered_set<std::string> seen;
    auto onLine = [&](std::string_view line) {
        CheckLineText(line);
        Require(count < whole.lines.size() && line == whole.lines[count],
                "the cuts change no line");
        ++count;
        // A line sent again (the stream repeats) is read as before.
        if (seen.emplace(line).second) CheckReply(ReadUciLine(line), position, legal, analysis);
    };
    std::string_view rest = stream;
    UciLineBuffer::Fault fault = UciLineBuffer::Fault::None;
    while (!rest.empty() && fault == UciLineBuffer::Fault::None) {
        cut = cut * 1103515245u + 12345u;
        const std::size_t n = std::min<std::size_t>(rest.size(), 1 + (cut >> 16) % 4096);
        fault = buffer.Feed(rest.substr(0, n), onLine);
        rest.remove_prefix(n);
    }
    Require(fault == whole.fault && count == whole.lines.size(), "the cuts change nothing");
    return 0;
}
