#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingHandler.h"
#include "net/HandleLine.h"
#include "text/Big5.h"

namespace tolvan {
namespace {

using Calls = std::vector<std::string>;

struct DispatchCase {
    const char* name;
    std::string line;  // as received: Big5 bytes
    Calls expected;
};

Calls Dispatch(const std::string& line) {
    testing::RecordingHandler handler;
    HandleLine(line, handler);
    return handler.calls;
}

class DispatchTest : public ::testing::TestWithParam<DispatchCase> {};

// The session keeps the link's own lines (it alone knows what the peer
// announced); the twelve messages' game lines go past it to the game.
TEST(Dispatch, TheLinksOwnLinesGoToTheLinkAndTheGamesLinesToTheGame) {
    testing::RecordingHandler link;
    testing::RecordingHandler game;
    for (const char* line : {"ver1.0.3",
                             "ext beat",
                             "hbt",
                             "gid0123456789abcdef",
                             "rsm",
                             "bye",
                             "dig3,0123456789abcdef",
                             "dif3",
                             "chuhi",
                             "chthi",
                             "egg1",
                             "new12",
                             "dw0",
                             "dw1",
                             "dw2",
                             "sur",
                             "clk30",
                             "tim",
                             "mov1,1,1,2,x",
                             "win"})
        HandleLine(line, link, game);
    EXPECT_EQ(link.calls, (Calls{"version 1.0.3", "heartbeat", "game id 0123456789abcdef",
                                 "resume none", "leaving holding none", "digest 3 0123456789abcdef",
                                 "boards differ 3", "chat hi"}));
    EXPECT_EQ(game.calls,
              (Calls{"chat hi", "egg 1", "new 1 2", "draw offer", "draw accepted", "draw refused",
                     "surrender", "clock 30", "time up", "move 1 1 1 2 x", "win"}));
}

TEST_P(DispatchTest, CallsTheHandlerOfItsCommandWithCheckedFields) {
    EXPECT_EQ(Dispatch(GetParam().line), GetParam().expected);
}

const std::string kCannonMove = Utf8ToBig5("炮2平5");

INSTANTIATE_TEST_SUITE_P(
    Commands, DispatchTest,
    ::testing::Values(
        DispatchCase{"OurVersion", "ver1.0.3", {"version 1.0.3"}},
        DispatchCase{"AVersionWithATrailingSpaceIsPassedOnAsItIs", "ver1.0.3 ", {"version 1.0.3 "}},
        DispatchCase{"AnEmptyVersion", "ver", {"version "}},
        DispatchCase{
            "ChatTextIsDecodedFromBig5", "cht" + Utf8ToBig5("你好，對手!"), {"chat 你好，對手!"}},
        DispatchCase{"AnEmptyChat", "cht", {"chat "}},
        // U+10FEFF stands in for the byte FF, to be shown as U+FFFD and saved as FF.
        DispatchCase{"InvalidBig5InAChatIsKeptAsAStandInForTheByte",
                     "chtA\xFFZ",
                     {"chat A\xF4\x8F\xBB\xBFZ"}},
        DispatchCase{"Egg", "egg1", {"egg 1"}},
        DispatchCase{"NewGameWithoutLimitOrHandicap", "new00", {"new 0 0"}},
        DispatchCase{"NewGameWithTheLargestDigits", "new36", {"new 3 6"}},
        DispatchCase{"NewGameReadsOnlyItsTwoDigits", "new21xyz", {"new 2 1"}},
        DispatchCase{"DrawOffer", "dw0", {"draw offer"}},
        DispatchCase{"DrawAccepted", "dw1", {"draw accepted"}},
        DispatchCase{"DrawRefused", "dw2", {"draw refused"}},
        DispatchCase{"SurrenderIgnoresAnyArgument", "sur!", {"surrender"}},
        DispatchCase{"Clock", "clk59", {"clock 59"}},
        DispatchCase{"ClockAtBothEndsOfItsRange", "clk0", {"clock 0"}},
        DispatchCase{"ClockAtItsLargest", "clk180", {"clock 180"}},
        DispatchCase{"TimeUp", "tim", {"time up"}}, DispatchCase{"Win", "win", {"win"}},
        DispatchCase{"MoveWithBig5Text", "mov2,8,5,8," + kCannonMove, {"move 2 8 5 8 炮2平5"}},
        DispatchCase{"MoveFromTheCornersOfTheBoard", "mov1,10,9,1,x", {"move 1 10 9 1 x"}},
        DispatchCase{"TheSwitchToTls", "tls", {"start tls"}},
        DispatchCase{"ATlsLineWithAnArgumentIsNoSwitch", "tls1", {}},
        DispatchCase{"PairingLinesPassTheirArgumentAsItCame", "pcmab,1", {"pairing 0 ab,1"}},
        DispatchCase{"APairingAnswer", "pok", {"pairing 3 "}},
        DispatchCase{"ASkippedPairing", "psk", {"pairing 5 "}},
        DispatchCase{
            "MoveTextWithFurtherCommasArrivesWhole", "mov1,1,1,2,a,b,,c", {"move 1 1 1 2 a,b,,c"}},
        DispatchCase{"MoveWithAnEmptyText", "mov1,1,1,2,", {"move 1 1 1 2 "}},
        DispatchCase{
            "InvalidBig5InAMoveTextIsKept", "mov1,1,1,2,\xFF", {"move 1 1 1 2 \xF4\x8F\xBB\xBF"}},
        DispatchCase{"Heartbeat", "hbt", {"heartbeat"}},
        DispatchCase{"GameId", "gid0123456789abcdef", {"game id 0123456789abcdef"}},
        DispatchCase{"NoGameToResume", "rsm", {"resume none"}},
        DispatchCase{"ResumeOffer",
                     "rsm0123456789abcdef,12,fedcba9876543210",
                     {"resume 0123456789abcdef 12 fedcba9876543210"}},
        DispatchCase{"ResumeOfferBeforeAnyMove",
                     "rsm0123456789abcdef,0,fedcba9876543210",
                     {"resume 0123456789abcdef 0 fedcba9876543210"}},
        DispatchCase{
            "LeavingHoldingAGame", "bye0123456789abcdef", {"leaving holding 0123456789abcdef"}},
        DispatchCase{"LeavingHoldingNothing", "bye", {"leaving holding none"}},
        DispatchCase{"Digest", "dig9999,00000000000000ff", {"digest 9999 00000000000000ff"}},
        DispatchCase{"BoardsDiffer", "dif3", {"boards differ 3"}},
        DispatchCase{"Utf8ChatKeepsWhatBig5Lacks",
                     "chu\xF0\xA0\x80\x80 😀 你好",
                     {"chat \xF0\xA0\x80\x80 😀 你好"}},
        DispatchCase{"Utf8ChatWithMalformedBytes", "chuA\xFFZ", {"chat A\xEF\xBF\xBDZ"}},
        // A peer cannot make a saved log hold bytes it chose.
        DispatchCase{
            "Utf8ChatCannotCarryAStandIn", "chuA\xF4\x8F\xBB\xBFZ", {"chat A\xEF\xBF\xBDZ"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each of these is dropped whole: no handler is called, nothing half done.
INSTANTIATE_TEST_SUITE_P(
    Dropped, DispatchTest,
    ::testing::Values(
        DispatchCase{"AnEmptyLine", "", {}}, DispatchCase{"AShortLine", "ve", {}},
        DispatchCase{"ACommandInUpperCase", "VER1.0.3", {}},
        DispatchCase{"TheBusyLine", "Busy ! Try later...", {}},
        DispatchCase{"AnUnknownCommand", "xyz123", {}},
        DispatchCase{"NewGameWithOneDigit", "new2", {}},
        DispatchCase{"NewGameWithoutDigits", "new", {}},
        DispatchCase{"NewGameWithATimeIndexOutOfRange", "new40", {}},
        DispatchCase{"NewGameWithAHandicapOutOfRange", "new37", {}},
        DispatchCase{"NewGameWithANonDigitHandicap", "new2x", {}},
        DispatchCase{"NewGameWithASign", "new-1", {}},
        DispatchCase{"ClockWithoutNumber", "clk", {}}, DispatchCase{"ClockWithASign", "clk+5", {}},
        DispatchCase{"ClockNegative", "clk-5", {}},
        DispatchCase{"ClockWithTrailingJunk", "clk5x", {}},
        DispatchCase{"ClockWithALeadingSpace", "clk 5", {}},
        DispatchCase{"ClockAboveItsRange", "clk181", {}},
        DispatchCase{"ClockThatOverflows", "clk99999999999999999999", {}},
        DispatchCase{"MoveWithoutAnyComma", "mov", {}},
        DispatchCase{"MoveWithOnlyThreeCommas", "mov1,1,1,2", {}},
        DispatchCase{"MoveWithAnEmptyNumber", "mov1,,1,2,x", {}},
        DispatchCase{"MoveWithANonNumber", "mova,1,1,2,x", {}},
        DispatchCase{"MoveFromColumnZero", "mov0,1,1,2,x", {}},
        DispatchCase{"MoveToColumnTen", "mov1,1,10,2,x", {}},
        DispatchCase{"MoveFromRowEleven", "mov1,11,1,2,x", {}},
        DispatchCase{"MoveToRowZero", "mov1,1,1,0,x", {}},
        DispatchCase{"MoveWithANegativeSquare", "mov-1,1,1,2,x", {}},
        DispatchCase{"MoveWithAHugeNumber", "mov99999999999,1,1,2,x", {}},
        DispatchCase{"GameIdEmpty", "gid", {}},
        DispatchCase{"GameIdTooShort", "gid0123456789abcde", {}},
        DispatchCase{"GameIdTooLong", "gid0123456789abcdef0", {}},
        DispatchCase{"GameIdInUpperCase", "gid0123456789ABCDEF", {}},
        DispatchCase{"GameIdZero", "gid0000000000000000", {}},
        DispatchCase{"GameIdWithASign", "gid-123456789abcdef", {}},
        DispatchCase{"ResumeWithoutDigest", "rsm0123456789abcdef,12", {}},
        DispatchCase{"ResumeWithAnEmptyDigest", "rsm0123456789abcdef,12,", {}},
        DispatchCase{"ResumeWithANegativeCount", "rsm0123456789abcdef,-1,fedcba9876543210", {}},
        DispatchCase{"ResumeWithTooManyMoves", "rsm0123456789abcdef,10000,fedcba9876543210", {}},
        DispatchCase{"ResumeWithAFourthField", "rsm0123456789abcdef,1,fedcba9876543210,1", {}},
        DispatchCase{"ResumeWithJunk", "rsmx", {}},
        DispatchCase{"LeavingWithAShortId", "bye0123456789abcde", {}},
        DispatchCase{"LeavingWithAnIdInUpperCase", "bye0123456789ABCDEF", {}},
        DispatchCase{"LeavingWithIdZero", "bye0000000000000000", {}},
        DispatchCase{"LeavingWithJunk", "bye ", {}},
        DispatchCase{"DigestWithoutCount", "dig,fedcba9876543210", {}},
        DispatchCase{"DigestWithoutDigest", "dig12", {}},
        DispatchCase{"DigestNotHex", "dig12,fedcba987654321g", {}},
        DispatchCase{"BoardsDifferWithoutCount", "dif", {}},
        DispatchCase{"BoardsDifferWithTooManyMoves", "dif10000", {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tolvan
