// A MessageHandler that writes down every call as one line of text, so a
// test can compare what arrived with a table.
#pragma once

#include <string>
#include <vector>

#include "net/MessageFormat.h"
#include "net/MessageHandler.h"

namespace tolvan::testing {

// Each override appends one line with a fixed prefix, followed by its arguments in decimal or
// through Hex64, in the order the calls came.
class RecordingHandler : public MessageHandler {
  public:
    // One entry per call, in arrival order; tests compare the whole vector.
    std::vector<std::string> calls;

    void OnVersion(const std::string& v) override { calls.push_back("version " + v); }
    void OnChat(const std::string& t) override { calls.push_back("chat " + t); }
    void OnEgg(const std::string& v) override { calls.push_back("egg " + v); }
    void OnNewGame(int timeIndex, int handicap) override {
        calls.push_back("new " + std::to_string(timeIndex) + " " + std::to_string(handicap));
    }
    void OnDrawOffer() override { calls.push_back("draw offer"); }
    void OnDrawAccepted() override { calls.push_back("draw accepted"); }
    void OnDrawRefused() override { calls.push_back("draw refused"); }
    void OnSurrender() override { calls.push_back("surrender"); }
    void OnClock(int seconds) override { calls.push_back("clock " + std::to_string(seconds)); }
    void OnTimeUp() override { calls.push_back("time up"); }
    // Coordinates are logged as fromCol, fromRow, toCol, toRow, followed by the move text
    // unchanged.
    void OnMove(const MoveMessage& m) override {
        calls.push_back("move " + std::to_string(m.fromCol) + " " + std::to_string(m.fromRow) +
                        " " + std::to_string(m.toCol) + " " + std::to_string(m.toRow) + " " +
                        m.text);
    }
    void OnWin() override { calls.push_back("win"); }
    void OnHeartbeat() override { calls.push_back("heartbeat"); }
    // Hex64 gives 16 lowercase hex digits, so id 42 logs as 000000000000002a.
    void OnGameId(std::uint64_t id) override { calls.push_back("game id " + Hex64(id)); }
    void OnLeaving(const std::optional<std::uint64_t>& heldId) override {
        // An empty optional logs as "none".
        calls.push_back(heldId ? "leaving holding " + Hex64(*heldId) : "leaving holding none");
    }
    void OnResumeOffer(const std::optional<ResumeOffer>& offer) override {
        if (!offer) {
            calls.push_back("resume none");
            return;
        }
        // The move count stays decimal between the two hex values.
        calls.push_back("resume " + Hex64(offer->gameId) + " " + std::to_string(offer->moveCount) +
                        " " + Hex64(offer->digest));
    }
    void OnDigest(int moveCount, std::uint64_t digest) override {
        calls.push_back("digest " + std::to_string(moveCount) + " " + Hex64(digest));
    }
    void OnBoardsDiffer(int moveCount) override {
        calls.push_back("boards differ " + std::to_string(moveCount));
    }
    void OnStartTls() override { calls.push_back("start tls"); }
    void OnPairing(PairingStep step, const std::string& arg) override {
        // The step is logged as its integer value, with the argument after a space.
        calls.push_back("pairing " + std::to_string(static_cast<int>(step)) + " " + arg);
    }
};

}  // namespace tolvan::testing
