#include "rules/Notation.h"

#include <cstdlib>

#include "rules/NotationWords.h"

namespace tolvan {
namespace {

constexpr std::string_view kForwardOne = "進一";
constexpr std::string_view kBackOne = "退一";

// Files are counted from the local player's right: column 9 is file one.
std::string_view FileNumeral(int col) {
    return kNumerals[10 - col];
}

std::string_view Direction(int fromRow, int toRow) {
    if (toRow > fromRow) return kBack;
    if (toRow < fromRow) return kForward;
    return {};
}

bool InPalaceColumns(int col) {
    return col >= 4 && col <= 6;
}

// Everything after the piece name and the file it starts from.
void AppendAction(std::string& text, Kind kind, int fc, int fr, int tc, int tr) {
    switch (kind) {
        case Kind::General:
            if (fr == tr) {
                text += kAcross;
                if (InPalaceColumns(tc)) text += FileNumeral(tc);
            }
            // A move along the file is one step, also for the capture across the board.
            if (tc == fc && tr > fr) text += kBackOne;
            if (tc == fc && tr < fr) text += kForwardOne;
            break;
        case Kind::Chariot:
        case Kind::Cannon:
            if (fr == tr) text.append(kAcross).append(FileNumeral(tc));
            if (tc == fc) {
                text += Direction(fr, tr);
                const int distance = std::abs(fr - tr);
                if (distance >= 1 && distance <= 9) text += kNumerals[distance];
            }
            break;
        case Kind::Horse:
            text.append(Direction(fr, tr)).append(FileNumeral(tc));
            break;
        case Kind::Advisor:
            text += Direction(fr, tr);
            if (InPalaceColumns(tc)) text += FileNumeral(tc);
            break;
        case Kind::Elephant:
            text += Direction(fr, tr);
            if (tc % 2 == 1) text += FileNumeral(tc);
            break;
        case Kind::Soldier:
            if (fr == tr) text.append(kAcross).append(FileNumeral(tc));
            if (tc == fc) text += kForwardOne;
            break;
        case Kind::None:
            break;
    }
}

}  // namespace

std::string MoveNotation(const Position& position, int fromCol, int fromRow, int toCol, int toRow) {
    const PieceCode code = position.board(fromCol, fromRow);
    std::string text;
    text.append(PieceName(code)).append(FileNumeral(fromCol));
    AppendAction(text, KindOf(code), fromCol, fromRow, toCol, toRow);
    return text;
}

std::string ReplaceAll(std::string_view text, std::string_view pattern,
                       std::string_view replacement) {
    if (pattern.empty()) return std::string(text);
    std::string result;
    for (;;) {
        const std::size_t at = text.find(pattern);
        if (at == std::string_view::npos) break;
        result.append(text.substr(0, at)).append(replacement);
        text.remove_prefix(at + pattern.size());
    }
    result.append(text);
    return result;
}

std::string NumeralsToDigits(std::string_view moveText) {
    // UTF-8 never shows a character's bytes across a character boundary, so a byte
    // search finds exactly the numerals of the text.
    std::string text(moveText);
    constexpr std::string_view kDigits = "123456789";
    for (int n = 1; n <= 9; ++n) text = ReplaceAll(text, kNumerals[n], kDigits.substr(n - 1, 1));
    return text;
}

}  // namespace tolvan
