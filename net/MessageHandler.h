// The receiving side of the twelve messages. HandleLine calls one of these
// per accepted line, with fields already parsed and checked and texts
// already converted from Big5 to UTF-8.
#pragma once

#include <string>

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
};

}  // namespace tolvan
