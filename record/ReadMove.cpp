/*
 * Reads one move's text by trying coordinates first, then WXF for all-ASCII text and Chinese
 * notation otherwise. A coordinate move is checked directly against the position. The other two
 * notations give a query that FindMove resolves, and its outcome is mapped onto MoveReading.
 */
#include "record/ReadMove.h"

#include <algorithm>
#include <optional>

#include "record/ChineseMoveQuery.h"
#include "record/IccsMove.h"
#include "record/MoveQuery.h"
#include "record/WxfMoveQuery.h"

namespace tolvan {
namespace {

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

ReadMoveOutcome Found(const GamePosition& position, const MoveQuery& query) {
    const QueryOutcome outcome = FindMove(position, query);
    switch (outcome.match) {
        case QueryMatch::Found:
            return {MoveReading::Read, outcome.move};
        case QueryMatch::Ambiguous:
            return {MoveReading::Ambiguous, {}};
        case QueryMatch::NoSuchMove:
            break;
    }
    // The text did parse as a move, so when no legal move fits it is reported as Illegal rather
    // than NotAMove.
    return {MoveReading::Illegal, {}};
}

}  // namespace

ReadMoveOutcome ReadMove(const GamePosition& position, std::string_view text) {
    if (const auto move = IccsMoveFromText(text)) {
        if (!IsAcceptableRecordMove(position, *move)) return {MoveReading::Illegal, {}};
        return {MoveReading::Read, *move};
    }
    const std::optional<MoveQuery> query =
        IsAscii(text) ? WxfMoveQuery(text) : ChineseMoveQuery(text);
    if (!query) return {MoveReading::NotAMove, {}};
    return Found(position, *query);
}

}  // namespace tolvan
