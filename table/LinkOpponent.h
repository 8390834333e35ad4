// A person at another copy, over the link: the match's lines go out through
// the session, and the session hands what the peer sends to the table.
#pragma once

#include "net/Session.h"
#include "table/Opponent.h"

namespace tolvan {

class LinkOpponent : public Opponent {
  public:
    explicit LinkOpponent(Session& session) : session_(session) {}

    void Deliver(std::string_view line) override { session_.SendLine(line); }
    bool Present() const override { return session_.IsUp(); }
    QString Name() const override { return session_.PeerAddress(); }

  private:
    Session& session_;
};

}  // namespace tolvan
