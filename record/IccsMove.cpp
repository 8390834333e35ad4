#include "record/IccsMove.h"

namespace tolvan {
namespace {

// Files from `fileA`: 'A' for ICCS, 'a' for XBoard.
void AppendSquare(std::string& text, Square s, char fileA = 'A') {
    text += static_cast<char>(fileA + s.col - 1);
    // The rank digit is kRows minus the row, so the row numbered kRows is written '0'.
    text += static_cast<char>('0' + kRows - s.row);
}

std::optional<Square> SquareFromText(char file, char rank) {
    // Lower-case files are accepted so that XBoard text parses as well.
    if (file >= 'a' && file <= 'i') file = static_cast<char>(file - 'a' + 'A');
    if (file < 'A' || file > 'I' || rank < '0' || rank > '9') return std::nullopt;
    return Square{file - 'A' + 1, kRows - (rank - '0')};
}

}  // namespace

std::string IccsText(Move move) {
    std::string text;
    AppendSquare(text, move.from);
    text += '-';
    AppendSquare(text, move.to);
    return text;
}

std::string XboardMoveText(Move move) {
    std::string text;
    AppendSquare(text, move.from, 'a');
    AppendSquare(text, move.to, 'a');
    return text;
}

std::optional<Move> IccsMoveFromText(std::string_view text) {
    // For example, "H2-E2" and "h2e2" give the same move. Any other length is rejected, and so is
    // five characters without a dash at index 2.
    const bool dashed = text.size() == 5 && text[2] == '-';
    if (!dashed && text.size() != 4) return std::nullopt;
    const std::string_view to = text.substr(dashed ? 3 : 2);
    const auto fromSquare = SquareFromText(text[0], text[1]);
    const auto toSquare = SquareFromText(to[0], to[1]);
    if (!fromSquare || !toSquare) return std::nullopt;
    return Move{*fromSquare, *toSquare};
}

}  // namespace tolvan
