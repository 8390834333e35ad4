#include <gtest/gtest.h>

#include <string>

#include "text/Big5.h"
#include "text/ByteStandIn.h"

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

// What a peer sent that is not Big5 shows as U+FFFD but goes into a saved
// log as the bytes that came: a stray byte, a lead byte cut off at the end.
TEST(Big5Test, BytesThatAreNotBig5ShowAsReplacementsAndAreSavedAsTheyCame) {
    const std::string received = "ok\xFF\xA4\xA4\xA4";
    const std::string text = Big5ToUtf8KeepingBytes(received);
    EXPECT_EQ(ShownText(text), "ok\xEF\xBF\xBD中\xEF\xBF\xBD");
    EXPECT_EQ(Utf8ToBig5KeepingBytes(text), received);
    EXPECT_EQ(Utf8ToBig5KeepingBytes("中😀"), "\xA4\xA4?") << "text is Big5 as ever";
}

TEST(Big5Test, Utf8FromAPeerKeepsEveryCharacterAndNothingMalformed) {
    EXPECT_EQ(CheckedUtf8("a😀中\xF0\xA0\x80\x80"), "a😀中\xF0\xA0\x80\x80");
    const std::string bad = "\xEF\xBF\xBD";
    EXPECT_EQ(CheckedUtf8("\xFC\xAD\xAD\xAD\xAD\xAD"), bad + bad + bad + bad + bad + bad)
        << "the six-byte form of old";
    EXPECT_EQ(CheckedUtf8("\xF4\x90\x80\x80"), bad + bad + bad + bad) << "past U+10FFFF";
    EXPECT_EQ(CheckedUtf8("\xED\xA0\x80"), bad + bad + bad) << "a surrogate";
    EXPECT_EQ(CheckedUtf8("\xC0\x80"), bad + bad) << "an overlong NUL";
    EXPECT_EQ(CheckedUtf8("ok\xE4\xB8"), "ok" + bad + bad) << "cut off at the end";
}

TEST(ByteStandInTest, EveryByteValueComesBackAndNothingElseIsTakenForOne) {
    for (int b = 0; b < 256; ++b) {
        std::string text;
        AppendStandIn(text, static_cast<unsigned char>(b));
        ASSERT_EQ(text.size(), kStandInLength);
        EXPECT_EQ(StandInAt(text), static_cast<unsigned char>(b)) << b;
    }
    for (const std::string text : {"", "abcd", "中文", "😀", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xB8"})
        EXPECT_FALSE(StandInAt(text)) << text;
}

}  // namespace
}  // namespace tolvan
