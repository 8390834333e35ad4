/*
 * Checks the text form of outgoing lines and how they are encoded for the wire. The Format
 * functions build each line without its ending. EncodeLine and EncodeUtf8Line append CR LF and
 * turn control bytes into spaces. The last test feeds every encoded line through one LineFramer
 * into HandleLine, so formatting, framing and dispatch are checked together against a
 * RecordingHandler's log.
 */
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
    // Arguments follow the three-letter tag with no separator, so time index 2 and handicap 1
    // become "new21".
    EXPECT_EQ(FormatNewGame(2, 1), "new21");
    EXPECT_EQ(FormatClock(59), "clk59");
    // A move is four comma-separated numbers, then the move's text as given.
    EXPECT_EQ(FormatMove(2, 8, 5, 8, "炮2平5"), "mov2,8,5,8,炮2平5");
    EXPECT_EQ(FormatChat("hi"), "chthi");
    EXPECT_EQ(FormatEgg("1"), "egg1");
    // EncodeLine replaces the character with the two bytes shown and appends CR LF, while the tag
    // passes through as is.
    EXPECT_EQ(EncodeLine("cht中"), "cht\xA4\xA4\r\n");
    // Pins the busy line's length at 21 bytes.
    EXPECT_EQ(kBusyLine.size(), 21u);
}

// A CR or LF inside a line would end it early and send the rest as a line
// of its own: no control byte ever leaves inside a line.
TEST(MessageFormatTest, NoControlByteLeavesInsideALine) {
    // Each control byte becomes one space. The LF becomes one space, the CR LF pair becomes two,
    // and 0x01 and 0x7F become one each, so "gg\nsur" arrives as "gg sur".
    EXPECT_EQ(EncodeLine(FormatChat("gg\nsur\r\nver9\x01\x7F")), "chtgg sur  ver9  \r\n");
    // The UTF-8 path does the same for LF and tab, while multi-byte characters pass through
    // unchanged.
    EXPECT_EQ(EncodeUtf8Line(FormatChatUtf8("許\n😀\t")), "chu許 😀 \r\n");
    EXPECT_EQ(EncodeLine(FormatMove(1, 2, 3, 4, "車\r1")), "mov1,2,3,4,\xA8\xAE 1\r\n");
}

TEST(MessageFormatTest, BuildsTheExtensionLines) {
    // Game ids are written as 16 lowercase hex digits, zero-padded, as id 1 shows.
    EXPECT_EQ(FormatGameId(0x0123456789abcdefULL), "gid0123456789abcdef");
    EXPECT_EQ(FormatGameId(1), "gid0000000000000001");
    // No offer is the bare tag. An offer is the game id and digest in 16-digit hex, around a
    // decimal move count.
    EXPECT_EQ(FormatResumeOffer(std::nullopt), "rsm");
    EXPECT_EQ(FormatResumeOffer(ResumeOffer{0xffffffffffffffffULL, 0, 0xaULL}),
              "rsmffffffffffffffff,0,000000000000000a");
    EXPECT_EQ(FormatDigest(12, 0xfedcba9876543210ULL), "dig12,fedcba9876543210");
    EXPECT_EQ(FormatBoardsDiffer(7), "dif7");
    EXPECT_EQ(FormatLeaving(0x0123456789abcdefULL), "bye0123456789abcdef");
    // An id of 0 leaves the tag bare, with no digits.
    EXPECT_EQ(FormatLeaving(0), "bye");
    EXPECT_EQ(FormatChatUtf8("😀"), "chu😀");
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
        std::string(command::kHeartbeat),
        FormatGameId(0x8000000000000001ULL),
        FormatResumeOffer(ResumeOffer{42, 31, 0x0123456789abcdefULL}),
        FormatResumeOffer(std::nullopt),
        FormatDigest(31, 0x0123456789abcdefULL),
        FormatBoardsDiffer(31),
    };
    std::string wire;
    // All lines go into one byte stream, as if they arrived in one read, so the framer must find
    // every boundary itself.
    for (const std::string& line : sent) wire += EncodeLine(line);

    testing::RecordingHandler handler;
    LineFramer framer;
    // Each framed line is dispatched at once, and the handler logs one entry per message.
    framer.Feed(wire, [&](std::string_view line) { HandleLine(line, handler); });

    // The resume offer's id 42 comes back as 000000000000002a because the handler logs ids in hex.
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
                                               "win",
                                               "heartbeat",
                                               "game id 8000000000000001",
                                               "resume 000000000000002a 31 0123456789abcdef",
                                               "resume none",
                                               "digest 31 0123456789abcdef",
                                               "boards differ 31"};
    EXPECT_EQ(handler.calls, expected);
}

}  // namespace
}  // namespace tolvan
