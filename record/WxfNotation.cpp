#include "record/WxfNotation.h"

#include <string_view>

#include "rules/MoveDescription.h"

namespace tolvan {
namespace {

// By kind: general, chariot, horse, cannon, advisor, elephant, soldier.
constexpr std::string_view kLetters = "KRHCAEP";

char Digit(int n) {
    return static_cast<char>('0' + n);
}

// The first two characters: what the piece is and where it stands.
std::string PieceAndPlace(const MoveDescription& d) {
    const Kind kind = d.kind();
    const char letter = kLetters[static_cast<std::size_t>(kind)];
    const int count = d.sameOnFile;
    const bool last = d.rank == count - 1;
    if (!NamesPlace(d)) return {letter, Digit(d.file)};
    if (NamesPlaceAndFile(d)) {
        return {Digit(d.file), d.rank == 0 ? '+' : last ? '-' : Digit(d.file)};
    }
    if (count >= 4) {
        if (d.rank == 0) return "++";
        if (last) return "--";
        if (d.rank == 1) return {letter, '+'};
        if (d.rank == count - 2) return {letter, '-'};
        return {letter, Digit(d.file)};  // the middle one of five
    }
    return {letter, d.rank == 0 ? '+' : last ? '-' : Digit(d.file)};
}

}  // namespace

std::string WxfNotation(const Position& position, Move move) {
    const MoveDescription d = DescribeMove(position, move);
    std::string text = PieceAndPlace(d);
    text += d.heading == Heading::Forward ? '+' : d.heading == Heading::Back ? '-' : '.';
    text += Digit(d.number);
    return text;
}

}  // namespace tolvan
