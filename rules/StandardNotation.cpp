#include "rules/StandardNotation.h"

#include <string_view>

#include "rules/MoveDescription.h"
#include "rules/NotationWords.h"

namespace tolvan {
namespace {

constexpr std::string_view kFront = "前";
constexpr std::string_view kMiddle = "中";
constexpr std::string_view kRear = "後";

std::string NumberText(int n, bool red) {
    if (n < 1 || n > 9) return {};
    return red ? std::string(kNumerals[n]) : std::string(1, static_cast<char>('0' + n));
}

// The place of a piece among `count` same pieces on a file, front first.
std::string_view PlaceWord(int rank, int count) {
    if (rank == 0) return kFront;
    if (rank == count - 1) return kRear;
    if (count == 3) return kMiddle;
    return kNumerals[rank + 1];
}

}  // namespace

std::string StandardNotation(const Position& position, Move move) {
    const MoveDescription d = DescribeMove(position, move);
    const bool red = IsRed(d.code);
    std::string text;
    if (!NamesPlace(d)) {
        text.append(PieceName(d.code)).append(NumberText(d.file, red));
    } else if (NamesPlaceAndFile(d)) {
        text.append(PlaceWord(d.rank, d.sameOnFile)).append(NumberText(d.file, red));
    } else {
        text.append(PlaceWord(d.rank, d.sameOnFile)).append(PieceName(d.code));
    }
    switch (d.heading) {
        case Heading::Forward:
            text += kForward;
            break;
        case Heading::Back:
            text += kBack;
            break;
        case Heading::Across:
            text += kAcross;
            break;
    }
    text += NumberText(d.number, red);
    return text;
}

}  // namespace tolvan
