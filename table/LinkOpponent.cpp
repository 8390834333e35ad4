/*
 * Turns the peer's parsed lines into listener calls in game terms, and sends our lock on the
 * peer's chat as an egg line.
 */
#include "table/LinkOpponent.h"

#include "net/MessageFormat.h"

namespace tolvan {

LinkOpponent::LinkOpponent(Session::Options options, OpponentListener& listener,
                           std::function<void(bool)> chatLocked, QObject* sessionParent)
    : listener_(listener),
      chatLocked_(std::move(chatLocked)),
      session_(new Session(options, *this, sessionParent)) {}

void LinkOpponent::SilencePeer(bool silent) {
    SendLine(FormatEgg(silent ? "1" : "2"));
}

void LinkOpponent::OnEgg(const std::string& value) {
    // Any other egg value is ignored.
    if (value == "1" || value == "2") chatLocked_(value == "1");
}

void LinkOpponent::OnMove(const MoveMessage& move) {
    // Squares pass on as column and row pairs in the peer's view.
    listener_.OnMove({{move.fromCol, move.fromRow}, {move.toCol, move.toRow}}, move.text);
}

}  // namespace tolvan
