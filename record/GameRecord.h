// A game as records keep it: tags, the start, the moves and the result.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/GamePosition.h"
#include "rules/Move.h"

namespace tolvan {

// "1-0", "0-1", "1/2-1/2" and "*" (unfinished or unknown).
enum class GameResult { RedWins, BlackWins, Draw, Unknown };

std::string_view ResultText(GameResult result);
std::optional<GameResult> ResultFromText(std::string_view text);

struct Tag {
    std::string name;
    std::string value;
    friend bool operator==(const Tag&, const Tag&) = default;
};

// A move in red's frame and its standard notation (StandardNotation).
struct RecordedMove {
    Move move;
    std::string text;
    friend bool operator==(const RecordedMove&, const RecordedMove&) = default;
};

// The tags hold what describes the game (Event, Site, Date, Round, Red, Black
// and any others, in order). Result, FEN, Game and Format are not kept among
// them: the writer derives them from `result`, `start` and the chosen format.
struct GameRecord {
    std::vector<Tag> tags;
    GamePosition start = OpeningPosition();
    std::vector<RecordedMove> moves;
    GameResult result = GameResult::Unknown;
};

// The seven-tag roster but Result, in order, with the value that stands for
// "not known" (written for a tag the record lacks, and not kept when read).
struct RosterTag {
    std::string_view name;
    std::string_view unknown;
};
inline constexpr std::array<RosterTag, 6> kRosterTags{{{"Event", "?"},
                                                       {"Site", "?"},
                                                       {"Date", "????.??.??"},
                                                       {"Round", "?"},
                                                       {"Red", "?"},
                                                       {"Black", "?"}}};

bool IsRosterTag(std::string_view name);
bool IsUnknownRosterValue(std::string_view name, std::string_view value);

// The tags the writer derives rather than keeps.
bool IsDerivedTag(std::string_view name);

// The value of the first tag of this name, or nullopt.
std::optional<std::string> TagValue(const GameRecord& record, std::string_view name);

// Replaces the value of the first tag of this name, or adds the tag at the end.
void SetTag(GameRecord& record, std::string_view name, std::string_view value);

// A move of the side to move in `before`, with its standard notation.
RecordedMove RecordMove(const GamePosition& before, Move move);

}  // namespace tolvan
