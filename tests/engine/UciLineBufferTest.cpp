/*
 * Tests how UciLineBuffer cuts raw reads into lines. Lines are joined across reads, a trailing CR
 * is dropped and blank lines are skipped. A line longer than kMaxLine stops the buffer for good,
 * and control bytes are refused. FeedAll feeds each read in turn, gathers every line passed out
 * and keeps the fault of the last read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/UciLineBuffer.h"

namespace tolvan {
namespace {

struct Fed {
    UciLineBuffer::Fault fault;
    std::vector<std::string> lines;
};

// Only the last Feed's fault is kept, so a fault that ended the buffer earlier must still be
// returned by every later Feed.
Fed FeedAll(UciLineBuffer& buffer, std::initializer_list<std::string_view> reads) {
    Fed fed{};
    for (const auto bytes : reads) {
        fed.fault =
            buffer.Feed(bytes, [&](std::string_view line) { fed.lines.emplace_back(line); });
    }
    return fed;
}

TEST(UciLineBuffer, LinesSplitAcrossReadsAndEndingInCrLfArriveWhole) {
    UciLineBuffer buffer;
    // The first two reads together make "uciok", with its CR dropped. The blank line after it is
    // skipped, and "info dep" waits for "th 3" before it is passed out.
    const Fed fed = FeedAll(buffer, {"uci", "ok\r", "\n\nreadyok\ninfo dep", "th 3\r\n"});
    EXPECT_EQ(fed.fault, UciLineBuffer::Fault::None);
    EXPECT_EQ(fed.lines, (std::vector<std::string>{"uciok", "readyok", "info depth 3"}));
}

TEST(UciLineBuffer, AnOverlongLineStopsTheBufferForGood) {
    UciLineBuffer buffer;
    // kMaxLine + 1 bytes with no newline are enough to fault. After that even the well-formed
    // readyok line is dropped.
    const std::string huge(UciLineBuffer::kMaxLine + 1, 'x');
    const Fed fed = FeedAll(buffer, {"uciok\n", huge, "\nreadyok\n"});
    EXPECT_EQ(fed.fault, UciLineBuffer::Fault::LineTooLong);
    EXPECT_EQ(fed.lines, (std::vector<std::string>{"uciok"}));
}

// A line of exactly kMaxLine bytes is the longest that is still accepted.
TEST(UciLineBuffer, ALineOfTheLongestLengthIsKept) {
    UciLineBuffer buffer;
    const std::string longest(UciLineBuffer::kMaxLine, 'x');
    const Fed fed = FeedAll(buffer, {longest, "\n"});
    EXPECT_EQ(fed.fault, UciLineBuffer::Fault::None);
    ASSERT_EQ(fed.lines.size(), 1u);
}

// A NUL, an escape and a DEL are each refused, and the line holding them is not passed out.
TEST(UciLineBuffer, ControlBytesAreRefused) {
    for (const std::string_view bytes :
         {std::string_view("info\0depth\n", 11), std::string_view("bestmove \x1b[0m\n"),
          std::string_view("uciok\x7f\n")}) {
        UciLineBuffer buffer;
        const Fed fed = FeedAll(buffer, {bytes});
        EXPECT_EQ(fed.fault, UciLineBuffer::Fault::ControlByte);
        EXPECT_TRUE(fed.lines.empty());
    }
}

}  // namespace
}  // namespace tolvan
