/*
 * Checks that ReadRecord refuses malformed input and reports, through RecordError, the line where
 * the trouble starts and a reason containing an expected fragment. Parameterized cases cover files
 * that are not records at all, invalid FEN starts, moves that are illegal, unparsable or
 * ambiguous, and broken comment, variation and tag syntax. Further tests cover the size cap on a
 * string and on an unending stream, the truncation of a long quoted word, and which of several
 * same-named tags is kept.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <istream>
#include <streambuf>
#include <string>

#include "record/RecordReader.h"

namespace tolvan {
namespace {

struct BadRecord {
    const char* what;
    std::string bytes;
    int line;
    const char* reason;  // part of the reason
};

void PrintTo(const BadRecord& b, std::ostream* out) {
    *out << b.what;
}

class BadRecords : public ::testing::TestWithParam<BadRecord> {};

// A refusal must still fill error. The line is compared exactly, while the reason only needs to
// contain the fragment, so the wording around it can change.
TEST_P(BadRecords, AreRefusedWithTheLineAndTheReason) {
    const BadRecord& b = GetParam();
    RecordError error;
    EXPECT_FALSE(ReadRecord(b.bytes, &error));
    EXPECT_EQ(error.line, b.line);
    EXPECT_NE(error.reason.Filled().find(b.reason), std::string::npos) << error.reason.Filled();
}

std::string WithFen(const char* fen) {
    return std::string("[Event \"殘局\"]\n[FEN \"") + fen + "\"]\n1. C2.5\n";
}

INSTANTIATE_TEST_SUITE_P(
    NotRecords, BadRecords,
    ::testing::Values(
        BadRecord{"empty", "", 1, "空的"}, BadRecord{"blank lines only", "\n  \r\n\t\n", 1, "空的"},
        BadRecord{"a zip file", std::string("PK\x03\x04\x14\x00\x00\x00", 8), 1, "二進位"},
        BadRecord{"a NUL on line 3", std::string("[Event \"x\"]\n1. C2.5\n\x00\x01", 22), 3,
                  "二進位"},
        BadRecord{"bytes of no encoding", "1. C2.5\n\xFF\xFF\xFF\n", 2, "文字編碼"},
        BadRecord{"marked UTF-8 but not", "\xEF\xBB\xBF\n1. \xB6\xA5\xA4G\n", 2, "UTF-8"},
        BadRecord{"only a comment", "{just a note}\n", 1, "找不到"},
        BadRecord{"a chess game", "[Event \"x\"]\n\n1. e4 e5\n", 3, "無法辨識的著法「e4」"}));

// Each FEN breaks one rule. 3k6 adds up to ten squares, while 4K3Q adds up to nine, so only the
// letter Q is wrong. In the check case, the only line from a red piece to the green general is the
// empty file the two generals share.
INSTANTIATE_TEST_SUITE_P(
    BadStarts, BadRecords,
    ::testing::Values(
        BadRecord{"eleven ranks",
                  WithFen("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w"), 2,
                  "應有 10 行，這裡有 11 行"},
        BadRecord{"two red generals", WithFen("4k4/9/9/9/9/9/9/9/4K4/4K4 w"), 2, "紅方有 2 個帥"},
        BadRecord{"no green general", WithFen("9/9/9/9/9/9/9/9/9/4K4 w"), 2, "綠方沒有將"},
        BadRecord{"three red chariots", WithFen("3k5/9/9/9/9/9/9/9/9/RRR1K4 w"), 2,
                  "紅方有 3 個車"},
        BadRecord{"general out of its palace", WithFen("4k4/9/9/9/9/9/4K4/9/9/9 w"), 2,
                  "紅方的帥不在九宮內"},
        BadRecord{"the side not to move in check", WithFen("4k4/9/9/9/9/9/9/9/9/R3K4 w"), 2,
                  "正被將軍"},
        BadRecord{"a rank of ten files", WithFen("3k6/9/9/9/9/9/9/9/9/4K4 w"), 2,
                  "第 1 行不是 9 路"},
        BadRecord{"an unknown piece letter", WithFen("3k5/9/9/9/9/9/9/9/9/4K3Q w"), 2,
                  "不明的棋子字母「Q」"},
        BadRecord{"an unknown side to move", WithFen("3k5/9/9/9/9/9/9/9/9/4K4 q"), 2, "w 或 b"}));

INSTANTIATE_TEST_SUITE_P(
    BadMoves, BadRecords,
    ::testing::Values(
        BadRecord{"an illegal move", "1. C2.5 H8+7\n2. A0-A5 R9.8\n", 2,
                  "第 2 回合紅方的著法「A0-A5」不合規則"},
        BadRecord{"a green chariot through its cannon", "1. C2.5 H8+7\n2. H8+7 R9.8 3. R9.8 R8+6\n",
                  2, "第 3 回合綠方的著法「R8+6」不合規則"},
        BadRecord{"a move that does not parse", "1. 炮二平五 馬8進7 2. 馬二進 車9平8\n", 1,
                  "無法辨識的著法「馬二進」"},
        BadRecord{"a move that fits two pieces",
                  "[FEN \"3k5/9/9/9/9/R8/9/9/9/R3K4 w\"]\n1. 車九平八\n", 2, "不明確"}));

// An unclosed comment or variation is reported on the line where it opens, not at the end of
// input, and a tag value may not run across a line break.
INSTANTIATE_TEST_SUITE_P(
    BadSyntax, BadRecords,
    ::testing::Values(
        BadRecord{"a comment never closed", "1. C2.5 H8+7\n{ never\nclosed\n", 2, "註解沒有結束"},
        BadRecord{"a variation never closed", "1. C2.5 (1. C8.5\nH8+7\n", 1, "變著沒有結束"},
        BadRecord{"a stray )", "1. C2.5 H8+7 )\n", 1, "多出一個「)」"},
        BadRecord{"a stray }", "\n1. C2.5 } H8+7\n", 2, "多出一個「}」"},
        BadRecord{"a tag without quotes", "[Event \"x\"]\n[Red alice]\n", 2, "標籤"},
        BadRecord{"a tag never closed", "[Event \"x\n\"]\n", 1, "標籤"}));

TEST(ReadRecord, RefusesTooManyBytesWithoutReadingThem) {
    std::string big;
    while (big.size() <= kMaxRecordBytes) big += "1. C2.5 H8+7\n";
    RecordError error;
    EXPECT_FALSE(ReadRecord(big, &error));
    EXPECT_NE(error.reason.Filled().find("太大"), std::string::npos);
    EXPECT_EQ(error.line, static_cast<int>(kMaxRecordBytes / 13) + 1);
}

// 100 MB of plausible moves, made as they are read, counting what was taken.
class EndlessMoves : public std::streambuf {
  public:
    // 100 << 20 is 104857600 bytes, exactly 1600 chunks of 64 KiB.
    static constexpr std::uint64_t kTotal = 100ull << 20;
    std::uint64_t served = 0;

  protected:
    // Hands out one chunk per call until kTotal bytes are served; served counts whole chunks given
    // to the stream, which is the amount the test bounds.
    int_type underflow() override {
        if (served >= kTotal) return traits_type::eof();
        for (std::size_t i = 0; i < sizeof chunk_; ++i) chunk_[i] = "1. C2.5 H8+7\n"[i % 13];
        const auto size =
            static_cast<std::size_t>(std::min<std::uint64_t>(sizeof chunk_, kTotal - served));
        served += size;
        setg(chunk_, chunk_, chunk_ + size);
        return traits_type::to_int_type(chunk_[0]);
    }

  private:
    char chunk_[64 * 1024];
};

TEST(ReadRecord, StopsReadingAHundredMegabyteStreamAtTheCap) {
    EndlessMoves source;
    std::istream in(&source);
    RecordError error;
    EXPECT_FALSE(ReadRecord(in, &error));
    EXPECT_NE(error.reason.Filled().find("太大"), std::string::npos);
    // The reader may stop after kMaxRecordBytes + 1 bytes, but the buffer hands over a whole chunk
    // at a time, so served may overshoot by up to 64 KiB.
    EXPECT_LE(source.served, kMaxRecordBytes + 1 + 64 * 1024);
}

// A huge failing word is quoted by its start only, whatever it is made of.
TEST(RecordRefusal, QuotesAtMostFortyCharactersOfAFailingWord) {
    // A word of 100000 x's and one of 200000 bytes of repeated h2 both fail to parse. The reason
    // must quote exactly their first 40 bytes followed by an ellipsis and stay under 300 bytes.
    for (const std::string unit : {"x", "h2"}) {
        std::string word;
        for (int i = 0; i < 100000; ++i) word += unit;
        RecordError error;
        EXPECT_FALSE(ReadRecord("1. " + word + "\n", &error));
        const std::string forty = word.substr(0, 40);
        EXPECT_NE(error.reason.Filled().find("「" + forty + "…」"), std::string::npos)
            << error.reason.Filled();
        EXPECT_LT(error.reason.Filled().size(), 300u);
    }
}

// Of tags with one name the first is kept, however many there are.
TEST(RecordTags, TheFirstOfEachNameIsKept) {
    std::string text = "[Red \"許銀川\"]\n";
    // Names T0 to T999 each appear three times, with values i, i + 1000 and i + 2000, and Red
    // appears twice. Keeping the first gives T999 the value 999 and leaves 1000 T tags plus Red,
    // 1001 in all.
    for (int i = 0; i < 3000; ++i) text += "[T" + std::to_string(i % 1000) + " \"" + std::to_string(i) + "\"]\n";
    text += "[Red \"別人\"]\n\n1. h2e2 *\n";
    const std::optional<GameRecord> record = ReadRecord(text);
    ASSERT_TRUE(record);
    EXPECT_EQ(TagValue(*record, "Red"), std::optional<std::string>("許銀川"));
    EXPECT_EQ(TagValue(*record, "T999"), std::optional<std::string>("999"));
    EXPECT_EQ(record->tags.size(), 1001u);
}

}  // namespace
}  // namespace tolvan
