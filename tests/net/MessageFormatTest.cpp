#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingHandler.h"
#include "net/EncodeLine.h"
#include "net/HandleLine.h"
#include "net/LineFramer.h"
#include "net/MessageFormat.h"
#include "net/Protocol.h"

namespace tolvan {
namespace {

TEST(MessageFormatTest, BuildsTheLinesAsTheyGoOnTheWire) {
    EXPECT_EQ(FormatNewGame(2, 1), "new21");
    EXPECT_EQ(FormatClock(59), "clk59");
    EXPECT_EQ(FormatMove(2, 8, 5, 8, "炮2平5"), "mov2,8,5,8,炮2平5");
    EXPECT_EQ(FormatChat("hi"), "chthi");
    EXPECT_EQ(FormatEgg("1"), "egg1");
    EXPECT_EQ(EncodeLine("cht中"), "cht\xA4\xA4\r\n");
    EXPECT_EQ(kBusyLine.size(), 21u);
}

// What one copy sends, the other copy's framing and dispatch understand.
TEST(MessageFormatTest, EverySentLineArrivesAsTheSameMessage) {
    const std::vector<std::string> sent = {
        std::string(kVersionLine),
        FormatChat("好，以和為貴！"),
        FormatEgg("2"),
        FormatNewGame(3, 6),
        std::string(command::kDrawOffer),
        std::string(command::kDrawAccepted),
        std::string(command::kDrawRefused),
        std::string(command::kSurrender),
        FormatClock(4),
        std::string(command::kTimeUp),
        FormatMove(1, 10, 9, 1, "車1進9，將軍! 你無棋了!"),
        std::string(command::kWin),
    };
    std::string wire;
    for (const std::string& line : sent) wire += EncodeLine(line);

    testing::RecordingHandler handler;
    LineFramer framer;
    framer.Feed(wire, [&](std::string_view line) { HandleLine(line, handler); });

    const std::vector<std::string> expected = {"version 1.0.3",
                                               "chat 好，以和為貴！",
                                               "egg 2",
                                               "new 3 6",
                                               "draw offer",
                                               "draw accepted",
                                               "draw refused",
                                               "surrender",
                                               "clock 4",
                                               "time up",
                                               "move 1 10 9 1 車1進9，將軍! 你無棋了!",
                                               "win"};
    EXPECT_EQ(handler.calls, expected);
}

}  // namespace
}  // namespace tolvan
