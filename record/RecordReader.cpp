#include "record/RecordReader.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_set>
#include <vector>

#include "record/ChineseMoveQuery.h"
#include "record/PgnScanner.h"
#include "record/ReadMove.h"
#include "record/RecordDecoding.h"
#include "record/RecordFen.h"
#include "text/Utf8.h"

namespace tolvan {
namespace {

struct ResultWord {
    std::string_view word;
    GameResult result;
};

// Besides the PGN results, the words Chinese records end with: read, never shown.
constexpr std::array<ResultWord, 10> kResultWords{{
    {"½-½", GameResult::Draw},
    {"紅勝", GameResult::RedWins},    // untranslated: a record's word
    {"红胜", GameResult::RedWins},    // untranslated: a record's word
    {"黑勝", GameResult::BlackWins},  // untranslated: a record's word
    {"黑胜", GameResult::BlackWins},  // untranslated: a record's word
    {"綠勝", GameResult::BlackWins},  // untranslated: a record's word
    {"和局", GameResult::Draw},       // untranslated: a record's word
    {"和棋", GameResult::Draw},       // untranslated: a record's word
    {"红负", GameResult::BlackWins},  // untranslated: a record's word
    {"紅負", GameResult::BlackWins},  // untranslated: a record's word
}};

constexpr int kQuoteLimit = 40;  // characters of a failing word shown in a message

// The word's first kQuoteLimit characters, and "…" when it goes on.
std::string QuotedStart(std::string_view word) {
    std::string_view rest = word;
    for (int i = 0; i < kQuoteLimit && !rest.empty(); ++i) TakeCodePoint(rest);
    std::string start(word.substr(0, word.size() - rest.size()));
    if (!rest.empty()) start += "…";
    return start;
}

std::optional<GameResult> ResultOfWord(std::string_view word) {
    if (const std::optional<GameResult> pgn = ResultFromText(word)) return pgn;
    for (const ResultWord& r : kResultWords) {
        if (r.word == word) return r.result;
    }
    return std::nullopt;
}

bool IsDigit(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'０' && c <= U'９');
}

bool IsStop(char32_t c) {
    return c == U'.' || c == U'．' || c == U'、';
}

// Steps over the characters at the front of `text` that `wanted` takes;
// whether there was one.
template <class Wanted>
bool SkipWhile(std::string_view& text, Wanted wanted) {
    bool any = false;
    while (!text.empty()) {
        std::string_view next = text;
        if (!wanted(TakeCodePoint(next))) break;
        text = next;
        any = true;
    }
    return any;
}

// "12." "3..." "１．" "4、" before a move or alone. A lone character after them
// is not a move but part of one: 33.4 is the middle soldier of file 3 in WXF.
std::string_view WithoutMoveNumber(std::string_view word) {
    std::string_view rest = word;
    if (!SkipWhile(rest, IsDigit) || !SkipWhile(rest, IsStop)) return word;
    return CharacterCount(rest) == 1 ? word : rest;
}

bool IsEllipsis(std::string_view word) {
    return word == "..." || word == "…" || word == "……";
}

std::string_view WithoutAnnotation(std::string_view word) {
    while (!word.empty() && (word.back() == '!' || word.back() == '?')) word.remove_suffix(1);
    return word;
}

// Chinese moves written without spaces between them, in fours.
std::vector<std::string_view> SplitChineseRun(std::string_view word) {
    std::vector<std::string_view> moves;
    const std::size_t count = CharacterCount(word);
    const bool ascii = std::all_of(word.begin(), word.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii || count <= 4 || count % 4 != 0) return {word};
    while (!word.empty()) {
        std::size_t bytes = 0;
        for (int i = 0; i < 4; ++i) {
            std::string_view rest = word.substr(bytes);
            const std::size_t size = rest.size();
            TakeCodePoint(rest);
            bytes += size - rest.size();
        }
        moves.push_back(word.substr(0, bytes));
        word.remove_prefix(bytes);
    }
    return moves;
}

class Reader {
  public:
    explicit Reader(RecordError* error) : error_(error) {}

    std::optional<GameRecord> Read(std::string_view text);

  private:
    bool Fail(int line, UiText reason) {
        if (error_) *error_ = {line, std::move(reason)};
        return false;
    }
    void TakeTag(const PgnToken& token);
    bool StartMoves();
    bool TakeWord(const PgnToken& token, bool& finished);
    bool PlayMove(std::string_view text, int line);
    int MoveNumber() const;

