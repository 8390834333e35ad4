// What a copy holding a game cut off by a lost link offers to go on with.
#pragma once

#include <cstdint>

namespace tolvan {

struct ResumeOffer {
    std::uint64_t gameId = 0;
    int moveCount = 0;
    std::uint64_t digest = 0;  // of the position now, see PositionDigest
    friend bool operator==(const ResumeOffer&, const ResumeOffer&) = default;
};

}  // namespace tolvan
