#include <gtest/gtest.h>

#include <string>

#include "net/Big5.h"

namespace tolvan {
namespace {

class Big5RoundTrip : public ::testing::TestWithParam<std::string> {};

TEST_P(Big5RoundTrip, ComesBackUnchanged) {
    EXPECT_EQ(Big5ToUtf8(Utf8ToBig5(GetParam())), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Texts, Big5RoundTrip,
                         ::testing::Values("", "ver1.0.3", "軟體版本不協調，請下載最新的版本",
                                           "炮二平五，將軍! 你無棋了!", "ㄅㄆㄇ €",
                                           "mixed ascii 和 中文"));

TEST(Big5Test, EncodesAKnownCharacterAsItsTwoBytes) {
    EXPECT_EQ(Utf8ToBig5("中"), "\xA4\xA4");
    EXPECT_EQ(Big5ToUtf8("\xA4\xA4"), "中");
}

TEST(Big5Test, EachCharacterBig5CannotCarryBecomesOneQuestionMark) {
    EXPECT_EQ(Utf8ToBig5("a😀b"), "a?b");
    EXPECT_EQ(Utf8ToBig5("한국"), "??");
    EXPECT_EQ(Utf8ToBig5("あ中"), "?\xA4\xA4");
}

TEST(Big5Test, InvalidUtf8DoesNotStopTheConversion) {
    EXPECT_EQ(Utf8ToBig5("x\xC3y"), "x?y");
}

TEST(Big5Test, BytesThatAreNotBig5BecomeReplacementCharacters) {
    EXPECT_EQ(Big5ToUtf8("a\xFFz"), "a\xEF\xBF\xBDz");
    EXPECT_EQ(Big5ToUtf8("ok\xA4"), "ok\xEF\xBF\xBD");  // a lead byte cut off at the end
}

}  // namespace
}  // namespace tolvan
