/*
 * Checks how user-facing text is filled. FillPlaceholders substitutes numbered arguments in a
 * single pass over the pattern. UiText keeps a translatable source with its context and its
 * arguments, and fills them in only when Filled is asked for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/UiText.h"

namespace tolvan {
namespace {

// The pass reads whole digit runs: %10 with ten arguments takes the tenth, while %12 with one
// argument, %0 and a bare % stay exactly as written.
TEST(FillPlaceholders, FillsEachNumberOnceAndLeavesTheRestAsWritten) {
    const struct {
        const char* pattern;
        std::vector<std::string> args;
        std::string filled;
    } cases[] = {
        {"第 %1 回合紅方的著法「%2」不合規則。",
         {"3", "h2e2"},
         "第 3 回合紅方的著法「h2e2」不合規則。"},
        // A translation may put the placeholders in another order, or twice.
        {"%2 at move %1, %2", {"3", "h2e2"}, "h2e2 at move 3, h2e2"},
        // What an argument brings in is never read again.
        {"%1 and %2", {"%2", "x"}, "%2 and x"},
        {"%1", {"%1%1"}, "%1%1"},
        // No argument for it, no number after it, or none it may be.
        {"%1 of %3", {"a", "b"}, "a of %3"},
        {"100% %0 %", {"a"}, "100% %0 %"},
        {"%10 %1", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten 1"},
        {"%12", {"a"}, "%12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FillPlaceholders(c.pattern, c.args), c.filled) << c.pattern;
}

TEST(UiText, KeepsItsMarkAndFillsTheSourceWithItsArgumentsOwnTexts) {
    const UiText side = TOLVAN_TR("Test", "紅方");
    const UiText text(TOLVAN_TR("Test", "%1有 %2 個%3，最多只能有 %4 個。"), side, 3,
                      std::string("車"), 2);
    EXPECT_EQ(text.Context(), "Test");
    EXPECT_EQ(text.Source(), "%1有 %2 個%3，最多只能有 %4 個。");
    ASSERT_EQ(text.Arguments().size(), 4u);
    // The translated UiText argument is not as-is; the number 3 and the std::string are, so their
    // text goes in without being read for placeholders.
    EXPECT_FALSE(text.Arguments()[0].IsAsIs());
    EXPECT_TRUE(text.Arguments()[1].IsAsIs());
    EXPECT_TRUE(text.Arguments()[2].IsAsIs());
    EXPECT_EQ(text.Filled(), "紅方有 3 個車，最多只能有 2 個。");
}

// An AsIs text keeps its %1 both on its own and when it is itself the argument of another text.
TEST(UiText, WordsAsTheyStandAreNeverReadForPlaceholders) {
    const UiText said = UiText::AsIs("%1 炮二平五");
    EXPECT_TRUE(said.IsAsIs());
    EXPECT_EQ(said.Filled(), "%1 炮二平五");
    EXPECT_EQ(UiText(TOLVAN_TR("Test", "對方走法不合規則: %1"), said).Filled(),
              "對方走法不合規則: %1 炮二平五");
    EXPECT_TRUE(UiText().Empty());
    EXPECT_EQ(UiText().Filled(), "");
}

}  // namespace
}  // namespace tolvan
