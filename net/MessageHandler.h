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

// The lines of the pairing on a first encrypted link (PairingExchange.h).
enum class PairingStep {
    Commit,   // the caller's commitment to its nonce, and whether it knows the peer
    Nonce,    // the waiting copy's nonce, and whether it knows the peer
    Reveal,   // the caller's nonce
    Confirm,  // the player saw the same code
    Refuse,   // the player saw another code
    Skip,     // the player trusts this link once, unverified
};

// The link's own lines: the version, the announcement, beats and our
// extension lines, which only peers of ours send. The session takes these:
// it alone knows what the peer announced.
class LinkMessageHandler {
  public:
    virtual ~LinkMessageHandler() = default;

    virtual void OnVersion(const std::string& version) = 0;  // any text, ours or not
    // The names a peer of ours announced, comma-separated; plain peers send none.
    virtual void OnExtensions(const std::string& /*names*/) {}
    virtual void OnHeartbeat() {}
    // Chat that came as UTF-8.
    virtual void OnChatUtf8(const std::string& /*text*/) {}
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
    // The peer's last line in clear: TLS follows.
    virtual void OnStartTls() {}
    // A pairing line with its argument as it came (at most a line long).
    virtual void OnPairing(PairingStep /*step*/, const std::string& /*arg*/) {}
};

// The game's lines of the twelve messages: they go straight to whoever
// plays the game over the link.
class GameMessageHandler {
  public:
    virtual ~GameMessageHandler() = default;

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
};

// Both at once, for whoever reads every line itself; UTF-8 chat is chat like
// any other.
class MessageHandler : public LinkMessageHandler, public GameMessageHandler {
  public:
    void OnChatUtf8(const std::string& text) override { OnChat(text); }
};

}  // namespace tolvan
