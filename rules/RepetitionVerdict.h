// What the repetition rule says of a game: nothing yet, a side that loses for
// checking or chasing for ever, or a draw.
#pragma once

#include <string>

namespace tolvan {

enum class RepetitionOutcome { None, RedLoses, GreenLoses, Draw };

struct RepetitionVerdict {
    RepetitionOutcome outcome = RepetitionOutcome::None;
    std::string reason;  // Traditional Chinese, UTF-8; empty with None
    friend bool operator==(const RepetitionVerdict&, const RepetitionVerdict&) = default;
};

// The reasons given.
inline constexpr const char* kPerpetualCheck = "長將";
inline constexpr const char* kMutualPerpetualCheck = "雙方長將";
inline constexpr const char* kPerpetualChase = "長捉";
inline constexpr const char* kMutualPerpetualChase = "雙方長捉";
inline constexpr const char* kRepetitionDraw = "循環作和";

}  // namespace tolvan
