#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/LineFramer.h"

namespace tolvan {
namespace {

using Lines = std::vector<std::string>;

struct FramingCase {
    const char* name;
    std::vector<std::string> reads;
    Lines expected;
};

Lines FrameReads(const std::vector<std::string>& reads) {
    LineFramer framer;
    Lines lines;
    for (const std::string& read : reads)
        framer.Feed(read, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

std::string Repeat(char c, std::size_t n) {
    return std::string(n, c);
}

// A line whose bytes before the LF (its CR included) number `raw`.
std::string LineOfRawLength(std::size_t raw) {
    return "cht" + Repeat('x', raw - 4) + "\r\n";
}

class FramingTest : public ::testing::TestWithParam<FramingCase> {};

TEST_P(FramingTest, HandsOnEveryCompleteLineInOrder) {
    EXPECT_EQ(FrameReads(GetParam().reads), GetParam().expected);
}

// The line boundaries must not depend on how the stream was cut into reads.
TEST_P(FramingTest, GivesTheSameLinesWhenFedByteByByte) {
    std::vector<std::string> bytes;
    for (const std::string& read : GetParam().reads)
        for (char c : read) bytes.emplace_back(1, c);
    EXPECT_EQ(FrameReads(bytes), GetParam().expected);
}

const std::string kLong = Repeat('x', 1200);

INSTANTIATE_TEST_SUITE_P(
    Cases, FramingTest,
    ::testing::Values(
        FramingCase{
            "TwoLinesInOneReadAreBothHanded", {"ver1.0.3\r\ncht hi\r\n"}, {"ver1.0.3", "cht hi"}},
        FramingCase{
            "ALineSplitOverReads", {"mov2,8,", "5,8,炮二平五", "\r\n"}, {"mov2,8,5,8,炮二平五"}},
        FramingCase{"ACrLfSplitAcrossTwoReads", {"dw0\r", "\ndw1\r\n"}, {"dw0", "dw1"}},
        FramingCase{"APartialLineWaitsForItsLf", {"ver1.0.3\r\ncht ha"}, {"ver1.0.3"}},
        FramingCase{"CrLfAloneHandsOnNothing", {"\r\n", "sur\r\n\r\n"}, {"sur"}},
        FramingCase{"AnLfAloneAndAOneByteLineHandOnNothing", {"\n", "x\n"}, {}},
        FramingCase{"LfWithoutCrLosesTheLastRealByte", {"ver1.0.3\nwin\r\n"}, {"ver1.0.", "win"}},
        FramingCase{"NulBytesDoNotHideLaterData",
                    {std::string("cht a\0b\r\nwin\r\n", 14)},
                    {std::string("cht a\0b", 7), "win"}},
        FramingCase{"CommandsInTheWrongCaseAreFramedLikeAnyOther", {"VER1.0.3\r\n"}, {"VER1.0.3"}},
        FramingCase{"TheBusyLineOfATurnedAwayCallerIsAnOrdinaryLine",
                    {"Busy ! Try later...\r\n"},
                    {"Busy ! Try later..."}},
        FramingCase{"ManyLinesInOneReadLargerThanTheBuffer",
                    {[] {
                        std::string s;
                        for (int i = 0; i < 300; ++i) s += "clk59\r\n";
                        return s;
                    }()},
                    Lines(300, "clk59")},
        FramingCase{
            "TheLongestLineThatFitsIsHanded", {LineOfRawLength(1022)}, {"cht" + Repeat('x', 1018)}},
        FramingCase{"AnOverLongLineIsDroppedAndTheNextLineRead",
                    {LineOfRawLength(1023) + "win\r\n"},
                    {"win"}},
        FramingCase{"AnOverLongLineOverSeveralReadsIsDropped",
                    {"ver1.0.3\r\ncht", kLong, kLong, "tail\r\nsur\r\n"},
                    {"ver1.0.3", "sur"}},
        FramingCase{"AnOverLongLineEndingExactlyAtAReadIsDropped",
                    {Repeat('x', 1500) + "\r\n", "dw2\r\n"},
                    {"dw2"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineFramerTest, NeverOffersAnEmptyFreeSpace) {
    LineFramer framer;
    for (int i = 0; i < 3000; ++i) {
        std::span<char> space = framer.FreeSpace();
        ASSERT_FALSE(space.empty());
        space[0] = 'x';
        framer.Commit(1, [](std::string_view) {});
    }
}

// A modal box opened while a line is handled keeps delivering socket events,
// so the same framer is fed again from inside the handling of a line.
TEST(LineFramerTest, AHandlerThatFeedsTheFramerAgainLosesNothingAndKeepsTheOrder) {
    LineFramer framer;
    Lines handled;
    bool fedAgain = false;
    auto onLine = [&](auto& self, std::string_view line) -> void {
        handled.emplace_back(line);
        if (line == "dw0" && !fedAgain) {
            fedAgain = true;
            framer.Feed("mov1,1,1,2,x\r\nwi", [&](std::string_view l) { self(self, l); });
        }
    };
    framer.Feed("dw0\r\nclk59\r\n", [&](std::string_view l) { onLine(onLine, l); });
    framer.Feed("n\r\n", [&](std::string_view l) { onLine(onLine, l); });
    EXPECT_EQ(handled, (Lines{"dw0", "clk59", "mov1,1,1,2,x", "win"}));
}

}  // namespace
}  // namespace tolvan
