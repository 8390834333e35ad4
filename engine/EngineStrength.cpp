#include "engine/EngineStrength.h"

#include <algorithm>
#include <array>

namespace tolvan {
namespace {

using std::chrono::milliseconds;

// From a few plies of a much weakened search to the engine at full skill with
// a few seconds a move.
constexpr std::array<EngineStrength, kStrongestLevel> kLevels{{
    {-20, milliseconds{50}},
    {-12, milliseconds{100}},
    {-5, milliseconds{200}},
    {0, milliseconds{400}},
    {5, milliseconds{700}},
    {10, milliseconds{1000}},
    {15, milliseconds{2000}},
    {20, milliseconds{3000}},
}};

}  // namespace

EngineStrength StrengthOfLevel(int level) {
    level = std::clamp(level, kWeakestLevel, kStrongestLevel);
    return kLevels[static_cast<std::size_t>(level - kWeakestLevel)];
}

std::vector<std::pair<std::string, std::string>> StrengthOptions(int level) {
    return {{"Skill Level", std::to_string(StrengthOfLevel(level).skillLevel)}};
}

std::vector<std::pair<std::string, std::string>> FullStrengthOptions() {
    return {{"Skill Level", std::to_string(StrengthOfLevel(kStrongestLevel).skillLevel)}};
}

milliseconds ThinkTime(int level, int moveLimitSeconds) {
    const milliseconds wanted = StrengthOfLevel(level).thinkTime;
    if (moveLimitSeconds <= 0) return wanted;
    const milliseconds limit = std::chrono::seconds{moveLimitSeconds};
    return std::min(wanted, limit - std::min(kMoveLimitMargin, limit / 2));
}

}  // namespace tolvan
