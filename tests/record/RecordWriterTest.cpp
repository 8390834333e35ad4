/*
 * Checks RecordText and RecordBytes against a fixed four-move game and against random games. Exact
 * output is compared for the ICCS, WXF and Chinese formats, along with when a FEN is written, how
 * a game opened by black is numbered, how tag values are escaped, where extra tags go, and that
 * move lines stay within kRecordLineWidth. RecordBytes must be the text with CRLF line ends. A
 * record holding characters outside Big5 and control bytes in a tag must survive a save and a
 * read, then save again to identical bytes.
 */
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "record/RecordReader.h"
#include "record/RecordWriter.h"
#include "text/Utf8.h"
#include "text/Big5.h"
#include "tests/record/RecordFixtures.h"

namespace tolvan {
namespace {

// 炮二平五 馬8進7 馬二進三 車9平8, red to move first from the full opening.
GameRecord ShortGame() {
    // Each move is recorded against the position it is played from and then applied, so the next
    // move is recorded from the right position.
    GameRecord record;
    record.start = OpeningPosition();
    SetTag(record, "Event", "友誼賽");
    SetTag(record, "Date", "2026.12.13");
    SetTag(record, "Red", "alice");
    SetTag(record, "Black", "192.0.2.10");
    GamePosition position = record.start;
    for (const Move move : {Move{{8, 8}, {5, 8}}, Move{{8, 1}, {7, 3}}, Move{{8, 10}, {7, 8}},
                            Move{{9, 1}, {8, 1}}}) {
        record.moves.push_back(RecordMove(position, move));
        position = Played(position, move);
    }
    // RedWins is written as 1-0, both in the Result tag and after the last move.
    record.result = GameResult::RedWins;
    return record;
}

// The roster comes first in a fixed order whether or not its tags were set: Site and Round were
// never set and appear as ?, Result mirrors the result field, and Game always follows. Each format
// test then adds its own Format tag.
constexpr std::string_view kShortGameTags =
    "[Event \"友誼賽\"]\n"
    "[Site \"?\"]\n"
    "[Date \"2026.12.13\"]\n"
    "[Round \"?\"]\n"
    "[Red \"alice\"]\n"
    "[Black \"192.0.2.10\"]\n"
    "[Result \"1-0\"]\n"
    "[Game \"Chinese Chess\"]\n";

// ICCS moves are written upper case with a dash, and each is followed by its Chinese text in
// braces, which the reader skips as a comment.
TEST(RecordText, WritesIccsWithTheChineseTextOfEachMoveAsAComment) {
    EXPECT_EQ(RecordText(ShortGame(), RecordFormat::Iccs),
              std::string(kShortGameTags) +
                  "[Format \"ICCS\"]\n"
                  "\n"
                  "1. H2-E2 {炮二平五} H9-G7 {馬8進7} 2. H0-G2 {馬二進三} I9-H9 {車9平8} 1-0\n");
}

TEST(RecordText, WritesWxf) {
    EXPECT_EQ(RecordText(ShortGame(), RecordFormat::Wxf), std::string(kShortGameTags) +
                                                              "[Format \"WXF\"]\n"
                                                              "\n"
                                                              "1. C2.5 H8+7 2. H2+3 R9.8 1-0\n");
}

TEST(RecordText, WritesChinese) {
    EXPECT_EQ(RecordText(ShortGame(), RecordFormat::Chinese),
              std::string(kShortGameTags) +
                  "[Format \"Chinese\"]\n"
                  "\n"
                  "1. 炮二平五 馬8進7 2. 馬二進三 車9平8 1-0\n");
}

// A default GameRecord gets no FEN. With the red chariots removed by OpeningPosition(4), the FEN
// is written with the fixed - - 0 1 tail.
TEST(RecordText, GivesAFenOnlyWhenTheStartIsNotTheFullOpening) {
    GameRecord record;
    EXPECT_EQ(RecordText(record, RecordFormat::Iccs).find("[FEN"), std::string::npos);
    record.start = OpeningPosition(4);  // both chariots
    EXPECT_NE(RecordText(record, RecordFormat::Iccs)
                  .find("[FEN \"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/1NBAKABN1 w - - "
                        "0 1\"]\n"),
              std::string::npos);
}

// With green to move, the FEN ends in b and the first move is numbered 1... . No result was set,
// so the move line ends in *.
TEST(RecordText, NumbersAGameThatBlackOpensFromOneWithDots) {
    GameRecord record;
    record.start = {OpeningPosition().board, kGreenSide};
    record.moves.push_back(RecordMove(record.start, {{8, 1}, {7, 3}}));
    record.moves.push_back(RecordMove(Played(record.start, {{8, 1}, {7, 3}}), {{8, 8}, {5, 8}}));
    const std::string text = RecordText(record, RecordFormat::Chinese);
    EXPECT_NE(text.find("[FEN \"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b"),
              std::string::npos);
    EXPECT_NE(text.find("\n1... 馬8進7 2. 炮二平五 *\n"), std::string::npos) << text;
}

// Opening is set before Red but written after Format, because roster tags keep their fixed place
// and other tags follow. In Red's value each quote gains a backslash, the backslash is doubled and
// the line break becomes a space.
TEST(RecordText, KeepsOtherTagsAfterTheRosterAndEscapesQuotes) {
    GameRecord record;
    SetTag(record, "Opening", "中炮");
    SetTag(record, "Red", "say \"hi\"\\\nbye");
    const std::string text = RecordText(record, RecordFormat::Iccs);
    EXPECT_NE(text.find("[Red \"say \\\"hi\\\"\\\\ bye\"]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[Format \"ICCS\"]\n[Opening \"中炮\"]\n\n"), std::string::npos) << text;
}

// Up to 300 random plies from seed 5 give each format enough moves that it must wrap. Counting
// lines containing ". " as move lines, more than three shows wrapping happened, and no line may be
// wider than kRecordLineWidth in display columns.
TEST(RecordText, KeepsMoveLinesWithinEightyColumns) {
    std::mt19937 rng(5);
    const GameRecord record = RandomGame(rng, OpeningPosition(), 300);
    for (const auto format : {RecordFormat::Iccs, RecordFormat::Wxf, RecordFormat::Chinese}) {
        std::istringstream lines(RecordText(record, format));
        int moveLines = 0;
        for (std::string line; std::getline(lines, line);) {
            EXPECT_LE(DisplayWidth(line), kRecordLineWidth) << line;
            moveLines += line.find(". ") != std::string::npos;
        }
        EXPECT_GT(moveLines, 3);
    }
}

// Dropping every CR must give exactly RecordText, so the bytes add only CRs, each before an LF,
// and no other marker such as a byte order mark.
TEST(RecordBytes, AreTheTextInUtf8WithCrLf) {
    const GameRecord record = ShortGame();
    const std::string bytes = RecordBytes(record, RecordFormat::Chinese);
    EXPECT_NE(bytes.find("1. 炮二平五 馬8進7 2. 馬二進三 車9平8 1-0\r\n"), std::string::npos);
    std::string withoutCr;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "a bare LF at " << i;
        }
        if (bytes[i] != '\r') withoutCr += bytes[i];
    }
    EXPECT_EQ(withoutCr, RecordText(record, RecordFormat::Chinese));
}

