// Reads any bytes as the held-game file. What is accepted must be a game our
// rules play, judged here again as records judge moves (in red's frame, each
// by the side to move), and must be written back byte for byte but for two
// spellings the reader also takes: a move without text and without the space
// before it, and a move text longer than the writer keeps (files written
// before texts were cut), cut between characters. What is written reads back
// as the same game and is written with the same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "match/HeldGameFile.h"
#include "rules/GamePosition.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using namespace tolvan;
using tolvan::fuzz::Require;

void CheckReplay(const HeldGame& game) {
    const char seat = game.start.mySide;
    GamePosition position = FromSeatView(game.start, game.firstToMove);
    for (const PlayedMove& played : game.moves) {
        Require(played.side == position.toMove, "each move is made in turn");
        const Move move = SeatMove(played.move, seat);
        Require(IsAcceptableRecordMove(position, move), "each move is one the rules accept");
        position = Played(position, move);
    }
    Require(FromSeatView(game.position, position.toMove) == position,
            "the moves make the position");
    Require(game.myTurn == (position.toMove == seat), "the turn follows the moves");
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t end; (end = text.find('\n')) != std::string_view::npos;) {
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return lines;
}

// The text of "move c,r,c,r s text": after the third space.
std::size_t TextStart(std::string_view line) {
    std::size_t at = 0;
    for (int i = 0; i < 3 && at != std::string_view::npos; ++i) at = line.find(' ', at + 1);
    return at == std::string_view::npos ? line.size() : at + 1;
}

bool IsSpellingOf(std::string_view read, std::string_view written) {
    if (read == written) return true;
    if (!read.starts_with("move ")) return false;
    if (written == std::string(read) + ' ') return true;  // no text, no space
    const std::size_t text = TextStart(written);
    return read.starts_with(written) && read.size() - text > kMaxHeldMoveText &&
           written.size() - text <= kMaxHeldMoveText &&
           written.size() - text + 4 > kMaxHeldMoveText;
}

// The game `a` written and read back as `b`: the same, but for texts cut.
bool SameGame(const HeldGame& a, const HeldGame& b) {
    return a.id == b.id && a.start.board == b.start.board && a.start.mySide == b.start.mySide &&
           a.position.board == b.position.board && a.firstToMove == b.firstToMove &&
           a.ownGame == b.ownGame && a.moveTimeLimit == b.moveTimeLimit && a.myTurn == b.myTurn &&
           std::equal(a.moves.begin(), a.moves.end(), b.moves.begin(), b.moves.end(),
                      [](const PlayedMove& x, const PlayedMove& y) {
                          return x.move == y.move && x.side == y.side &&
                                 (x.text == y.text ||
                                  (x.text.size() > kMaxHeldMoveText && x.text.starts_with(y.text)));
                      });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<StoredHeldGame> stored = ReadHeldGameText(text);
    if (!stored) return 0;
    CheckReplay(stored->game);
    const std::string written = HeldGameText(stored->game, stored->savedUnixMs);
    const std::vector<std::string_view> read = Lines(text), back = Lines(written);
    Require(std::equal(read.begin(), read.end(), back.begin(), back.end(), IsSpellingOf),
            "what reads is written back byte for byte, but for the two other spellings");
    const std::optional<StoredHeldGame> again = ReadHeldGameText(written);
    Require(again && again->savedUnixMs == stored->savedUnixMs, "what is written reads");
    Require(SameGame(stored->game, again->game), "it reads as the same game");
    Require(HeldGameText(again->game, again->savedUnixMs) == written,
            "what is written is written again the same");
    return 0;
}
