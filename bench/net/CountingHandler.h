// A MessageHandler that only counts, so a benchmark measures the link alone.
#pragma once

#include <cstdint>

#include "net/MessageHandler.h"

namespace tolvan::bench {

// Every callback adds one to messages, whatever it carries. Only OnMove also adds to moves, so a
// benchmark can wait for one move line to land. Neither counter is ever reset, so readers compare
// against an earlier reading.
class CountingHandler : public MessageHandler {
  public:
    std::int64_t messages = 0;
    std::int64_t moves = 0;

    void OnVersion(const std::string&) override { ++messages; }
    void OnChat(const std::string&) override { ++messages; }
    void OnEgg(const std::string&) override { ++messages; }
    void OnNewGame(int, int) override { ++messages; }
    void OnDrawOffer() override { ++messages; }
    void OnDrawAccepted() override { ++messages; }
    void OnDrawRefused() override { ++messages; }
    void OnSurrender() override { ++messages; }
    void OnClock(int) override { ++messages; }
    void OnTimeUp() override { ++messages; }
    void OnMove(const MoveMessage&) override {
        ++messages;
        ++moves;
    }
    void OnWin() override { ++messages; }
};

}  // namespace tolvan::bench
