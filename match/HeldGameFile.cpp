#include "match/HeldGameFile.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <vector>

#include "rules/MakeMove.h"
#include "rules/MoveJudge.h"
#include "rules/Palace.h"
#include "text/ControlBytes.h"
#include "text/Hex64.h"
#include "text/Utf8.h"

namespace tolvan {
namespace {

constexpr std::string_view kHeading = "tolvan-held-game 1";

// Decimal digits only, no sign, no leading zero, at most `high`.
std::optional<std::int64_t> ParseNumber(std::string_view field, std::int64_t high) {
    if (field.empty() || (field.size() > 1 && field.front() == '0')) return std::nullopt;
    if (!std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size() || value > high)
        return std::nullopt;
    return value;
}

std::optional<char> ParseSide(std::string_view field) {
    if (field.size() != 1 || (field[0] != kRedSide && field[0] != kGreenSide)) return std::nullopt;
    return field[0];
}

std::optional<bool> ParseFlag(std::string_view field) {
    if (field != "0" && field != "1") return std::nullopt;
    return field == "1";
}

// Every cell a piece code or empty, and one general of each colour.
std::optional<Board> ParseBoard(std::string_view field) {
    if (field.size() != static_cast<std::size_t>(kCells)) return std::nullopt;
    Board board;
    for (int col = 1; col <= kColumns; ++col) {
        for (int row = 1; row <= kRows; ++row) {
            const char c = field[static_cast<std::size_t>(CellIndex(col, row))];
            if (c != kEmpty && !IsPiece(c)) return std::nullopt;
            board(col, row) = c;
        }
    }
    const auto& cells = board.cells();
    if (std::count(cells.begin(), cells.end(), '1') != 1 ||
        std::count(cells.begin(), cells.end(), 'a') != 1)
        return std::nullopt;
    return board;
}

bool IsInPalace(const Board& board, PieceCode general, Palace palace) {
    for (int col = 4; col <= 6; ++col) {
        for (int row = PalaceFirstRow(palace); InPalaceRows(row, palace); ++row) {
            if (board(col, row) == general) return true;
        }
    }
    return false;
}

// The local general in the bottom palace, the other in the top one: the rules
// look for each there and nowhere else.
bool GeneralsAtHome(const Position& start) {
    const PieceCode mine = start.mySide == kRedSide ? '1' : 'a';
    const PieceCode theirs = start.mySide == kRedSide ? 'a' : '1';
    return IsInPalace(start.board, mine, Palace::Bottom) &&
           IsInPalace(start.board, theirs, Palace::Top);
}

// Text shown in one line: well-formed UTF-8 without control bytes.
bool IsShownText(std::string_view text) {
    if (FirstNonUtf8(text) != std::string_view::npos) return false;
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

// "fromCol,fromRow,toCol,toRow side text".
std::optional<PlayedMove> ParseMove(std::string_view field) {
    std::vector<int> numbers;
    for (int i = 0; i < 4; ++i) {
        const std::size_t end = field.find(i < 3 ? ',' : ' ');
        if (end == std::string_view::npos) return std::nullopt;
        const std::optional<std::int64_t> n = ParseNumber(field.substr(0, end), kRows);
        if (!n) return std::nullopt;
        numbers.push_back(static_cast<int>(*n));
        field.remove_prefix(end + 1);
    }
    const Move move{{numbers[0], numbers[1]}, {numbers[2], numbers[3]}};
    if (!IsSquare(move.from) || !IsSquare(move.to) || field.size() < 1) return std::nullopt;
    const std::optional<char> side = ParseSide(field.substr(0, 1));
    if (!side || (field.size() > 1 && field[1] != ' ')) return std::nullopt;
    const std::string_view text = field.size() > 1 ? field.substr(2) : std::string_view();
    if (!IsShownText(text)) return std::nullopt;
    return PlayedMove{move, *side, std::string(text)};
}

// At most kMaxHeldMoveText bytes, cut between characters, on one line.
std::string WrittenText(std::string_view text) {
    std::string line = WithoutControlBytes(text);
    if (line.size() <= kMaxHeldMoveText) return line;
    std::size_t end = kMaxHeldMoveText;
    while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;
    line.resize(end);
    return line;
}

// Plays a stored move as the game would have: in turn, and judged by the
// rules; a move that takes a general would have ended the game.
bool Replay(Position& position, char& toMove, const PlayedMove& played) {
    if (played.side != toMove || IsGeneral(position.board[played.move.to])) return false;
    const bool legal = toMove == position.mySide ? IsAcceptableLocalMove(position, played.move)
                                                 : IsAcceptableOpponentMove(position, played.move);
    if (!legal) return false;
    MakeMove(position.board, played.move);
    toMove = OtherSide(toMove);
    return true;
}

// Takes "name value" lines off the front of a text, one at a time.
class Lines {
  public:
    explicit Lines(std::string_view text) : rest_(text) {}
    std::optional<std::string_view> Next() {
        const std::size_t end = rest_.find('\n');
        if (end == std::string_view::npos) return std::nullopt;  // cut off
        const std::string_view line = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
        return line;
    }
    // The value of the next line if it is `name`.
    std::optional<std::string_view> Field(std::string_view name) {
        const std::optional<std::string_view> line = Next();
        if (!line || line->size() <= name.size() || line->substr(0, name.size()) != name ||
            (*line)[name.size()] != ' ')
            return std::nullopt;
        return line->substr(name.size() + 1);
    }
    bool AtEnd() const { return rest_.empty(); }

  private:
    std::string_view rest_;
};

// A line's value parsed, if the line is there.
template <typename Parse>
auto Then(std::optional<std::string_view> field, Parse parse) -> decltype(parse(*field)) {
    if (!field) return std::nullopt;
    return parse(*field);
}

std::optional<StoredHeldGame> Fail(UiText* why, MarkedText what) {
    if (why) *why = what;
    return std::nullopt;
}

}  // namespace

std::string HeldGameText(const HeldGame& game, std::int64_t savedUnixMs) {
    std::string text(kHeading);
    text += "\nid " + Hex64(game.id);
    text += "\nsaved " + std::to_string(savedUnixMs);
    text += std::string("\nside ") + game.start.mySide;
    text += std::string("\nfirst ") + game.firstToMove;
    text += std::string("\nown ") + (game.ownGame ? '1' : '0');
    text += "\nlimit " + std::to_string(game.moveTimeLimit);
    text += "\nstart ";
    text.append(game.start.board.cells().begin(), game.start.board.cells().end());
    for (const PlayedMove& played : game.moves) {
        const Move m = played.move;
        text += "\nmove " + std::to_string(m.from.col) + ',' + std::to_string(m.from.row) + ',' +
                std::to_string(m.to.col) + ',' + std::to_string(m.to.row) + ' ' + played.side +
                ' ' + WrittenText(played.text);
    }
    text += "\nend\n";
    return text;
}

std::optional<StoredHeldGame> ReadHeldGameText(std::string_view text, UiText* why) {
    if (text.size() > kMaxHeldGameBytes) return Fail(why, TOLVAN_TR("HeldGameFile", "檔案太長"));
    Lines lines(text);
    if (lines.Next() != kHeading) return Fail(why, TOLVAN_TR("HeldGameFile", "不是保留的對局"));
    StoredHeldGame stored;
    HeldGame& game = stored.game;
    const auto id = Then(lines.Field("id"), ParseHex64);
    const auto saved = Then(lines.Field("saved"), [](std::string_view f) {
        return ParseNumber(f, std::numeric_limits<std::int64_t>::max());
    });
    const auto side = Then(lines.Field("side"), ParseSide);
    const auto first = Then(lines.Field("first"), ParseSide);
    const auto own = Then(lines.Field("own"), ParseFlag);
    const auto limit = Then(lines.Field("limit"),
                            [](std::string_view f) { return ParseNumber(f, kMaxMoveSeconds); });
    const auto start = Then(lines.Field("start"), ParseBoard);
    if (!id || !saved || !side || !first || !own || !limit || !start || *limit % 60 != 0 ||
        !GeneralsAtHome(Position{*start, *side}))
        return Fail(why, TOLVAN_TR("HeldGameFile", "欄位不對"));
    game.id = *id;
    stored.savedUnixMs = *saved;
    game.start = Position{*start, *side};
    game.firstToMove = *first;
    game.ownGame = *own;
    game.moveTimeLimit = static_cast<int>(*limit);
    game.position = game.start;
    char toMove = game.firstToMove;
    for (;;) {
        const std::optional<std::string_view> line = lines.Next();
        if (!line) return Fail(why, TOLVAN_TR("HeldGameFile", "檔案不完整"));
        if (*line == "end") break;
        if (line->size() > kMaxHeldMoveLine || line->substr(0, 5) != "move ")
            return Fail(why, TOLVAN_TR("HeldGameFile", "有不明的行"));
        if (game.moves.size() >= static_cast<std::size_t>(kMaxMoveCount))
            return Fail(why, TOLVAN_TR("HeldGameFile", "步數太多"));
        std::optional<PlayedMove> played = ParseMove(line->substr(5));
        if (!played || !Replay(game.position, toMove, *played))
            return Fail(why, TOLVAN_TR("HeldGameFile", "走法不對"));
        game.moves.push_back(std::move(*played));
    }
    if (!lines.AtEnd()) return Fail(why, TOLVAN_TR("HeldGameFile", "結尾之後還有內容"));
    game.myTurn = toMove == game.position.mySide;
    return stored;
}

std::optional<std::chrono::milliseconds> HoldTimeLeft(std::int64_t savedUnixMs,
                                                      std::int64_t nowUnixMs) {
    const std::int64_t since = std::max<std::int64_t>(0, nowUnixMs - savedUnixMs);
    if (since >= kGameHeldFor.count()) return std::nullopt;
    return std::chrono::milliseconds(kGameHeldFor.count() - since);
}

}  // namespace tolvan
