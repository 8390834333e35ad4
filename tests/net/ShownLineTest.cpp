#include <gtest/gtest.h>

#include <string>

#include "text/ShownLine.h"

namespace tolvan {
namespace {

TEST(ShownLine, KeepsTheVisibleTextAndNothingThatHidesTurnsOrBreaksIt) {
    const struct {
        std::string in;
        std::string shown;
    } cases[] = {
        {"Fairy-Stockfish 11.1 LB 64", "Fairy-Stockfish 11.1 LB 64"},
        {"象棋引擎 ①", "象棋引擎 ①"},
        // RLO, LRI ... PDI, LRM, RLM, ALM: the order of the words around them.
        {"abc\u202Efed\u202C \u2066x\u2069\u200E\u200F\u061C", "abcfed x"},
        // Zero-width space, joiners, word joiner, byte order mark, soft hyphen.
        {"a\u200Bb\u200Cc\u200Dd\u2060e\uFEFFf\u00ADg", "abcdefg"},
        {"tag\U000E0041\U000E007F", "tag"},
        // Controls: C0, DEL, C1, the line and paragraph separators.
        {"a\tb\x7F"
         "c\u0085d\u2028e\u2029f",
         "a b c d e f"},
        // Malformed UTF-8 and a stand-in for a peer's byte show as U+FFFD.
        {"x\xFFy\xF4\x8F\xB8\x80z", "x\uFFFDy\uFFFDz"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShownLine(c.in), c.shown) << c.in;
}

}  // namespace
}  // namespace tolvan
