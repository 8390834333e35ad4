// What a UCI engine says, line by line, read into typed replies. Pure: the
// lines come from UciLineBuffer, which has bounded and cleaned them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EngineScore.h"
#include "rules/Move.h"

namespace tolvan {

// One "info" line. Fields the engine left out keep their defaults; moves are in
// the red frame.
struct EngineInfo {
    int depth = 0;
    int multiPv = 1;
    std::optional<EngineScore> score;
    std::vector<Move> pv;
    long long nodes = 0;
    int timeMs = 0;
};

enum class UciReplyKind {
    IdName,  // text: the engine's name
    UciOk,
    ReadyOk,
    BestMove,   // bestMove: nullopt when the engine has no move ("(none)", "0000")
    Info,       // info
    Other,      // anything UCI lets an engine say that this program does not use
    Malformed,  // text: why
};

struct UciReply {
    UciReplyKind kind = UciReplyKind::Other;
    std::string text;
    std::optional<Move> bestMove;
    EngineInfo info;
};

UciReply ReadUciLine(std::string_view line);

}  // namespace tolvan
