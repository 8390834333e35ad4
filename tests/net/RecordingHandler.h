// A MessageHandler that writes down every call as one line of text, so a
// test can compare what arrived with a table.
#pragma once

#include <string>
#include <vector>

#include "net/MessageHandler.h"

namespace tolvan::testing {

class RecordingHandler : public MessageHandler {
  public:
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
    void OnMove(const MoveMessage& m) override {
        calls.push_back("move " + std::to_string(m.fromCol) + " " + std::to_string(m.fromRow) +
                        " " + std::to_string(m.toCol) + " " + std::to_string(m.toRow) + " " +
                        m.text);
    }
    void OnWin() override { calls.push_back("win"); }
};

}  // namespace tolvan::testing
