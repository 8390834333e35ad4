// Feeds arbitrary bytes, cut into reads at arbitrary points, through the
// framing and the dispatch, and checks what reaches the handler.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/HandleLine.h"
#include "net/LineFramer.h"
#include "net/Protocol.h"

namespace {

using tolvan::MessageHandler;
using tolvan::MoveMessage;

// Aborting makes libFuzzer keep the input as a crash.
void Require(bool condition) {
    if (!condition) std::abort();
}

// Checks only the lead-byte and continuation-bit pattern. For example, C3 A9 has a lead byte with
// (C3 & E0) == C0, so n is 2, and (A9 & C0) == 80, so it passes.
bool IsValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        std::size_t n = b < 0x80             ? 1
                        : (b & 0xE0) == 0xC0 ? 2
                        : (b & 0xF0) == 0xE0 ? 3
                        : (b & 0xF8) == 0xF0 ? 4
                                             : 0;
        // A byte that begins no sequence, or a sequence that runs past the end, fails.
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

// Each callback asserts the range the dispatch must keep for what it passes on: columns 1 to 9,
// rows 1 to 10, counts and clock within the protocol's maxima, nonzero ids and digests.
class CheckingHandler : public MessageHandler {
  public:
    void OnVersion(const std::string& v) override { Require(IsValidUtf8(v)); }
    void OnChat(const std::string& t) override { Require(IsValidUtf8(t)); }
    void OnEgg(const std::string& v) override { Require(IsValidUtf8(v)); }
    void OnNewGame(int timeIndex, int handicap) override {
        Require(timeIndex >= 0 && timeIndex <= tolvan::kMaxTimeIndex);
        Require(handicap >= 0 && handicap <= tolvan::kMaxHandicap);
    }
    void OnDrawOffer() override {}
    void OnDrawAccepted() override {}
    void OnDrawRefused() override {}
    void OnSurrender() override {}
    void OnClock(int seconds) override {
        Require(seconds >= 0 && seconds <= tolvan::kMaxClockSeconds);
    }
    void OnTimeUp() override {}
    void OnMove(const MoveMessage& m) override {
        Require(m.fromCol >= 1 && m.fromCol <= 9 && m.toCol >= 1 && m.toCol <= 9);
        Require(m.fromRow >= 1 && m.fromRow <= 10 && m.toRow >= 1 && m.toRow <= 10);
        Require(IsValidUtf8(m.text));
    }
    void OnWin() override {}
    void OnGameId(std::uint64_t id) override { Require(id != 0); }
    void OnResumeOffer(const std::optional<tolvan::ResumeOffer>& offer) override {
        if (!offer) return;
        Require(offer->gameId != 0 && offer->digest != 0);
        Require(offer->moveCount >= 0 && offer->moveCount <= tolvan::kMaxMoveCount);
    }
    void OnDigest(int moveCount, std::uint64_t digest) override {
        Require(moveCount >= 0 && moveCount <= tolvan::kMaxMoveCount && digest != 0);
    }
    void OnBoardsDiffer(int moveCount) override {
        Require(moveCount >= 0 && moveCount <= tolvan::kMaxMoveCount);
    }
};

}  // namespace

// The same stream framed in one piece; the lines must not depend on the cuts.
std::vector<std::string> FrameWhole(std::string_view stream) {
    tolvan::LineFramer framer;
    std::vector<std::string> lines;
    // One Feed with the whole stream gives the reference lines for the cut run.
    framer.Feed(stream, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

// The first byte seeds the read sizes; the rest is the received stream.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    unsigned cut = data[0];
    std::string_view stream(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::vector<std::string> expected = FrameWhole(stream);

    tolvan::LineFramer framer;
    CheckingHandler handler;
    std::size_t lines = 0;
    // Every line must be non-empty, shorter than kMaxHeld and free of newlines, and must equal the
    // next reference line in order, before it is dispatched.
    auto onLine = [&](std::string_view line) {
        Require(!line.empty() && line.size() < tolvan::LineFramer::kMaxHeld);
        Require(line.find('\n') == std::string_view::npos);
        Require(lines < expected.size() && line == expected[lines]);
        ++lines;
        tolvan::HandleLine(line, handler);
    };
    while (!stream.empty()) {
        std::span<char> space = framer.FreeSpace();
        // The framer must always offer space, or the loop could not make progress.
        Require(!space.empty());
        // A linear congruential step drives the read sizes. Starting with cut 0, it becomes 12345,
        // (12345 >> 16) is 0, so n is 1.
        cut = cut * 1103515245u + 12345u;
        std::size_t n = 1 + (cut >> 16) % space.size();
        // The last read is cut down to what is left of the stream.
        if (n > stream.size()) n = stream.size();
        stream.copy(space.data(), n);
        stream.remove_prefix(n);
        // Bytes are copied into the framer's own free space first, then committed, which frames
        // whole lines.
        framer.Commit(n, onLine);
        Require(framer.Held() < tolvan::LineFramer::kMaxHeld);
    }
    // The cut run must yield exactly as many lines as the whole run, none lost and none added.
    Require(lines == expected.size());
    return 0;
}
