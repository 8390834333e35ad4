/*
 * Parses one engine line into a UciReply. The first word picks the reader, and a Words cursor
 * hands it the following space-separated words from left to right. Info lines fill an EngineInfo
 * field by field, bestmove becomes a red-frame move, the handshake words and id name map to their
 * kinds, and anything else is Other. A field that does not read makes the whole line Malformed.
 */
#include "engine/UciReply.h"

#include <charconv>
#include <limits>

#include "engine/UciSquare.h"

namespace tolvan {
namespace {

// A pv longer than this is cut: the panel shows a few moves, and the engine's
// line is bounded anyway.
constexpr std::size_t kMostPvMoves = 64;

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

// Space-separated words of one line.
class Words {
  public:
    explicit Words(std::string_view line) : rest_(line) {}

    // Skips leading blanks, then takes up to the next blank; an empty word means the line is used
    // up, and every reader stops on it.
    std::string_view Next() {
        while (!rest_.empty() && IsSpace(rest_.front())) rest_.remove_prefix(1);
        std::size_t end = 0;
        while (end < rest_.size() && !IsSpace(rest_[end])) ++end;
        const std::string_view word = rest_.substr(0, end);
        rest_.remove_prefix(end);
        return word;
    }

    // The remainder with only its leading blanks removed, so the inner spacing of a name stays as
    // written.
    std::string_view Rest() {
        while (!rest_.empty() && IsSpace(rest_.front())) rest_.remove_prefix(1);
        return rest_;
    }

  private:
    std::string_view rest_;
};

template <class Number>
bool ReadNumber(std::string_view word, Number& out) {
    // from_chars must use up the whole word: "12x" or "+5" fails, as does a value out of range for
    // Number.
    if (word.empty()) return false;
    const char* end = word.data() + word.size();
    const auto [at, error] = std::from_chars(word.data(), end, out);
    return error == std::errc{} && at == end;
}

UciReply Malformed(std::string why) {
    UciReply reply;
    reply.kind = UciReplyKind::Malformed;
    reply.text = std::move(why);
    return reply;
}

UciReply ReadBestMove(Words& words) {
    const std::string_view text = words.Next();
    UciReply reply;
    reply.kind = UciReplyKind::BestMove;
    // Both words for no move give a BestMove reply with no move, which UciEngine emits as NoMove.
    if (text == "(none)" || text == "0000") return reply;
    reply.bestMove = UciMoveFromText(text);
    if (!reply.bestMove) return Malformed("bestmove \"" + std::string(text) + "\" is no move");
    return reply;
}

bool ReadScore(Words& words, EngineScore& score) {
    const std::string_view unit = words.Next();
    if (unit == "cp") {
        score.kind = EngineScore::Kind::Centipawns;
    } else if (unit == "mate") {
        score.kind = EngineScore::Kind::Mate;
    } else {
        return false;
    }
    // A score is turned to the other side's view, so it must have a negative.
    return ReadNumber(words.Next(), score.value) && score.value != std::numeric_limits<int>::min();
}

// The pv runs to the end of the line.
bool ReadPv(Words& words, std::vector<Move>& pv) {
    // Every word up to the line's end must be a move, so one bad word fails the pv; moves past
    // kMostPvMoves are still read and checked but not kept.
    for (std::string_view word = words.Next(); !word.empty(); word = words.Next()) {
        const auto move = UciMoveFromText(word);
        if (!move) return false;
        if (pv.size() < kMostPvMoves) pv.push_back(*move);
    }
    return true;
}

UciReply ReadInfo(Words& words) {
    UciReply reply;
    reply.kind = UciReplyKind::Info;
    EngineInfo& info = reply.info;
    for (std::string_view key = words.Next(); !key.empty(); key = words.Next()) {
        bool ok = true;
        if (key == "string") {
            // An info string is free text: the whole line is Other and its words are not read.
            reply.kind = UciReplyKind::Other;
            return reply;
        } else if (key == "depth") {
            ok = ReadNumber(words.Next(), info.depth) && info.depth >= 0;
        } else if (key == "multipv") {
            ok = ReadNumber(words.Next(), info.multiPv) && info.multiPv >= 1;
        } else if (key == "nodes") {
            ok = ReadNumber(words.Next(), info.nodes);
        } else if (key == "time") {
            ok = ReadNumber(words.Next(), info.timeMs);
        } else if (key == "score") {
            info.score.emplace();
            ok = ReadScore(words, *info.score);
        } else if (key == "lowerbound" && info.score) {
            info.score->bound = EngineScore::Bound::Lower;
        } else if (key == "upperbound" && info.score) {
            info.score->bound = EngineScore::Bound::Upper;
        } else if (key == "pv") {
            ok = ReadPv(words, info.pv);
        } else if (key == "currmove" || key == "refutation" || key == "currline") {
            // Moves this program does not show; the rest of the line is theirs.
            return reply;
        } else {
            // Unknown keys are taken to carry exactly one value word.
            words.Next();  // seldepth, nps, hashfull, tbhits, ... and their value
        }
        // "info depth x" gives Malformed, which UciEngine treats as a failure of the engine.
        if (!ok) return Malformed("info field \"" + std::string(key) + "\" does not read");
    }
    return reply;
}

}  // namespace

UciReply ReadUciLine(std::string_view line) {
    Words words(line);
    const std::string_view command = words.Next();
    // Only the first word decides the kind.
    if (command == "info") return ReadInfo(words);
    if (command == "bestmove") return ReadBestMove(words);
    UciReply reply;
    if (command == "uciok") {
        reply.kind = UciReplyKind::UciOk;
    } else if (command == "readyok") {
        reply.kind = UciReplyKind::ReadyOk;
    } else if (command == "id" && words.Next() == "name") {
        reply.kind = UciReplyKind::IdName;
        reply.text = std::string(words.Rest());
    }
    return reply;
}

}  // namespace tolvan
