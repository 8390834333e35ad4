/*
 * Feeds ReadRecord sample records in several notations, layouts and byte encodings, and checks
 * that each gives the same four-move game from the opening. It then checks how tags, the result, a
 * FEN start, a following second game, a tags-only file and stream input are handled. Parameterized
 * samples carry a label, so failures print that label rather than raw bytes. Moves are compared in
 * red's frame, and each move's text must come out in one Chinese form whatever notation or script
 * the sample used.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "record/RecordReader.h"
#include "text/Big5.h"
#include "tests/record/RecordFixtures.h"

namespace tolvan {
namespace {

// 炮二平五 馬8進7 馬二進三 車9平8 in red's frame.
const std::vector<Move> kShortGame{
    {{8, 8}, {5, 8}}, {{8, 1}, {7, 3}}, {{8, 10}, {7, 8}}, {{9, 1}, {8, 1}}};
// Each recorded move's text must match these exactly, so ICCS, WXF, simplified and full-width
// input all come out as this one traditional form with half-width digits in the second side's
// moves.
const std::vector<std::string> kShortGameTexts{"炮二平五", "馬8進7", "馬二進三", "車9平8"};

// Mixes upper-case dashed ICCS with lower-case undashed ICCS, a brace comment, and a comment that
// runs over a line break. The Result, Game and Format tags are consumed rather than kept, as the
// tag test below shows.
constexpr std::string_view kIccsSample =
    "[Event \"練習\"]\n"
    "[Red \"甲\"]\n"
    "[Black \"乙\"]\n"
    "[Result \"0-1\"]\n"
    "[Game \"Chinese Chess\"]\n"
    "[Opening \"中炮對屏風馬\"]\n"
    "[Format \"ICCS\"]\n"
    "\n"
    "1. H2-E2 {炮二平五} h9g7 2. h0g2 {a comment\n"
    "over two lines} i9-h9 0-1\n";

// Uses CRLF line endings, no space after the move number and no result token at the end.
constexpr std::string_view kChineseSample =
    "[Game \"Chinese Chess\"]\r\n"
    "1.炮二平五 馬8進7\r\n"
    "2.馬二進三 車9平8\r\n";

// Simplified characters, full-width digits, an ideographic space.
constexpr std::string_view kSimplifiedSample =
    "1. 炮二平五\xE3\x80\x80马８进７\n"
    "2. 马二进三 车９平８\n";

// Only a Format tag precedes the moves; the stream test below reads this same sample and expects
// its four moves.
constexpr std::string_view kWxfSample = "[Format \"WXF\"]\n1. C2.5 H8+7 2. H2+3 R9.8\n";

// Everything but the four main-line moves must be skipped: a % line, a NAG, a brace comment
// holding parentheses, a variation nested in another, a !? suffix and a ; comment running to the
// end of the line. The last two moves switch to Chinese notation mid-game.
constexpr std::string_view kAnnotatedSample =
    "% written by hand\n"
    "[Event \"x\"]\n"
    "1. C2.5 $1 {central cannon (the usual)} (1. P7+1 {pawn} (1. C8.5 ) P7+1) H8+7!? ; a note\n"
    "2. 馬二進三 車9平8 *\n";

// Moves run together after the number, as some sites print them.
constexpr std::string_view kRunTogetherSample = "1.炮二平五馬8進7 2.馬二進三車9平8\n";

// Full-width numbers and stops, and the Chinese enumeration comma.
constexpr std::string_view kFullWidthNumbersSample =
    "１．炮二平五 馬８進７ ２、馬二進三 車９平８\n";

// what names the sample in test output through PrintTo; bytes is the raw input, which need not be
// UTF-8.
struct Sample {
    const char* what;
    std::string bytes;
};

void PrintTo(const Sample& s, std::ostream* out) {
    *out << s.what;
}

class ShortGameSamples : public ::testing::TestWithParam<Sample> {};

// Each sample must start from the full opening and give exactly kShortGame, both as board moves
// and as normalized text. On failure the error line and filled reason are printed.
TEST_P(ShortGameSamples, ReadTheSameFourMoves) {
    RecordError error;
    const auto record = ReadRecord(GetParam().bytes, &error);
    ASSERT_TRUE(record) << error.line << ": " << error.reason.Filled();
    EXPECT_EQ(record->start, OpeningPosition());
    ASSERT_EQ(record->moves.size(), kShortGame.size());
    for (std::size_t i = 0; i < kShortGame.size(); ++i) {
        EXPECT_EQ(record->moves[i].move, kShortGame[i]) << i;
        EXPECT_EQ(record->moves[i].text, kShortGameTexts[i]) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ShortGameSamples,
    ::testing::Values(Sample{"ICCS", std::string(kIccsSample)},
                      Sample{"Chinese", std::string(kChineseSample)},
                      Sample{"simplified", std::string(kSimplifiedSample)},
                      Sample{"WXF", std::string(kWxfSample)},
                      Sample{"comments, variations, NAGs", std::string(kAnnotatedSample)},
                      Sample{"moves run together", std::string(kRunTogetherSample)},
                      Sample{"full-width move numbers", std::string(kFullWidthNumbersSample)}));

// The reader is given no encoding, so it must tell Big5, GBK and a UTF-8 byte order mark apart
// from the bytes alone; the GBK case of traditional text checks that GBK input is not limited to
// simplified characters.
INSTANTIATE_TEST_SUITE_P(
    Encodings, ShortGameSamples,
    ::testing::Values(Sample{"Big5", Utf8ToBig5(kChineseSample)},
                      Sample{"Big5 ICCS", Utf8ToBig5(kIccsSample)},
                      Sample{"GBK", Encoded(kSimplifiedSample, "GBK")},
                      Sample{"GBK of traditional text", Encoded(kChineseSample, "GBK")},
                      Sample{"UTF-8 with BOM", "\xEF\xBB\xBF" + std::string(kChineseSample)}));

// Of the seven tags in kIccsSample, Result becomes the result field and Game and Format are
// dropped, leaving the other four in file order.
TEST(ReadRecord, KeepsDescriptiveAndUnknownTagsAndTakesTheResult) {
    const auto record = ReadRecord(kIccsSample);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->result, GameResult::BlackWins);
    const std::vector<Tag> expected{
        {"Event", "練習"}, {"Red", "甲"}, {"Black", "乙"}, {"Opening", "中炮對屏風馬"}};
    EXPECT_EQ(record->tags, expected);
}

// A result token in the movetext outranks the Result tag: here the tag says 1-0, but the closing *
// leaves the result Unknown.
TEST(ReadRecord, TakesTheResultTagWhenTheMovesEndWithoutOne) {
    const auto record = ReadRecord("[Result \"1/2-1/2\"]\n1. C2.5 H8+7\n");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->result, GameResult::Draw);
    EXPECT_EQ(ReadRecord("[Result \"1-0\"]\n1. C2.5 H8+7 *\n")->result, GameResult::Unknown);
}

// The first FEN has 1NBAKABN1 for red's back rank, with both chariots gone, and must equal
// OpeningPosition(4). The second FEN has only the side field, and its b maps to kGreenSide, so
// numbering may begin with 1... .
TEST(ReadRecord, StartsFromTheFenTag) {
    const auto handicap = ReadRecord(
        "[FEN \"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/1NBAKABN1 w - - 0 1\"]\n"
        "1. H2-E2\n");
    ASSERT_TRUE(handicap);
    EXPECT_EQ(handicap->start, OpeningPosition(4));
    const auto blackFirst = ReadRecord(
        "[FEN \"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b\"]\n"
        "1... 馬8進7 2. 炮二平五\n");
    ASSERT_TRUE(blackFirst);
    EXPECT_EQ(blackFirst->start.toMove, kGreenSide);
    ASSERT_EQ(blackFirst->moves.size(), 2u);
    EXPECT_EQ(blackFirst->moves[0].move, (Move{{8, 1}, {7, 3}}));
}

// Reading stops after the first game's result token, so the next game's Event tag is never taken
// and its chess moves, which would otherwise be refused, are never parsed.
TEST(ReadRecord, ReadsOnlyTheFirstGameOfTheFile) {
    const auto record = ReadRecord("1. C2.5 *\n\n[Event \"next\"]\n1. Nf3 d5\n");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->moves.size(), 1u);
    EXPECT_FALSE(TagValue(*record, "Event"));
}

// Tags with no movetext are accepted with an empty move list, whereas a file holding only a
// comment is refused in the refusal tests.
TEST(ReadRecord, TakesTagsWithoutMovesAsAGameNotYetBegun) {
    const auto record = ReadRecord("[Event \"開局前\"]\n[Result \"*\"]\n");
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->moves.empty());
    EXPECT_EQ(TagValue(*record, "Event"), "開局前");
}

// The stream overload reads the whole WXF sample and gives its four moves.
TEST(ReadRecord, ReadsFromAStream) {
    std::istringstream in{std::string(kWxfSample)};
    const auto record = ReadRecord(in);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->moves.size(), 4u);
}

}  // namespace
}  // namespace tolvan
