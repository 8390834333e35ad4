/*
 * Converts between red-frame squares and the engine's coordinates. Files a..i map to columns 1..9,
 * and rows are turned upside down into ranks. A move is two squares back to back, and the position
 * command is a FEN followed by the moves.
 */
#include "engine/UciSquare.h"

#include "record/RecordFen.h"

namespace tolvan {
namespace {

// Row 1 is black's back rank: the engine's rank 10.
constexpr int UciRank(int row) {
    // Its own inverse: applying it twice gives the row back, so writing and reading squares share
    // it.
    return kRows + 1 - row;
}

void AppendSquare(std::string& text, Square s) {
    text += static_cast<char>('a' + s.col - 1);
    text += std::to_string(UciRank(s.row));
}

// One square from the front of `text`, which is moved past it.
std::optional<Square> TakeSquare(std::string_view& text) {
    if (text.size() < 2 || text[0] < 'a' || text[0] > 'i') return std::nullopt;
    const int col = text[0] - 'a' + 1;
    if (text[1] < '1' || text[1] > '9') return std::nullopt;
    int rank = text[1] - '0';
    std::size_t used = 2;
    // A 1 followed by 0 is rank 10, so "a10a9" reads as two squares, while "a1" stays rank 1.
    if (rank == 1 && text.size() > 2 && text[2] == '0') rank = 10, used = 3;
    text.remove_prefix(used);
    return Square{col, UciRank(rank)};
}

}  // namespace

std::string UciMoveText(Move redFrame) {
    std::string text;
    AppendSquare(text, redFrame.from);
    AppendSquare(text, redFrame.to);
    return text;
}

std::optional<Move> UciMoveFromText(std::string_view text) {
    const auto from = TakeSquare(text);
    if (!from) return std::nullopt;
    const auto to = TakeSquare(text);
    if (!to || !text.empty()) return std::nullopt;
    return Move{*from, *to};
}

std::string UciPositionCommand(const GamePosition& start, std::span<const Move> moves) {
    std::string command = "position fen " + RecordFen(start);
    if (!moves.empty()) command += " moves";
    for (const Move move : moves) command += " " + UciMoveText(move);
    return command;
}

}  // namespace tolvan
