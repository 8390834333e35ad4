#include "rules/Fen.h"

#include <utility>

namespace tolvan {
namespace {

// The letters of the piece codes '1'..'7' and 'a'..'g': general, chariot, horse, ... soldier.
constexpr std::string_view kRedLetters = "KRNCABP";
constexpr std::string_view kBlackLetters = "krncabp";

PieceCode CodeOfLetter(char letter) {
    switch (letter) {
        case 'H':
            letter = 'N';
            break;
        case 'E':
            letter = 'B';
            break;
        case 'h':
            letter = 'n';
            break;
        case 'e':
            letter = 'b';
            break;
        default:
            break;
    }
    if (const auto at = kRedLetters.find(letter); at != std::string_view::npos) {
        return static_cast<PieceCode>('1' + at);
    }
    if (const auto at = kBlackLetters.find(letter); at != std::string_view::npos) {
        return static_cast<PieceCode>('a' + at);
    }
    return kEmpty;
}

bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

// One rank, from file a to file i, into `row` of red's view.
bool ReadRank(std::string_view rank, int row, Board& board, std::string* error) {
    int col = 1;
    for (const char ch : rank) {
        if (ch >= '1' && ch <= '9') {
            col += ch - '0';
        } else {
            const PieceCode code = CodeOfLetter(ch);
            if (code == kEmpty) {
                return Fail(error, "unknown piece letter '" + std::string(1, ch) + "' in rank " +
                                       std::to_string(row) + " (counted from black's side)");
            }
            if (col <= kColumns) board(col, row) = code;
            ++col;
        }
        if (col > kColumns + 1) break;
    }
    if (col != kColumns + 1) {
        return Fail(error, "rank " + std::to_string(row) +
                               " (counted from black's side) does not have 9 files");
    }
    return true;
}

bool ReadPlacement(std::string_view placement, Board& board, std::string* error) {
    int row = 1;
    for (;;) {
        const std::size_t slash = placement.find('/');
        if (row > kRows) return Fail(error, "more than 10 ranks");
        if (!ReadRank(placement.substr(0, slash), row, board, error)) return false;
        if (slash == std::string_view::npos) break;
        placement.remove_prefix(slash + 1);
        ++row;
    }
    if (row != kRows) return Fail(error, "expected 10 ranks, found " + std::to_string(row));
    return true;
}

std::string_view NextField(std::string_view& text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        text = {};
        return {};
    }
    text.remove_prefix(start);
    const std::size_t end = text.find(' ');
    const std::string_view field = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end);
    return field;
}

char LetterOfCode(PieceCode code) {
    if (IsRed(code)) return kRedLetters[code - '1'];
    if (IsGreen(code)) return kBlackLetters[code - 'a'];
    return '?';
}

void WriteRank(const Board& board, int row, std::string& fen) {
    int empties = 0;
    for (int col = 1; col <= kColumns; ++col) {
        const PieceCode code = board(col, row);
        if (code == kEmpty) {
            ++empties;
            continue;
        }
        if (empties > 0) fen += static_cast<char>('0' + empties);
        empties = 0;
        fen += LetterOfCode(code);
    }
    if (empties > 0) fen += static_cast<char>('0' + empties);
}

}  // namespace

std::optional<Position> PositionFromFen(std::string_view fen, std::string* error) {
    const std::string_view placement = NextField(fen);
    const std::string_view side = NextField(fen);
    Position position;
    if (placement.empty()) {
        Fail(error, "empty FEN");
        return std::nullopt;
    }
    if (!ReadPlacement(placement, position.board, error)) return std::nullopt;
    if (side.empty() || side == "w") return position;
    if (side != "b") {
        Fail(error, "side to move must be 'w' or 'b', not '" + std::string(side) + "'");
        return std::nullopt;
    }
    position.board = HalfTurned(position.board);
    position.mySide = kGreenSide;
    return position;
}

std::string FenFromPosition(const Position& position) {
    // Back to red's frame, where rank 1 of the text is the top row.
    const bool redToMove = position.mySide == kRedSide;
    const Board board = redToMove ? position.board : HalfTurned(position.board);
    std::string fen;
    for (int row = 1; row <= kRows; ++row) {
        if (row > 1) fen += '/';
        WriteRank(board, row, fen);
    }
    fen += redToMove ? " w" : " b";
    return fen;
}

std::string FenMoveText(const Position& position, Move move) {
    std::string text;
    for (Square s : {move.from, move.to}) {
        // Black to move was turned half a turn on loading; turn back to red's frame.
        if (position.mySide != kRedSide) s = Mirror(s);
        text += static_cast<char>('a' + s.col - 1);
        text += static_cast<char>('0' + kRows - s.row);
    }
    return text;
}

}  // namespace tolvan
