/*
 * Checks how moves and positions are spelled for the engine. ICCS ranks 0 to 9 become the engine's
 * 1 to 10 with the same file letters, and that text reads back to the same move. Engine texts that
 * break this form are refused. UciPositionCommand writes "position fen" with the placement in
 * red's frame and " - - 0 1" added, then "moves" and each move in engine spelling.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/UciSquare.h"
#include "record/IccsMove.h"
#include "record/RecordFen.h"
#include "rules/GamePosition.h"

namespace tolvan {
namespace {

struct Translation {
    const char* iccs;
    const char* uci;
};

// Corners and palaces of both sides: red's rank 0 is the engine's 1, black's 9 its 10.
const Translation kTranslations[] = {
    {"a0a1", "a1a2"}, {"i0i9", "i1i10"}, {"a9i9", "a10i10"}, {"i9a0", "i10a1"}, {"h2e2", "h3e3"},
    {"h7e7", "h8e8"}, {"e0e1", "e1e2"},  {"e9e8", "e10e9"},  {"b0c2", "b1c3"},  {"h9g7", "h10g8"},
};

// Each pair goes through a full round: ICCS text to a move, the move to engine text, and that text
// back to a move that must equal the first one.
TEST(UciSquare, IccsMovesAndEngineMovesTranslateBothWays) {
    for (const auto& [iccs, uci] : kTranslations) {
        const auto move = IccsMoveFromText(iccs);
        ASSERT_TRUE(move) << iccs;
        EXPECT_EQ(UciMoveText(*move), uci) << iccs;
        const auto back = UciMoveFromText(uci);
        ASSERT_TRUE(back) << uci;
        EXPECT_EQ(*back, *move) << uci;
    }
}

TEST(UciSquare, TextsThatAreNoEngineMoveAreRefused) {
    // Refusals include an ICCS rank 0 such as "a0a1", a file past i, uppercase letters, rank 11, a
    // leading zero, a trailing promotion letter, a dash, a leading blank, and a third square.
    for (const char* text : {"", "a1", "a0a1", "a1a0", "j1a1", "a1j1", "A1A2", "a11a1", "a1a11",
                             "a01a2", "a1a2q", "a1-a2", " a1a2", "a10a10a"}) {
        EXPECT_FALSE(UciMoveFromText(text)) << '"' << text << '"';
    }
}

TEST(UciSquare, ThePositionIsSentInRedsFrameWithTheMovesAfterIt) {
    const std::vector<Move> moves{*IccsMoveFromText("h2e2"), *IccsMoveFromText("h9g7")};
    EXPECT_EQ(UciPositionCommand(OpeningPosition(), moves),
              "position fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1 "
              "moves h3e3 h10g8");
    // With no moves the command ends at the FEN's last field, without a "moves" word.
    EXPECT_EQ(UciPositionCommand(OpeningPosition(), {}),
              "position fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1");
}

// Loading a FEN with black to move turns the seat view; what goes to the
// engine must still be the placement as given.
TEST(UciSquare, AStartWithBlackToMoveKeepsItsPlacement) {
    for (const std::string fen : {"2bakab1r/9/1c5c1/p1p3p1p/9/r8/P1P3P1P/9/9/RNBA1KB1R b",
                                  "r1bk1abnr/9/9/p1p3p1p/8R/9/P1P3P1P/1C5C1/9/R1BAKAB2 w"}) {
        UiText reason;
        const auto start = GamePositionFromFen(fen, &reason);
        ASSERT_TRUE(start) << reason.Filled();
        // The expected text is the given FEN followed by " - - 0 1", so its side letter must come
        // out unchanged.
        EXPECT_EQ(UciPositionCommand(*start, {}), "position fen " + fen + " - - 0 1");
    }
}

}  // namespace
}  // namespace tolvan
