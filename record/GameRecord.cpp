/*
 * Converts results to and from their record text through one table, answers questions about roster
 * and derived tag names, reads and writes tags in a GameRecord, and pairs a move with its standard
 * notation.
 */
#include "record/GameRecord.h"

#include <array>
#include <utility>

#include "rules/StandardNotation.h"

namespace tolvan {
namespace {

struct ResultName {
    GameResult result;
    std::string_view text;
};

constexpr std::array<ResultName, 4> kResults{{{GameResult::RedWins, "1-0"},
                                              {GameResult::BlackWins, "0-1"},
                                              {GameResult::Draw, "1/2-1/2"},
                                              {GameResult::Unknown, "*"}}};

}  // namespace

std::string_view ResultText(GameResult result) {
    for (const ResultName& r : kResults) {
        if (r.result == result) return r.text;
    }
    // A value missing from kResults is written as "*", the same as Unknown.
    return "*";
}

std::optional<GameResult> ResultFromText(std::string_view text) {
    for (const ResultName& r : kResults) {
        // Only an exact match counts, so "1/2" or " 1-0" gives nullopt.
        if (r.text == text) return r.result;
    }
    return std::nullopt;
}

bool IsRosterTag(std::string_view name) {
    for (const RosterTag& t : kRosterTags) {
        if (t.name == name) return true;
    }
    return false;
}

bool IsUnknownRosterValue(std::string_view name, std::string_view value) {
    for (const RosterTag& t : kRosterTags) {
        if (t.name == name) return t.unknown == value;
    }
    return false;
}

bool IsDerivedTag(std::string_view name) {
    return name == "Result" || name == "FEN" || name == "Game" || name == "Format";
}

std::optional<std::string> TagValue(const GameRecord& record, std::string_view name) {
    for (const Tag& tag : record.tags) {
        if (tag.name == name) return tag.value;
    }
    return std::nullopt;
}

void SetTag(GameRecord& record, std::string_view name, std::string_view value) {
    for (Tag& tag : record.tags) {
        // Only the first tag with this name changes, and later duplicates keep their values.
        if (tag.name == name) {
            tag.value = value;
            return;
        }
    }
    record.tags.push_back({std::string(name), std::string(value)});
}

RecordedMove RecordMove(const GamePosition& before, Move move) {
    // StandardNotation gets the board with kRedSide, whatever side is to move in `before`.
    return {move, StandardNotation(Position{before.board, kRedSide}, move)};
}

}  // namespace tolvan
