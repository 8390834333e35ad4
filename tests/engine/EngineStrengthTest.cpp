/*
 * Checks the level table and the per-move think time. Each step up a level thinks strictly longer
 * and has a strictly higher Skill Level, which runs from -20 to 20. ThinkTime trims a level's time
 * to fit a player's limit, given in whole seconds.
 */
#include <gtest/gtest.h>

#include "engine/EngineStrength.h"

namespace tolvan {
namespace {

using std::chrono::milliseconds;

TEST(EngineStrength, StrongerLevelsThinkLongerAndPlayBetter) {
    for (int level = kWeakestLevel; level < kStrongestLevel; ++level) {
        EXPECT_LT(StrengthOfLevel(level).thinkTime, StrengthOfLevel(level + 1).thinkTime);
        EXPECT_LT(StrengthOfLevel(level).skillLevel, StrengthOfLevel(level + 1).skillLevel);
    }
    EXPECT_EQ(StrengthOfLevel(kWeakestLevel).skillLevel, -20);
    EXPECT_EQ(StrengthOfLevel(kStrongestLevel).skillLevel, 20);
    // Levels outside the range, such as 0 and 99, get the think times of the end levels.
    EXPECT_EQ(StrengthOfLevel(0).thinkTime, StrengthOfLevel(kWeakestLevel).thinkTime);
    EXPECT_EQ(StrengthOfLevel(99).thinkTime, StrengthOfLevel(kStrongestLevel).thinkTime);
    // Only the Skill Level option is sent for a level; level 3 gives -5.
    EXPECT_EQ(StrengthOptions(3),
              (std::vector<std::pair<std::string, std::string>>{{"Skill Level", "-5"}}));
}

TEST(EngineStrength, TheThinkTimeStaysInsideThePlayersLimitLessTheMargin) {
    for (int level = kWeakestLevel; level <= kStrongestLevel; ++level) {
        // A limit of 0 means no limit, so the level's own think time stands.
        EXPECT_EQ(ThinkTime(level, 0), StrengthOfLevel(level).thinkTime) << level;
        for (int limit = 1; limit <= 60; ++limit) {
            const milliseconds time = ThinkTime(level, limit);
            // The margin is kMoveLimitMargin, but at most half the limit, so a 1 second limit
            // holds back at most 500 ms.
            const milliseconds margin = std::min(kMoveLimitMargin, milliseconds{limit * 500});
            EXPECT_LE(time, std::chrono::seconds{limit} - margin) << level << ' ' << limit;
            EXPECT_GT(time, milliseconds{0}) << level << ' ' << limit;
            EXPECT_LE(time, StrengthOfLevel(level).thinkTime) << level << ' ' << limit;
        }
    }
    // The strongest level is cut right down to the bound: a 2 s limit gives 1000 ms and a 1 s
    // limit gives 500 ms.
    EXPECT_EQ(ThinkTime(kStrongestLevel, 2), milliseconds{1000});
    EXPECT_EQ(ThinkTime(kStrongestLevel, 1), milliseconds{500});
}

}  // namespace
}  // namespace tolvan