    RecordError* error_;
    GameRecord record_;
    GamePosition position_;
    std::optional<std::string> fen_;
    int fenLine_ = 0;
    std::optional<GameResult> tagResult_;
    bool inMoves_ = false;
    std::unordered_set<std::string> tagNames_;  // the first of each name is kept
};

void Reader::TakeTag(const PgnToken& token) {
    if (token.name == "FEN") {
        fen_ = token.value;
        fenLine_ = token.line;
    } else if (token.name == "Result") {
        tagResult_ = ResultFromText(token.value);
    } else if (!IsDerivedTag(token.name) && !IsUnknownRosterValue(token.name, token.value) &&
               tagNames_.insert(token.name).second) {
        record_.tags.push_back({token.name, token.value});
    }
}

bool Reader::StartMoves() {
    inMoves_ = true;
    if (fen_) {
        UiText reason;
        const auto start = GamePositionFromFen(*fen_, &reason);
        if (!start) return Fail(fenLine_, reason);
        record_.start = *start;
    }
    position_ = record_.start;
    return true;
}

// The number of the move about to be read, counted in pairs of moves.
int Reader::MoveNumber() const {
    const int plies =
        static_cast<int>(record_.moves.size()) + (record_.start.toMove == kRedSide ? 0 : 1);
    return plies / 2 + 1;
}

// A move refused, a whole text for each side; %1: the move's number, %2: the move as written.
struct MoveRefusalTexts {
    MarkedText red;
    MarkedText green;
};

constexpr MoveRefusalTexts kNotAMove{
    TOLVAN_TR("Record", "無法辨識的著法「%2」（第 %1 回合紅方）。"),
    TOLVAN_TR("Record", "無法辨識的著法「%2」（第 %1 回合綠方）。")};
constexpr MoveRefusalTexts kIllegal{TOLVAN_TR("Record", "第 %1 回合紅方的著法「%2」不合規則。"),
                                    TOLVAN_TR("Record", "第 %1 回合綠方的著法「%2」不合規則。")};
constexpr MoveRefusalTexts kAmbiguous{
    TOLVAN_TR("Record", "第 %1 回合紅方的著法「%2」不明確：不只一步棋合乎這個寫法。"),
    TOLVAN_TR("Record", "第 %1 回合綠方的著法「%2」不明確：不只一步棋合乎這個寫法。")};

bool Reader::PlayMove(std::string_view text, int line) {
    const ReadMoveOutcome outcome = ReadMove(position_, text);
    // Only a move that fails is quoted, and no more of it than a message can show.
    const auto refused = [&](const MoveRefusalTexts& texts) {
        return Fail(line, UiText(position_.toMove == kRedSide ? texts.red : texts.green,
                                 MoveNumber(), QuotedStart(text)));
    };
    switch (outcome.reading) {
        case MoveReading::Read:
            break;
        case MoveReading::NotAMove:
            return refused(kNotAMove);
        case MoveReading::Illegal:
            return refused(kIllegal);
        case MoveReading::Ambiguous:
            return refused(kAmbiguous);
    }
    record_.moves.push_back(RecordMove(position_, outcome.move));
    position_ = Played(position_, outcome.move);
    return true;
}

bool Reader::TakeWord(const PgnToken& token, bool& finished) {
    if (!inMoves_ && !StartMoves()) return false;
    if (const auto result = ResultOfWord(token.word)) {
        record_.result = *result;
        finished = true;
        return true;
    }
    const std::string_view word = WithoutAnnotation(WithoutMoveNumber(token.word));
    if (word.empty() || IsEllipsis(word)) return true;
    for (const std::string_view move : SplitChineseRun(word)) {
        if (!PlayMove(move, token.line)) return false;
    }
    return true;
}

std::optional<GameRecord> Reader::Read(std::string_view text) {
    PgnScanner scanner(text);
    bool sawAnything = false;
    bool finished = false;
    while (!finished) {
        const PgnToken token = scanner.Next();
        if (token.type == PgnTokenType::End) break;
        if (token.type == PgnTokenType::Error) {
            Fail(token.line, token.why);
            return std::nullopt;
        }
        sawAnything = true;
        if (token.type == PgnTokenType::Tag) {
            if (inMoves_) break;  // the next game's tags
            TakeTag(token);
        } else if (!TakeWord(token, finished)) {
            return std::nullopt;
        }
    }
    if (!sawAnything) {
        Fail(1, TOLVAN_TR("Record", "檔案裡找不到棋譜的標籤或著法。"));
        return std::nullopt;
    }
    if (!inMoves_ && !StartMoves()) return std::nullopt;
    if (!finished && tagResult_) record_.result = *tagResult_;
    return std::move(record_);
}

}  // namespace

std::optional<GameRecord> ReadRecord(std::string_view bytes, RecordError* error) {
    if (bytes.size() > kMaxRecordBytes) {
        if (error) {
            *error = {LineOfByte(bytes, kMaxRecordBytes),
                      UiText(TOLVAN_TR("Record", "檔案太大（超過 %1 KB），不是棋譜。"),
                             kMaxRecordBytes / 1024)};
        }
        return std::nullopt;
    }
    const auto decoded = DecodeRecordBytes(bytes, error);
    if (!decoded) return std::nullopt;
    if (decoded->find_first_not_of(" \t\r\n\v\f") == std::string::npos) {
        if (error) *error = {1, TOLVAN_TR("Record", "檔案是空的，不是棋譜。")};
        return std::nullopt;
    }
    return Reader(error).Read(*decoded);
}

std::optional<GameRecord> ReadRecord(std::istream& in, RecordError* error) {
    std::string bytes(kMaxRecordBytes + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return ReadRecord(std::string_view(bytes), error);
}

}  // namespace tolvan
