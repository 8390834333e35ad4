// Who sits on the other side of the table. The match speaks to the opponent
// in the protocol's lines, whoever it is, and hears back through a
// MessageHandler; only the table knows which kind it has. Today one kind: a
// person at another copy, over the link (LinkOpponent).
#pragma once

#include <QString>
#include <string_view>

namespace tolvan {

class Opponent {
  public:
    virtual ~Opponent() = default;

    // A line of the match for the other side, as the protocol writes it.
    virtual void Deliver(std::string_view line) = 0;
    // Someone sits there now: a game can be played.
    virtual bool Present() const = 0;
    // The name the record gives the other side.
    virtual QString Name() const = 0;
};

}  // namespace tolvan