// Names and tags outside Big5 (simplified characters, an emoji) survive a
// save and a read; a control byte in a tag never breaks its line.
TEST(RecordBytes, KeepEveryCharacterARecordHeldAndNoControlByte) {
    GameRecord record = ShortGame();
    SetTag(record, "Red", "许银川");
    SetTag(record, "Black", "聂卫平");
    SetTag(record, "Annotator", "🙂 象棋");
    // The CR, the LF and the 0x01 byte each read back as one space, so the embedded [Result "0-1"]
    // stays inside Site's value and neither becomes a tag nor changes the result.
    SetTag(record, "Site", "192.0.2.10\r\n[Result \"0-1\"]\x01");
    const std::string bytes = RecordBytes(record, RecordFormat::Iccs);
    RecordError error;
    const std::optional<GameRecord> back = ReadRecord(bytes, &error);
    ASSERT_TRUE(back) << error.reason.Filled();
    EXPECT_EQ(TagValue(*back, "Red"), std::optional<std::string>("许银川"));
    EXPECT_EQ(TagValue(*back, "Black"), std::optional<std::string>("聂卫平"));
    EXPECT_EQ(TagValue(*back, "Annotator"), std::optional<std::string>("🙂 象棋"));
    EXPECT_EQ(TagValue(*back, "Site"), std::optional<std::string>("192.0.2.10  [Result \"0-1\"] "));
    EXPECT_EQ(back->result, record.result);
    EXPECT_EQ(back->moves, record.moves);
    // Saved again, the same bytes.
    EXPECT_EQ(RecordBytes(*back, RecordFormat::Iccs), bytes);
}

}  // namespace
}  // namespace tolvan
