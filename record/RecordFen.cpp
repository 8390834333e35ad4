/*
 * Writes and reads the FEN of a record's start. Writing takes the FEN of the mover's view and
 * appends fixed trailing fields. Reading first checks the placement text itself, so that errors
 * can name a rank or a letter. PositionFromFen then builds the position, which is turned into
 * red's frame and tested for piece counts, generals' squares and check.
 */
#include "record/RecordFen.h"

#include <array>
#include <cstddef>

#include "rules/Check.h"
#include "rules/Fen.h"
#include "rules/Palace.h"

namespace tolvan {
namespace {

// The placement letters CheckPlacement accepts, in both cases; what each one means is left to
// PositionFromFen.
constexpr std::string_view kPieceLetters = "KRNCABPEHkrncabpeh";
// By kind: general, chariot, horse, cannon, advisor, elephant, soldier.
constexpr std::array<int, 7> kMostOfKind{1, 2, 2, 2, 2, 2, 5};
// %1: the rank, counted from the top.
constexpr MarkedText kRankNotNineFiles =
    TOLVAN_TR("RecordFen", "FEN 局面有誤：第 %1 行不是 9 路。");

// By kind, as kMostOfKind: the pieces' names in the reasons below.
constexpr std::array<MarkedText, 7> kRedNames{
    TOLVAN_TR("RecordFen", "帥"), TOLVAN_TR("RecordFen", "車"), TOLVAN_TR("RecordFen", "馬"),
    TOLVAN_TR("RecordFen", "炮"), TOLVAN_TR("RecordFen", "仕"), TOLVAN_TR("RecordFen", "相"),
    TOLVAN_TR("RecordFen", "兵")};
constexpr std::array<MarkedText, 7> kGreenNames{
    TOLVAN_TR("RecordFen", "將"), TOLVAN_TR("RecordFen", "車"), TOLVAN_TR("RecordFen", "馬"),
    TOLVAN_TR("RecordFen", "砲"), TOLVAN_TR("RecordFen", "士"), TOLVAN_TR("RecordFen", "象"),
    TOLVAN_TR("RecordFen", "卒")};

bool Fail(UiText* reason, UiText why) {
    if (reason) *reason = std::move(why);
    return false;
}

std::nullopt_t Refused(UiText* reason, UiText why) {
    Fail(reason, std::move(why));
    return std::nullopt;
}

// Takes the next space-separated field off the front of `text` and moves `text` past it; when only
// spaces remain, both come back empty.
std::string_view NextField(std::string_view& text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return text = {};
    text.remove_prefix(start);
    const std::size_t end = std::min(text.find(' '), text.size());
    const std::string_view field = text.substr(0, end);
    text.remove_prefix(end);
    return field;
}

// Ranks, files and letters, with reasons a player can act on.
bool CheckPlacement(std::string_view placement, UiText* reason) {
    // ranks starts at 1, so it equals the number of ranks once the text ends. Each '/' must close
    // a rank of exactly nine files, e.g. "4k4" is 4 + 1 + 4.
    int ranks = 1;
    int files = 0;
    for (const char c : placement) {
        if (c == '/') {
            if (files != kColumns) {
                return Fail(reason, UiText(kRankNotNineFiles, ranks));
            }
            ++ranks, files = 0;
        } else if (c >= '1' && c <= '9') {
            files += c - '0';
        } else if (kPieceLetters.find(c) != std::string_view::npos) {
            ++files;
        } else {
            return Fail(reason,
                        UiText(TOLVAN_TR("RecordFen", "FEN 局面有誤：不明的棋子字母「%1」。"),
                               std::string(1, c)));
        }
    }
    if (ranks != kRows) {
        return Fail(
            reason,
            UiText(TOLVAN_TR("RecordFen", "FEN 局面有誤：應有 10 行，這裡有 %1 行。"), ranks));
    }
    // The last rank has no '/' after it, so it is checked here and reported with kRows as its
    // number.
    if (files != kColumns) return Fail(reason, UiText(kRankNotNineFiles, kRows));
    return true;
}

bool CheckPieceCounts(const Board& board, UiText* reason) {
    std::array<int, 14> counts{};
    for (const PieceCode code : board.cells()) {
        // Red codes '1'.. fill slots 0..6 and green codes 'a'.. fill slots 7..13, so kind k of a
        // side sits at (red ? 0 : 7) + k, in kMostOfKind's order.
        if (IsRed(code)) ++counts[static_cast<std::size_t>(code - '1')];
        if (IsGreen(code)) ++counts[7 + static_cast<std::size_t>(code - 'a')];
    }
    for (const bool red : {true, false}) {
        for (std::size_t kind = 0; kind < kMostOfKind.size(); ++kind) {
            const int count = counts[(red ? 0 : 7) + kind];
            // Only the general must be present. A second general is caught by its limit of 1
            // below.
            if (kind == 0 && count == 0) {
                return Fail(reason, red ? TOLVAN_TR("RecordFen", "FEN 局面有誤：紅方沒有帥。")
                                        : TOLVAN_TR("RecordFen", "FEN 局面有誤：綠方沒有將。"));
            }
            if (count > kMostOfKind[kind]) {
                // %1: how many there are, %2: the piece's name, %3: how many there may be.
                const MarkedText tooMany =
                    red ? TOLVAN_TR("RecordFen", "FEN 局面有誤：紅方有 %1 個%2，最多只能有 %3 個。")
                        : TOLVAN_TR("RecordFen",
                                    "FEN 局面有誤：綠方有 %1 個%2，最多只能有 %3 個。");
                return Fail(reason, UiText(tooMany, count, (red ? kRedNames : kGreenNames)[kind],
                                           kMostOfKind[kind]));
            }
        }
    }
    return true;
}

Square SquareOf(const Board& board, PieceCode code) {
    for (int col = 1; col <= kColumns; ++col) {
        for (int row = 1; row <= kRows; ++row) {
            if (board(col, row) == code) return {col, row};
        }
    }
    return {};
}

// In red's frame red's palace is the bottom one.
bool CheckGenerals(const Board& board, UiText* reason) {
    // This runs after CheckPieceCounts, so each side has exactly one general for SquareOf to find.
    // Only columns 4 to 6 within the palace rows pass.
    const auto inPalace = [](Square s, Palace palace) {
        return s.col >= 4 && s.col <= 6 && InPalaceRows(s.row, palace);
    };
    if (!inPalace(SquareOf(board, '1'), Palace::Bottom))
        return Fail(reason, TOLVAN_TR("RecordFen", "FEN 局面有誤：紅方的帥不在九宮內。"));
    if (!inPalace(SquareOf(board, 'a'), Palace::Top))
        return Fail(reason, TOLVAN_TR("RecordFen", "FEN 局面有誤：綠方的將不在九宮內。"));
    return true;
}

}  // namespace

std::string RecordFen(const GamePosition& position) {
    // Only the placement and the side come from the position; the other four fields are always
    // written as "- - 0 1".
    return FenFromPosition(MoverView(position)) + " - - 0 1";
}

std::optional<GamePosition> GamePositionFromFen(std::string_view fen, UiText* reason) {
    const std::string_view placement = NextField(fen);
    std::string_view side = NextField(fen);
    if (placement.empty()) return Refused(reason, TOLVAN_TR("RecordFen", "FEN 局面有誤：是空的。"));
    if (!CheckPlacement(placement, reason)) return std::nullopt;
    // A missing side field means red to move, and so does "r".
    if (side.empty() || side == "r") side = "w";
    if (side != "w" && side != "b") {
        return Refused(
            reason,
            UiText(TOLVAN_TR("RecordFen", "FEN 局面有誤：輪走的一方應為 w 或 b，不是「%1」。"),
                   side));
    }
    // Only the checked placement and the side are passed on, so any later FEN fields are dropped.
    const auto loaded = PositionFromFen(std::string(placement) + " " + std::string(side));
    if (!loaded) return Refused(reason, TOLVAN_TR("RecordFen", "FEN 局面有誤：無法讀取。"));
    const char toMove = side == "w" ? kRedSide : kGreenSide;
    // The FEN describes the board as the side to move sees it, which is how RecordFen writes it
    // through MoverView; FromSeatView turns it back into red's frame for the checks below.
    const GamePosition position = FromSeatView(*loaded, toMove);
    if (!CheckPieceCounts(position.board, reason) || !CheckGenerals(position.board, reason)) {
        return std::nullopt;
    }
    // This test uses the mover's view; the message it gives is that the side not to move stands in
    // check.
    if (IsGeneralAttacked(MoverView(position), AttackMode::Winning)) {
        return Refused(reason, TOLVAN_TR("RecordFen", "FEN 局面有誤：不輪走的一方正被將軍。"));
    }
    return position;
}

}  // namespace tolvan
