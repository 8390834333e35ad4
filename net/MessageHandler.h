// The receiving side of the twelve messages and of our extension lines.
// HandleLine calls one of these per accepted line, with fields already parsed
// and checked and texts already converted to UTF-8 (bytes that were not
// valid Big5 kept as stand-ins, see ByteStandIn.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "match/ResumeOffer.h"

namespace tolvan {

// Squares are in the sender's view, as on the wire: column 1..9, row 1..10.
// The receiver turns them into its own view (10 - column, 11 - row).
struct MoveMessage {
    int fromCol = 0;
    int fromRow = 0;
    int toCol = 0;
    int toRow = 0;
    std::string text;
};

class MessageHandler {
  public:
    virtual ~MessageHandler() = default;

    virtual void OnVersion(const std::string& version) = 0;  // any text, ours or not
    virtual void OnChat(const std::string& text) = 0;
    virtual void OnEgg(const std::string& value) = 0;
    virtual void OnNewGame(int timeIndex, int handicap) = 0;  // 0..3, 0..6
    virtual void OnDrawOffer() = 0;
    virtual void OnDrawAccepted() = 0;
    virtual void OnDrawRefused() = 0;
    virtual void OnSurrender() = 0;
    virtual void OnClock(int seconds) = 0;  // 0..180
    virtual void OnTimeUp() = 0;
    virtual void OnMove(const MoveMessage& move) = 0;
    virtual void OnWin() = 0;
    // The names a peer of ours announced, comma-separated; plain peers send none.
    virtual void OnExtensions(const std::string& /*names*/) {}

    // Extension lines; only peers of ours send them.
    virtual void OnHeartbeat() {}
    // Chat that came as UTF-8; it is chat like any other.
    virtual void OnChatUtf8(const std::string& text) { OnChat(text); }
    virtual void OnGameId(std::uint64_t /*id*/) {}
    // Empty: the peer holds no game.
    virtual void OnResumeOffer(const std::optional<ResumeOffer>& /*offer*/) {}
    // The peer's player ends the link on purpose; the id of the game the peer
    // holds and will come back to, or empty when it holds none.
    virtual void OnLeaving(const std::optional<std::uint64_t>& /*heldId*/) {}
    // The peer's position after `moveCount` moves of the game.
    virtual void OnDigest(int /*moveCount*/, std::uint64_t /*digest*/) {}
    // The peer found its board differs from ours after `moveCount` moves.
    virtual void OnBoardsDiffer(int /*moveCount*/) {}
};

}  // namespace tolvan
