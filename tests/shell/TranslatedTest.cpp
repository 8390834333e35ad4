#include <gtest/gtest.h>

#include "shell/Translated.h"
#include "tests/shell/MapTranslator.h"

namespace tolvan {
namespace {

using testing::MapTranslator;

TEST(Translated, WithoutATranslationShowsTheFilledSource) {
    const UiText text(TOLVAN_TR("Test", "第 %1 回合%2的著法「%3」不合規則。"), 3,
                      TOLVAN_TR("Test", "紅方"), std::string("h2e2"));
    EXPECT_EQ(Translated(text), QString::fromStdString(text.Filled()));
    EXPECT_EQ(Translated(text), QStringLiteral("第 3 回合紅方的著法「h2e2」不合規則。"));
}

TEST(Translated, UsesTheInstalledTranslationOfTheTextAndOfEachMarkedArgument) {
    const MapTranslator english({
        {{QStringLiteral("Test"), QStringLiteral("第 %1 回合%2的著法「%3」不合規則。")},
         QStringLiteral("%2's move %1 (%3) breaks the rules.")},
        {{QStringLiteral("Test"), QStringLiteral("紅方")}, QStringLiteral("Red")},
        // Another context's text, and words shown as they stand, are not this one's.
        {{QStringLiteral("Other"), QStringLiteral("棋盤不一致")}, QStringLiteral("wrong")},
        {{QString(), QStringLiteral("h2e2")}, QStringLiteral("wrong")},
    });
    const UiText move(TOLVAN_TR("Test", "第 %1 回合%2的著法「%3」不合規則。"), 3,
                      TOLVAN_TR("Test", "紅方"), std::string("h2e2"));
    EXPECT_EQ(Translated(move), QStringLiteral("Red's move 3 (h2e2) breaks the rules."));
    EXPECT_EQ(Translated(UiText(TOLVAN_TR("Test", "棋盤不一致"))), QStringLiteral("棋盤不一致"));
    EXPECT_EQ(Translated(UiText::AsIs("h2e2")), QStringLiteral("h2e2"));
}

// A peer's words may hold "%1" or "%2": the translation's placeholders are
// filled once, whatever the arguments bring in.
TEST(Translated, AnArgumentsPlaceholdersStayAsTheyCame) {
    const MapTranslator english({
        {{QStringLiteral("Test"), QStringLiteral("%1：%2")}, QStringLiteral("%2 (%1)")},
    });
    const UiText text(TOLVAN_TR("Test", "%1：%2"), std::string("%2"), std::string("%1"));
    EXPECT_EQ(Translated(text), QStringLiteral("%1 (%2)"));
}

}  // namespace
}  // namespace tolvan
